#include "effects/dim_screen_below.hpp"

namespace game {

namespace {

// The canvas an object is drawn on: its own or the nearest above it.
const eng::Canvas* canvasOf(const eng::GameObject& o) {
    for (const eng::GameObject* p = &o; p; p = p->parent())
        if (const auto* c = p->getComponent<eng::Canvas>()) return c;
    return nullptr;
}

}  // namespace

void Dim_Screen_Below::onEnable() {
    const eng::Canvas* own = canvasOf(gameObject());
    if (!own) return;
    Shaded_Images.clear();
    Shaded_Texts.clear();
    imageColours_.clear();
    textColours_.clear();
    for (eng::GameObject* o : world().allObjects()) {
        if (!o || o->destroying()) continue;
        const eng::Canvas* canvas = canvasOf(*o);
        if (!canvas || canvas == own || canvas->sortingOrder >= own->sortingOrder) continue;
        if (auto* image = o->getComponent<eng::Image>()) {
            Shaded_Images.push_back(o->ref());
            imageColours_.push_back(image->color);
            image->color.r *= shade;
            image->color.g *= shade;
            image->color.b *= shade;
        }
        if (auto* text = o->getComponent<eng::Text>()) {
            // A text fades instead: its outline is drawn in the colour opposite to its fill, so a
            // darker light text would turn its outline light.
            Shaded_Texts.push_back(o->ref());
            textColours_.push_back(text->color);
            text->color.a *= shade;
        }
    }
}

void Dim_Screen_Below::onDisable() {
    for (std::size_t i = 0; i < Shaded_Images.size() && i < imageColours_.size(); ++i)
        if (eng::GameObject* o = Shaded_Images[i].get())
            if (auto* image = o->getComponent<eng::Image>()) image->color = imageColours_[i];
    for (std::size_t i = 0; i < Shaded_Texts.size() && i < textColours_.size(); ++i)
        if (eng::GameObject* o = Shaded_Texts[i].get())
            if (auto* text = o->getComponent<eng::Text>()) text->color = textColours_[i];
    Shaded_Images.clear();
    Shaded_Texts.clear();
    imageColours_.clear();
    textColours_.clear();
}

ENG_REGISTER_BEHAVIOUR(Dim_Screen_Below);

}  // namespace game
