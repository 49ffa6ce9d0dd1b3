/*
 * Builds the shared pieces of the menu scenes in code: camera and canvas, popups, press blockers,
 * cards and buttons. A scene starts with stage, then hangs its own UI on the returned canvas;
 * popups get separate canvases whose sorting order decides what lies on top. World objects are
 * pressed through colliders and UI through canvases, so a popup may need to block both. The
 * helpers hand back references to objects created in the world, and callers add the remaining
 * bindings themselves. Popups are built once and then shown or hidden by switching objects on and
 * off.
 */
#include "scenes/menu_parts.hpp"

#include "effects/cover_view.hpp"
#include "effects/multi_rez.hpp"
#include "engine/physics.hpp"
#include "engine/view.hpp"
#include "scenes/kit.hpp"
#include "state/loaders.hpp"
#include "state/menus.hpp"

namespace game::scenes::menu {

namespace {

constexpr float kPopupDepth = -5;  // between the camera (-10) and the scene (0)

// The 0 scales the canvas by screen width alone; stage turns it to 1 on wide screens, which is why
// the canvas is returned.
eng::Canvas& matchWidth(eng::GameObject& o, int sortingOrder) {
    auto& c = o.addComponent<eng::Canvas>();
    c.sortingOrder = sortingOrder;
    c.matchWidthOrHeight = 0;
    return c;
}

}  // namespace

Stage stage(eng::World& w, const std::string& backdrop) {
    eng::GameObject& cam = layout::mainCamera(w);
    // At z 5 and order -100 the backdrop lies behind the scene objects at z 0. Its 12.8 by 7.2 is
    // one 16:9 view, and CoverView handles the other shapes.
    eng::GameObject& bg =
        layout::sprite(w, {.name = "Background", .position = {0, 0, 5}}, backdrop, -100, {12.8f, 7.2f});
    bg.addComponent<CoverView>();
    eng::GameObject& c = w.create("Canvas");
    eng::Canvas& canvas = matchWidth(c, 0);
    // On screens wider than the camera's 16:9 the canvas follows the height, as the view does:
    // from the start, so that what the scene lays out with the safe area meets the banner's band
    // where it is drawn.
    cam.getComponent<MultiRez>()->canvasObj1 = &c;
    // A 2:1 screen is wider than 16:9 and gets 1, while a 4:3 screen keeps the 0 set by
    // matchWidth.
    if (MultiRez::widerThanView(w.screenSize())) canvas.matchWidthOrHeight = 1;
    return {cam, c};
}

eng::GameObject& overlayCanvas(eng::World& w, const std::string& name, int sortingOrder,
                               eng::GameObject* parent, bool active) {
    eng::GameObject& c = w.create(name, parent);
    c.addComponent<eng::Canvas>().sortingOrder = sortingOrder;  // centred popups: the height decides
    if (!active) c.setActive(false);
    return c;
}

eng::GameObject& group(eng::World& w, const std::string& name, eng::GameObject& parent, eng::Vec2 at,
                       float unit, bool active) {
    eng::GameObject& g = w.create(name, &parent);
    g.setLocalPosition({at.x, at.y, 0});
    // The scale applies to the children's sizes as well as their positions: at unit 100 a child 2
    // wide covers 200 canvas units.
    g.setLocalScale({unit, unit, 1});
    if (!active) g.setActive(false);
    return g;
}

eng::Image& dimLayer(eng::World& w, eng::GameObject& parent) {
    // Far larger than any screen, so its rounded corners never show.
    return layout::image(w, {.name = "Dim", .parent = &parent, .size = {4000, 4000}}, "",
                         {0.22f, 0.1f, 0.22f, 0.55f});
}

SoundManager_Own& feedback(eng::World& w) { return kit::feedbackVoice(w); }

eng::GameObject& loadingPanel(eng::World& w, const std::string& target) {
    // Matches the height so the panel's picture keeps its shape; wide enough for 2:1 screens.
    eng::GameObject& c = w.create("LoadingCanvas");
    // Order 40 puts the panel over the mode selection's unlock popup, which uses 30. Only the
    // panel starts switched off, not this canvas, so activating the returned object is enough to
    // show it.
    c.addComponent<eng::Canvas>().sortingOrder = 40;
    eng::Image& panelImage =
        layout::backdropImage(w, {.name = "LoadingPanel", .parent = &c, .size = {1440, 720}, .active = false},
                              "loading_panel_bg", {1.0f, 0.93f, 0.8f, 1});
    eng::GameObject& panel = panelImage.gameObject();
    kit::fillLoadingPanel(w, panel, target);
    return panel;
}

eng::Button& homeButton(eng::World& w, eng::GameObject& canvas) {
    eng::Button& home = layout::button(w,
                                       {.name = "HomeButton",
                                        .parent = &canvas,
                                        .anchor = {0, 1},
                                        .position = {80, -80},
                                        .size = {110, 110}},
                                       "btn_home");
    // Only the scene change is bound here; the caller adds the click sound to the returned button.
    home.gameObject().addComponent<LoadScene>()._SceneName = "0_0_Main_Scene";
    home.bind<&LoadScene::LoadNextScene>(&home.gameObject());
    return home;
}

eng::GameObject& blockingPopup(eng::World& w, const std::string& name, int sortingOrder, bool active) {
    eng::GameObject& popup = pressBlocker(w, name, active);
    // The canvas is a child of the blocker and active itself, so switching the popup on or off
    // moves the picture and the press blocking together.
    overlayCanvas(w, name + "_Canvas", sortingOrder, &popup);
    return popup;
}

eng::GameObject& pressBlocker(eng::World& w, const std::string& name, bool active) {
    eng::GameObject& blocker =
        layout::object(w, {.name = name, .position = {0, 0, kPopupDepth}, .active = active});
    // Nearer the camera than anything in the scene: the pointer ray stops here.
    blocker.addComponent<eng::BoxCollider>(eng::Vec3{40, 40, 0.1f});
    return blocker;
}

// The handler keeps a reference to the world but only ObjRefs to the controls, so a control
// destroyed in the meantime is skipped.
void screenBlocker(eng::World& w, eng::GameObject& holder, const std::string& name, int sortingOrder,
                   std::vector<eng::ObjRef> pressable) {
    eng::GameObject& c = overlayCanvas(w, name, sortingOrder, &holder);
    // Alpha 0 keeps the cover unseen, yet it must stay a raycast target to catch the taps.
    eng::Image& cover =
        layout::image(w, {.name = name + "_Cover", .parent = &c, .size = {4000, 4000}}, "", {0, 0, 0, 0});
    eng::Button& swallow = cover.gameObject().addComponent<eng::Button>();
    swallow.bind([&w, pressable = std::move(pressable)] {
        const eng::Vec2 at = eng::screenToWorld(w, w.input().pointerScreen()).xy();
        // The first control under the tap wins, so where two overlap their order in the list
        // decides.
        for (const eng::ObjRef& ref : pressable) {
            eng::GameObject* o = ref.get();
            const auto* collider = o && o->activeInHierarchy() ? o->getComponent<eng::Collider>() : nullptr;
            if (!collider || !collider->touches()) continue;
            std::vector<eng::Vec2> outline;
            float zNear = 0, zFar = 0;
            // Only the flat outline is compared with the tap; the depth range is required by the
            // call but not used.
            collider->worldShape(outline, zNear, zFar);
            if (!eng::outlineContains(outline, at)) continue;
            // The enabled behaviours are gathered before any is called, since a handler may add or
            // remove components and upset a walk over the live list.
            std::vector<eng::Behaviour*> behaviours;
            for (auto& component : o->components())
                if (auto* b = dynamic_cast<eng::Behaviour*>(component.get()); b && b->isActiveAndEnabled())
                    behaviours.push_back(b);
            for (eng::Behaviour* b : behaviours) b->onPointerDown();
            // One tap reaches one control at most, even if that control had no enabled behaviour
            // to call.
            return;
        }
    });
}

// Looks at direct children only and returns the first with a Canvas. A popup without one, such as
// an overlayCanvas used directly as the popup, is returned itself.
eng::GameObject& canvasOf(eng::GameObject& popup) {
    for (const eng::ObjRef& child : popup.children())
        if (eng::GameObject* c = child.get(); c && c->getComponent<eng::Canvas>()) return *c;
    return popup;
}

// Callers fetch the BoxCollider afterwards to adjust it: the mode selection disables the one on
// the Book card and shifts the centre of the one on its lock.
eng::Button& pressable(eng::GameObject& o, eng::Vec2 colliderSize) {
    o.addComponent<eng::BoxCollider>(eng::Vec3{colliderSize.x, colliderSize.y, 0.2f});
    o.addComponent<ColliderButton>();
    return o.addComponent<eng::Button>();
}

Card card(eng::World& w, eng::GameObject& parent, const std::string& name, eng::Vec2 size,
          const std::string& title) {
    eng::GameObject& panel =
        layout::image(w, {.name = name, .parent = &parent, .size = size}, "panel_popup").gameObject();
    // The header takes 70% of the card's width and keeps a 640:180 shape: a 760 wide card gets 532
    // by about 150. The product is a float before the division, so nothing is truncated.
    eng::GameObject& header = layout::image(w,
                                            {.name = name + "_Header",
                                             .parent = &panel,
                                             .anchor = {0.5f, 1},
                                             .position = {0, -10},
                                             .size = {size.x * 0.7f, size.x * 0.7f * 180 / 640}},
                                            "panel_header")
                                  .gameObject();
    eng::Text& t = layout::text(
        w, {.name = name + "_Title", .parent = &header, .size = {size.x * 0.66f, size.x * 0.16f}}, title, 44);
    t.color = {1, 1, 1, 1};
    return {panel, t};
}

eng::Button& cardCloseButton(eng::World& w, Card& card, const std::string& name, eng::GameObject& voice) {
    eng::Button& close = layout::button(
        w, {.name = name, .parent = &card.panel, .anchor = {1, 1}, .position = {-30, -30}, .size = {90, 90}},
        "btn_close");
    // Only the sound is bound; closing is up to the caller, as unlockPanel does with ClosePopUp.
    close.bind<&SoundManager_Own::Click_s>(&voice);
    return close;
}

LockPopup lockPopup(eng::World& w, const std::string& name, int sortingOrder, bool byVideo,
                    eng::GameObject& voice, eng::GameObject& locker) {
    eng::GameObject& popup = overlayCanvas(w, name + "_PopUp", sortingOrder);
    // The dim layer must be created first: it is child 0, which makes the card child 1 and the
    // button's panel child 2, the positions LockedItem counts on.
    dimLayer(w, popup);
    eng::GameObject& card =
        layout::image(
            w, {.name = name + "_PopUp_Card", .parent = &popup, .position = {0, 30}, .size = {700, 460}},
            "panel_popup")
            .gameObject();
    layout::image(w,
                  {.name = name + "_PopUp_Icon", .parent = &card, .position = {-220, 30}, .size = {170, 170}},
                  byVideo ? "lock_video" : "lock");
    layout::text(w, {.name = name + "_PopUp_Main", .parent = &card, .position = {80, 70}, .size = {420, 80}},
                 "", 44);
    layout::text(w, {.name = name + "_PopUp_Second", .parent = &card, .position = {80, 0}, .size = {420, 60}},
                 "", 34);
    // An element of zero size serves purely as a parent, so the button can move apart from the
    // card.
    eng::GameObject& panel =
        layout::uiElement(w, {.name = name + "_PopUp_Panel", .parent = &popup, .size = {0, 0}});
    const layout::UiDef place{.name = name + (byVideo ? "_Watch_Btn" : "_Pay_Btn"),
                              .parent = &panel,
                              .position = {0, -110},
                              .size = {330, 110}};
    eng::Button& action = byVideo ? pillButton(w, place, "btn_watch_video", "", 40)
                                  : pillButton(w, place, "btn_wide_green", "Unlock", 40);
    action.bind<&SoundManager_Own::Click_s>(&voice);
    if (byVideo) adMark(w, action.gameObject(), place.name, {140, 46});
    eng::Button& close = layout::button(w,
                                        {.name = name + "_PopUp_Close",
                                         .parent = &card,
                                         .anchor = {1, 1},
                                         .position = {-30, -30},
                                         .size = {90, 90}},
                                        "btn_close");
    close.bind<&SoundManager_Own::Click_s>(&voice);
    // Refs are held instead of references, so either object may be gone by the time of the press.
    // The locker stays active with only its collider disabled, so whoever reopens the popup must
    // enable that collider again to hold presses.
    close.bind([p = popup.ref(), l = locker.ref()] {
        if (eng::GameObject* o = p.get()) o->setActive(false);
        if (eng::GameObject* o = l.get())
            if (auto* c = o->getComponent<eng::BoxCollider>()) c->setEnabled(false);
    });
    // Hidden only once everything is built; the returned references stay usable while it is
    // inactive.
    popup.setActive(false);
    return {popup, action};
}

eng::GameObject& adMark(eng::World& w, eng::GameObject& parent, const std::string& button, eng::Vec2 position,
                        float height) {
    // Width and text size follow the height: the default 40 gives a pill of 78.4 by 40 with text
    // of 23.2.
    const eng::Vec2 size{height * 1.96f, height};
    eng::Image& pill = layout::image(
        w, {.name = button + "_Ad", .parent = &parent, .position = position, .size = size}, "ad_badge");
    // Without this the pill would catch presses on the part of the button it covers.
    pill.raycastTarget = false;
    eng::Text& word = layout::text(
        w, {.name = button + "_Ad_Text", .parent = &pill.gameObject(), .size = size}, "Ad", height * 0.58f);
    word.color = {1, 1, 1, 1};
    return pill.gameObject();
}

eng::Button& pillButton(eng::World& w, const layout::UiDef& def, const std::string& sprite,
                        const std::string& word, float fontSize) {
    eng::Button& b = layout::button(w, def, sprite);
    // The label takes the button's size but not its position, because as a child it already moves
    // with the button.
    eng::Text& t = layout::text(w, {.name = def.name + "_Label", .parent = &b.gameObject(), .size = def.size},
                                word, fontSize);
    t.color = {1, 1, 1, 1};
    return b;
}

}  // namespace game::scenes::menu
