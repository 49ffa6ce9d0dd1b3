#include "scenes/decoration_locks.hpp"

#include "ads/RewardedAds.hpp"
#include "economy/CoinHandler.hpp"
#include "economy/Locks.hpp"
#include "engine/physics.hpp"
#include "engine/ui.hpp"
#include "scenes/layout.hpp"
#include "scenes/menu_parts.hpp"

namespace game::scenes {

namespace {

constexpr int kPopupOrder = 45;  // above the table's canvases and the coin bar, below the coin shop

// The popup of one lock: child 1 is the card with its icon and two lines, child 2 the panel of
// buttons that bounces in. The close button lets the popup and the locker go.
eng::GameObject& lockPopup(eng::World& w, const DecorationLock& d, eng::GameObject& voice,
                           eng::GameObject& locker, eng::GameObject*& action) {
    const std::string n = d.name;
    eng::GameObject& popup = menu::overlayCanvas(w, n + "_PopUp", kPopupOrder);
    menu::dimLayer(w, popup);
    eng::GameObject& card =
        layout::image(w,
                      {.name = n + "_PopUp_Card", .parent = &popup, .position = {0, 30}, .size = {700, 460}},
                      "panel_popup")
            .gameObject();
    layout::image(w, {.name = n + "_PopUp_Icon", .parent = &card, .position = {-220, 30}, .size = {170, 170}},
                  d.videos > 0 ? "lock_video" : "lock");
    layout::text(w, {.name = n + "_PopUp_Main", .parent = &card, .position = {80, 70}, .size = {420, 80}}, "",
                 44);
    layout::text(w, {.name = n + "_PopUp_Second", .parent = &card, .position = {80, 0}, .size = {420, 60}},
                 "", 34);
    eng::GameObject& panel =
        layout::uiElement(w, {.name = n + "_PopUp_Panel", .parent = &popup, .size = {0, 0}});
    eng::Button& button =
        d.videos > 0
            ? menu::pillButton(
                  w, {.name = n + "_Watch_Btn", .parent = &panel, .position = {0, -110}, .size = {330, 110}},
                  "btn_watch_video", "", 40)
            : menu::pillButton(
                  w, {.name = n + "_Pay_Btn", .parent = &panel, .position = {0, -110}, .size = {330, 110}},
                  "btn_wide_green", "Unlock", 40);
    button.bind(&voice, "SoundManager_Own", "Click_s");
    action = &button.gameObject();
    eng::Button& close = layout::button(w,
                                        {.name = n + "_PopUp_Close",
                                         .parent = &card,
                                         .anchor = {1, 1},
                                         .position = {-30, -30},
                                         .size = {90, 90}},
                                        "btn_close");
    close.bind(&voice, "SoundManager_Own", "Click_s");
    close.bind([p = popup.ref(), l = locker.ref()] {
        if (eng::GameObject* o = p.get()) o->setActive(false);
        if (eng::GameObject* o = l.get())
            if (auto* c = o->getComponent<eng::BoxCollider>()) c->setEnabled(false);
    });
    popup.setActive(false);
    return popup;
}

}  // namespace

const std::vector<DecorationLock>& decorationLocks() {
    static const std::vector<DecorationLock> locks = {
        {"Grid_6_Btn_7", "Donut_Horn_7_Lock", "horn_7", 0, 100},
        {"Grid_10_Btn_8", "Donut_Texture_8_Lock", "texture_8", 0, 100},
        {"Grid_7_Btn_7", "Donut_Wing_7_Lock", "wing_7", 3, 0},
        {"Grid_1_Btn_8", "Donut_Sprinkle_8_Lock", "sprinkle_8", 3, 0},
    };
    return locks;
}

void lockDecorationItems(eng::World& w, eng::GameObject& voice) {
    // In front of the table's pressable objects, switched on while a lock's popup is open.
    eng::GameObject& locker = layout::object(w, {.name = "ItemLocker", .position = {0, 0, -4}});
    locker.addComponent<eng::BoxCollider>(eng::Vec3{40, 40, 0.1f}).setEnabled(false);

    for (const DecorationLock& d : decorationLocks()) {
        eng::GameObject* cell = w.findIncludingInactive(d.cell);
        if (!cell) continue;
        // The padlock over the look's picture; presses go through it to the grid button.
        eng::GameObject& lock = layout::uiElement(w, {.name = d.name, .parent = cell, .size = {88, 88}});
        eng::Image& icon = layout::image(
            w,
            {.name = std::string(d.name) + "_Icon", .parent = &lock, .position = {22, -20}, .size = {50, 50}},
            d.videos > 0 ? "lock_video" : "lock");
        icon.raycastTarget = false;

        eng::GameObject* action = nullptr;
        eng::GameObject& popup = lockPopup(w, d, voice, locker, action);
        auto& item = lock.addComponent<LockedItem>();
        item._Button = cell;
        item._Lock = &icon.gameObject();
        item._PopUp = &popup;
        item._WatchVideoPopBtn = d.videos > 0;
        item._TottalVideoTime = d.videos > 0 ? d.videos : 3;
        item._TotalCoinForUnlock = d.coins;
        if (d.videos > 0) {
            item._WatchVideoButton = action;
            // Each granted video counts towards the lock.
            auto& adapter = action->addComponent<RewardedAdAdapter>();
            adapter.PlacementName = "ItemUnlock";
            adapter.OnRewardComplete.addListener(item, [&item] { item.VideoWatched(); });
            action->getComponent<eng::Button>()->bind(action, "RewardedAdAdapter", "CallRewardedAd");
        } else {
            action->getComponent<eng::Button>()->bind(&lock, "LockedItem", "OnClickUnlockSceneByCoin");
        }
    }
}

}  // namespace game::scenes
