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
    shaded_.clear();
    for (eng::GameObject* o : world().allObjects()) {
        if (!o || o->destroying()) continue;
        const eng::Canvas* canvas = canvasOf(*o);
        if (!canvas || canvas == own || canvas->sortingOrder >= own->sortingOrder) continue;
        const auto darken = [this](eng::Color& c) {
            c.r *= shade;
            c.g *= shade;
            c.b *= shade;
        };
        if (auto* image = o->getComponent<eng::Image>()) {
            shaded_.push_back({o->ref(), image->color, false});
            darken(image->color);
        }
        if (auto* text = o->getComponent<eng::Text>()) {
            // A text fades instead: its outline is drawn in the colour opposite to its fill, so a
            // darker light text would turn its outline light.
            shaded_.push_back({o->ref(), text->color, true});
            text->color.a *= shade;
        }
    }
}

void Dim_Screen_Below::onDisable() {
    for (const Shaded& s : shaded_) {
        eng::GameObject* o = s.object.get();
        if (!o) continue;
        if (s.text) {
            if (auto* text = o->getComponent<eng::Text>()) text->color = s.colour;
        } else if (auto* image = o->getComponent<eng::Image>()) {
            image->color = s.colour;
        }
    }
    shaded_.clear();
}

ENG_REGISTER_BEHAVIOUR(Dim_Screen_Below);

}  // namespace game
