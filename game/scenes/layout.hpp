// Small helpers that read like a scene's object list: each call makes one object with the parts
// it is given. Scene layouts use them with designated initialisers:
//
//   auto& bar = layout::image(w, {.name = "Bar", .parent = &canvas, .size = {600, 40}}, "bar_fill");
#pragma once

#include <string>

#include "engine/audio.hpp"
#include "engine/render.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"

namespace game::layout {

struct ObjectDef {
    std::string name{};
    eng::GameObject* parent = nullptr;
    eng::Vec3 position{};  // local (world for a root object)
    eng::Vec3 scale{1, 1, 1};
    std::string tag{};  // empty = untagged
    bool active = true;
};

// A plain object.
eng::GameObject& object(eng::World& w, const ObjectDef& def);
// An object with a sprite.
eng::GameObject& sprite(eng::World& w, const ObjectDef& def, std::string spriteName, int sortingOrder = 0,
                        eng::Vec2 size = {1, 1});

// A scene's backdrop picture, with a mirrored copy against each side ("<name>_Left",
// "<name>_Right") so that the walls and the table run on to the edges of a phone much wider than
// the picture (up to 2.2 : 1), with no seam.
eng::GameObject& backdrop(eng::World& w, const ObjectDef& def, const std::string& spriteName,
                          int sortingOrder, eng::Vec2 size);

// "Main Camera", tagged "MainCamera", orthographic size 5, at (0, 0, -10).
eng::GameObject& mainCamera(eng::World& w);

struct UiDef {
    std::string name{};
    eng::GameObject* parent = nullptr;  // a canvas or an element under one
    eng::Vec2 anchor{0.5f, 0.5f};
    eng::Vec2 position{};  // anchored position, canvas units
    eng::Vec2 size{100, 100};
    bool active = true;
};

// A screen canvas (1280 x 720 reference, matching height).
eng::GameObject& canvas(eng::World& w, std::string name = "Canvas", int sortingOrder = 0);
eng::GameObject& uiElement(eng::World& w, const UiDef& def);
eng::Text& text(eng::World& w, const UiDef& def, std::string content, float fontSize = 36);
eng::Image& image(eng::World& w, const UiDef& def, std::string spriteName, eng::Color color = {});
// A backdrop image on a canvas with a copy against each side, as `backdrop` has (not mirrored:
// the canvas draws no mirrored image).
eng::Image& backdropImage(eng::World& w, const UiDef& def, const std::string& spriteName,
                          eng::Color color = {});
// An image the player can press, with its button.
eng::Button& button(eng::World& w, const UiDef& def, std::string spriteName);

// A particle effect that plays only when asked.
eng::ParticleSystem& particles(eng::World& w, const ObjectDef& def, eng::ParticleStyle style);

// The objects of a scene that is not built yet: a camera, a canvas and a friendly title with the
// scene's name, so that loading it shows something deliberate. Returns the canvas.
eng::GameObject& placeholder(eng::World& w, const std::string& sceneName);

}  // namespace game::layout
