#include "scenes/decoration_locks.hpp"

#include "ads/rewarded_ads.hpp"
#include "economy/coin_handler.hpp"
#include "economy/locks.hpp"
#include "engine/physics.hpp"
#include "engine/ui.hpp"
#include "scenes/layout.hpp"
#include "scenes/menu_parts.hpp"

namespace game::scenes {

namespace {

constexpr int kPopupOrder = 45;  // above the table's canvases and the coin bar, below the coin shop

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

        const menu::LockPopup popup = menu::lockPopup(w, d.name, kPopupOrder, d.videos > 0, voice, locker);
        eng::Button& action = popup.action;
        auto& item = lock.addComponent<LockedItem>();
        item._Button = cell;
        item._Lock = &icon.gameObject();
        item._PopUp = &popup.popup;
        item._WatchVideoPopBtn = d.videos > 0;
        item._TottalVideoTime = d.videos > 0 ? d.videos : 3;
        item._TotalCoinForUnlock = d.coins;
        if (d.videos > 0) {
            item._WatchVideoButton = &action.gameObject();
            // Each granted video counts towards the lock.
            auto& adapter = action.gameObject().addComponent<RewardedAdAdapter>();
            adapter.PlacementName = "ItemUnlock";
            adapter.OnRewardComplete.addListener(item, [&item] { item.VideoWatched(); });
            action.bind<&RewardedAdAdapter::CallRewardedAd>(&action.gameObject());
        } else {
            action.bind<&LockedItem::OnClickUnlockSceneByCoin>(&lock);
        }
    }
}

}  // namespace game::scenes
