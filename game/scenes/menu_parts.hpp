// Pieces the menu scenes share: the stage (camera, backdrop, canvas), the feedback voice, the
// in-scene loading panel, the home button and popups that take every press while they are open.
//
// The menus' canvases match the screen's width, like the camera (MultiRez keeps the view 12.8
// units wide from 4:3 to 16:9): a canvas unit is a hundredth of a world unit wherever the screen's
// shape, so texts stay on the scene objects they label. On a taller screen the extra room is above
// and below; buttons anchored to the corners stay in the corners.
#pragma once

#include <string>
#include <vector>

#include "audio/sound_manager_own.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "scenes/layout.hpp"

namespace game::scenes::menu {

constexpr float kUnitsPerWorld = 100;  // canvas units per world unit

struct Stage {
    eng::GameObject& camera;
    eng::GameObject& canvas;
};
// The main camera, a backdrop that covers its view on any screen and the scene's main canvas.
Stage stage(eng::World& w, const std::string& backdrop);

// A canvas of its own above the scene's main one, for centred popups: it matches the height, so a
// popup keeps its size on a wide screen and fits a tall one.
eng::GameObject& overlayCanvas(eng::World& w, const std::string& name, int sortingOrder,
                               eng::GameObject* parent = nullptr, bool active = true);

// A grouping object on a canvas: its children are placed in `unit` canvas units per step, so a
// child at local (−1.54, −0.79) in a group of unit 100 sits 154 left and 79 below the group.
eng::GameObject& group(eng::World& w, const std::string& name, eng::GameObject& parent, eng::Vec2 at,
                       float unit = 1, bool active = true);

// A full-screen darkening layer that covers the menu behind a popup and takes its presses.
eng::Image& dimLayer(eng::World& w, eng::GameObject& parent);

// The scene's feedback voice ("SoundManager_Own") with its clips, and the menu's sparkle bursts.
SoundManager_Own& feedback(eng::World& w);

// The in-scene loading panel on a canvas of its own, switched off until it is opened; it loads
// its target by name.
eng::GameObject& loadingPanel(eng::World& w, const std::string& target);

// A round house button in the top-left corner that goes back to the main menu.
eng::Button& homeButton(eng::World& w, eng::GameObject& canvas);

// A popup that takes every press while it is open, including those that would reach the scene's
// pressable objects behind it: a world object with a full-view blocking collider in front of the
// scene, holding the popup's canvas. Returns the popup's object; its canvas is `canvasOf`.
eng::GameObject& blockingPopup(eng::World& w, const std::string& name, int sortingOrder, bool active);
// The blocker alone: an invisible world object, off until a popup shows it, whose full-view
// collider in front of the scene takes the presses meant for the scene's pressable objects.
eng::GameObject& pressBlocker(eng::World& w, const std::string& name, bool active = false);
eng::GameObject& canvasOf(eng::GameObject& popup);

// A popup drawn in the world lies under the screen layer: this blocker, on a canvas of its own
// under `holder` (so it shows while the holder does), takes the taps meant for the screen's
// buttons as well, and hands a tap released over one of `pressable` (the popup's own world
// controls) to it as a finger's press would.
void screenBlocker(eng::World& w, eng::GameObject& holder, const std::string& name, int sortingOrder,
                   std::vector<eng::ObjRef> pressable);

// Makes a scene sprite pressable: a box collider of that size and a button whose bindings a press
// released over it runs. Returns the button, to bind.
eng::Button& pressable(eng::GameObject& o, eng::Vec2 colliderSize);

// A popup's card: the shared panel, a header strip with its title and a line of text.
struct Card {
    eng::GameObject& panel;
    eng::Text& title;
};
Card card(eng::World& w, eng::GameObject& parent, const std::string& name, eng::Vec2 size,
          const std::string& title);

// The round close button in a card's top-right corner; it clicks on the scene's feedback voice.
eng::Button& cardCloseButton(eng::World& w, Card& card, const std::string& name, eng::GameObject& voice);

// The popup of one lock (a book, a decoration item): child 1 the card with the lock's icon and two
// empty lines its `LockedItem` fills, child 2 the panel whose button (watch a video, or pay) bounces
// in. The close button hides the popup and switches off the blocker that holds presses behind it.
struct LockPopup {
    eng::GameObject& popup;
    eng::Button& action;
};
LockPopup lockPopup(eng::World& w, const std::string& name, int sortingOrder, bool byVideo,
                    eng::GameObject& voice, eng::GameObject& locker);

// The "Ad" mark of a button that starts a reward video: the pill every house advertisement
// carries, with its word, "<button>_Ad" under `parent` at `position` (its height `height`). Its
// presses go through to the button.
eng::GameObject& adMark(eng::World& w, eng::GameObject& parent, const std::string& button, eng::Vec2 position,
                        float height = 40);

// A pill button with a word on it.
eng::Button& pillButton(eng::World& w, const layout::UiDef& def, const std::string& sprite,
                        const std::string& word, float fontSize = 40);

}  // namespace game::scenes::menu
