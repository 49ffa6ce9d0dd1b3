/*
 * Builds scene objects from definition structs. One base function creates a world object and sets
 * its transform, a second does the same for canvas elements with a rectangle, and the other
 * builders mostly call one of these and attach a component. They return references, so a caller
 * can set further fields or pass the result's address as the next parent; parents must therefore
 * be built before their children.
 */
#include "scenes/layout.hpp"

#include "effects/multi_rez.hpp"

namespace game::layout {

eng::GameObject& object(eng::World& w, const ObjectDef& def) {
    eng::GameObject& o = w.create(def.name, def.parent);
    o.setLocalPosition(def.position);
    o.setLocalScale(def.scale);
    if (!def.tag.empty()) o.setTag(def.tag);
    // Callers such as sprite add their component after this, so an inactive definition gets its
    // components while the object is already off.
    if (!def.active) o.setActive(false);
    return o;
}

eng::GameObject& sprite(eng::World& w, const ObjectDef& def, std::string spriteName, int sortingOrder,
                        eng::Vec2 size) {
    eng::GameObject& o = object(w, def);
    auto& r = o.addComponent<eng::SpriteRenderer>(std::move(spriteName), sortingOrder);
    r.size = size;
    return o;
}

eng::GameObject& backdrop(eng::World& w, const ObjectDef& def, const std::string& spriteName,
                          int sortingOrder, eng::Vec2 size) {
    eng::GameObject& o = sprite(w, def, spriteName, sortingOrder, size);
    // With size.x 20 the copies sit at -20 and 20, and together the three pictures cover -30 to
    // 30. The copies are children, so they follow the parent's position and scale and must not be
    // given those again.
    for (const float side : {-1.0f, 1.0f}) {
        eng::GameObject& copy = sprite(w,
                                       {.name = def.name + (side < 0 ? "_Left" : "_Right"),
                                        .parent = &o,
                                        .position = {side * size.x, 0, 0}},
                                       spriteName, sortingOrder, size);
        // Mirroring makes the two edges that touch show the same column of the picture.
        copy.getComponent<eng::SpriteRenderer>()->flipX = true;
    }
    return o;
}

eng::GameObject& mainCamera(eng::World& w) {
    eng::GameObject& cam = object(w, {.name = "Main Camera", .position = {0, 0, -10}, .tag = "MainCamera"});
    cam.addComponent<eng::Camera>().orthographicSize = 5;
    // Sizes the view for the screen's shape when the scene starts.
    cam.addComponent<MultiRez>();
    return cam;
}

eng::GameObject& canvas(eng::World& w, std::string name, int sortingOrder) {
    eng::GameObject& c = w.create(std::move(name));
    c.addComponent<eng::Canvas>().sortingOrder = sortingOrder;
    return c;
}

eng::GameObject& uiElement(eng::World& w, const UiDef& def) {
    eng::GameObject& o = w.create(def.name, def.parent);
    o.addComponent<eng::RectTransform>(def.anchor, def.size);
    o.setLocalPosition({def.position.x, def.position.y, 0});
    if (!def.active) o.setActive(false);
    return o;
}

// Returns the component, not the object; gameObject() on the result leads back to the element, for
// example to use it as a parent.
eng::Text& text(eng::World& w, const UiDef& def, std::string content, float fontSize) {
    return uiElement(w, def).addComponent<eng::Text>(std::move(content), fontSize);
}

eng::Image& image(eng::World& w, const UiDef& def, std::string spriteName, eng::Color color) {
    auto& img = uiElement(w, def).addComponent<eng::Image>(std::move(spriteName));
    img.color = color;
    return img;
}

eng::Image& backdropImage(eng::World& w, const UiDef& def, const std::string& spriteName, eng::Color color) {
    eng::Image& img = image(w, def, spriteName, color);
    for (const float side : {-1.0f, 1.0f}) {
        // A 1280 wide picture gets copies at -1280 and 1280, so 3840 units are covered.
        eng::Image& copy = image(w,
                                 {.name = def.name + (side < 0 ? "_Left" : "_Right"),
                                  .parent = &img.gameObject(),
                                  .position = {side * def.size.x, 0},
                                  .size = def.size},
                                 spriteName, color);
        // Copied once, here: changing the returned image later leaves both copies as they were.
        copy.raycastTarget = img.raycastTarget;
    }
    return img;
}

eng::Button& button(eng::World& w, const UiDef& def, std::string spriteName) {
    // The image comes first because the button is attached to the image's own object.
    eng::Image& img = image(w, def, std::move(spriteName));
    return img.gameObject().addComponent<eng::Button>();
}

eng::ParticleSystem& particles(eng::World& w, const ObjectDef& def, eng::ParticleStyle style) {
    auto& p = object(w, def).addComponent<eng::ParticleSystem>();
    p.style = style;
    p.playOnAwake = false;
    return p;
}

eng::GameObject& placeholder(eng::World& w, const std::string& sceneName) {
    mainCamera(w);
    eng::GameObject& c = canvas(w);
    backdropImage(w, {.name = "Background", .parent = &c, .size = {1280, 720}}, "bg_soft_pink",
                  {1.0f, 0.9f, 0.93f, 1});
    // Measured from their centres, the title spans y 15 to 105 and the subtitle -70 to -10, which
    // leaves 25 units between them.
    text(w, {.name = "Title", .parent = &c, .position = {0, 60}, .size = {1000, 90}}, sceneName, 56);
    text(w, {.name = "Subtitle", .parent = &c, .position = {0, -40}, .size = {1000, 60}},
         "Something yummy is cooking here soon!", 32);
    return c;
}

}  // namespace game::layout
