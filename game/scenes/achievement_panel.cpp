/*
 * Builds the achievement interface in code: the progress store, the list panel, the button that
 * opens it, and the updater with its two notification cards. Each builder creates the visual parts
 * first and then stores references to them in the behaviour that drives them, so the behaviours
 * need no lookups by name for their own parts. The panel must exist before the button, which finds
 * it by name to bind its press. Panel and button canvas are both kept across scene loads.
 */
#include "scenes/achievement_panel.hpp"

#include "economy/achievements.hpp"
#include "engine/animator.hpp"
#include "scenes/layout.hpp"
#include "scenes/menu_parts.hpp"

namespace game::scenes {

namespace {

constexpr eng::Color kWhite{1, 1, 1, 1};
constexpr eng::Color kPlum{0.29f, 0.15f, 0.27f, 1};
constexpr eng::Color kGreen{0.2f, 0.6f, 0.2f, 1};

// Creates a text and colours it, plum unless told otherwise. The component is returned so that
// callers can align it or keep a reference to it.
eng::Text& words(eng::World& w, const layout::UiDef& def, std::string content, float size,
                 eng::Color color = kPlum) {
    eng::Text& t = layout::text(w, def, std::move(content), size);
    t.color = color;
    return t;
}

// One tile of the list: icon, name, description, progress bar and numbers, then the reward, the
// claim button or the claimed mark in the bottom-right corner.
AchievementItem& row(eng::World& w, eng::GameObject& list, int i) {
    const int column = i / 3;  // one column per mode, bronze to gold downwards
    const int line = i % 3;
    // Steps of 320 by 160 fill the 960 by 480 list with three columns and three lines, leaving
    // gaps of 20 and 10 around the 300 by 150 tiles. A tenth entry would land at x 640, outside
    // the list.
    const float x = -320.0f + 320.0f * static_cast<float>(column);
    const float y = 160.0f - 160.0f * static_cast<float>(line);
    const std::string n = "AchievementRow" + std::to_string(i + 1);
    eng::GameObject& tile =
        layout::image(w,
                      {.name = n, .parent = &list, .position = {x, y}, .size = {300, 150}, .active = false},
                      "achievement_row")
            .gameObject();
    auto& item = tile.addComponent<AchievementItem>();
    // Part names start with the tile's name, as in "AchievementRow5_Icon" for index 4, which keeps
    // them distinct between tiles.
    auto at = [&](const char* part, eng::Vec2 pos, eng::Vec2 size) {
        return layout::UiDef{.name = n + part, .parent = &tile, .position = pos, .size = size};
    };
    eng::Image& icon = layout::image(w, at("_Icon", {-100, 18}, {80, 80}), "medal_locked");
    eng::Text& name = words(w, at("_Name", {40, 42}, {196, 32}), "", 24);
    eng::Text& description = words(w, at("_Description", {40, 12}, {200, 26}), "", 17);
    layout::image(w, at("_BarFrame", {0, -22}, {268, 26}), "achievement_bar_frame");
    eng::Image& bar =
        layout::image(w, at("_Bar", {0, -22}, {256, 14}), "loading_bar_fill", {1.0f, 0.5f, 0.72f, 1});
    // Progress is drawn by filling the image from one side, so the bar keeps its size and stays
    // inside the frame.
    bar.fillMethod = eng::FillMethod::Horizontal;
    eng::Text& progress = words(w, at("_Progress", {-92, -50}, {70, 30}), "0", 22);
    // Progress is aligned right and the target left, so both numbers grow away from the slash and
    // it stays put whether they read 5/10 or 100/500.
    progress.align = eng::TextAlign::Right;
    words(w, at("_Slash", {-52, -50}, {20, 30}), "/", 22);
    eng::Text& target = words(w, at("_Target", {-12, -50}, {70, 30}), "", 22);
    target.align = eng::TextAlign::Left;

    // An empty parent holds coin and amount, so the item can show or hide the reward through one
    // reference. The claim button and the claimed mark sit at the same position, so only one of
    // the three should be visible at a time.
    eng::GameObject& reward = layout::uiElement(w, at("_Reward", {85, -50}, {120, 40}));
    layout::image(w, {.name = n + "_Coin", .parent = &reward, .position = {-30, 0}, .size = {34, 34}},
                  "coin");
    eng::Text& rewardText = words(
        w, {.name = n + "_RewardText", .parent = &reward, .position = {22, 0}, .size = {70, 34}}, "", 24);
    eng::Button& claim =
        menu::pillButton(w, at("_ClaimButton", {85, -50}, {120, 44}), "btn_wide_green", "Claim", 22);
    // Bound to this tile, which carries the item, so each button claims its own achievement.
    claim.bind<&AchievementItem::ClaimBtn>(&tile);
    eng::GameObject& claimed =
        layout::image(w, at("_Claimed", {85, -50}, {44, 44}), "achievement_claimed").gameObject();

    // The references are made from the objects that hold the components. A part added to the tile
    // has to be wired here as well before the item can reach it.
    item.image = eng::CompRef<eng::Image>(&icon.gameObject());
    item.name = eng::CompRef<eng::Text>(&name.gameObject());
    item.Description = eng::CompRef<eng::Text>(&description.gameObject());
    item.rewardText = eng::CompRef<eng::Text>(&rewardText.gameObject());
    item.target = eng::CompRef<eng::Text>(&target.gameObject());
    item.curentProgress = eng::CompRef<eng::Text>(&progress.gameObject());
    item.progressSlider = eng::CompRef<eng::Image>(&bar.gameObject());
    item.claimedImage = &claimed;
    item.rewardImage = &reward;
    item.claimBtn = &claim.gameObject();
    return item;
}

void listPanel(eng::World& w) {
    eng::GameObject& popup = menu::blockingPopup(w, "AchievementPanel", 3000, false);
    // The panel has to survive scene loads because the button, which is kept too, stays bound to
    // it.
    w.keepAcrossLoads(popup);
    eng::GameObject& c = menu::canvasOf(popup);
    menu::dimLayer(w, c);
    menu::Card card = menu::card(w, c, "AchievementCard", {980, 640}, "Achievements");
    card.panel.setLocalPosition({0, -30, 0});
    eng::Button& close = layout::button(w,
                                        {.name = "AchievementClose",
                                         .parent = &card.panel,
                                         .anchor = {1, 1},
                                         .position = {-40, -40},
                                         .size = {96, 96}},
                                        "btn_close");
    // The handler belongs to the manager added to this same popup further down.
    close.bind<&AchievementManager::Close>(&popup);

    eng::GameObject& list = layout::uiElement(
        w, {.name = "AchievementList", .parent = &card.panel, .position = {0, -60}, .size = {960, 480}});
    auto& anim = list.addComponent<eng::Animator>();
    eng::Animator::Clip clip{.name = "ScrollIn", .length = 0.6f};
    // The list rises 200 units in 0.6 s, and OutBack carries it slightly past its goal before it
    // settles. The last key repeats the list's resting position (0, -60); change the two together,
    // or the list ends up off its place.
    clip.tracks.push_back(
        {.position = {{0, {0, -260, 0}}, {0.6f, {0, -60, 0}, eng::Ease::OutBack}}, .alpha = {}});
    anim.addClip(std::move(clip));
    // Switched off so that the slide does not play while the panel is being built.
    anim.setEnabled(false);
    popup.addComponent<Acheivement_Scroll_Anim>().Scroll_Content = &list;

    auto& manager = popup.addComponent<AchievementManager>();
    // The catalogue is loaded before the loop because its size decides how many tiles are made.
    // Row i belongs to entry i, so the two lists must keep the same order.
    manager.Achievements = achievementCatalogue();
    for (int i = 0; i < static_cast<int>(manager.Achievements.size()); ++i)
        manager.achievementsRows.push_back(row(w, list, i).gameObject().ref());
    manager.achivementContainer = &list;
    eng::GameObject& circle = layout::image(w,
                                            {.name = "AchievementPanelCircle",
                                             .parent = &card.panel,
                                             .anchor = {0, 1},
                                             .position = {60, -50},
                                             .size = {60, 60}},
                                            "notification_circle")
                                  .gameObject();
    manager.notificationCircle = &circle;
}

// Builds the button that opens the list, with a badge for a count. It starts inactive, so
// something else has to show it.
void button(eng::World& w) {
    eng::GameObject& c = layout::canvas(w, "AchievementsButtonCanvas", 15);
    w.keepAcrossLoads(c);
    eng::Button& b = layout::button(w,
                                    {.name = "Achievements Button",
                                     .parent = &c,
                                     .anchor = {1, 1},
                                     .position = {-80, -80},
                                     .size = {110, 110},
                                     .active = false},
                                    "btn_achievements");
    eng::GameObject& circle =
        layout::image(
            w,
            {.name = "AchievementsCircle", .parent = &b.gameObject(), .position = {40, 40}, .size = {50, 50}},
            "notification_circle")
            .gameObject();
    eng::Text& count =
        words(w, {.name = "AchievementsCircleText", .parent = &circle, .position = {0, 2}, .size = {46, 40}},
              "0", 28, kWhite);
    auto& behaviour = b.gameObject().addComponent<AchivementButton>();
    behaviour.notificationCircle = &circle;
    behaviour.notificationCircleText = eng::CompRef<eng::Text>(&count.gameObject());
    // The search includes inactive objects, so a hidden panel is found as well. Without a panel
    // the button is still built, but its press stays unbound.
    if (eng::GameObject* panel = w.findIncludingInactive("AchievementPanel"))
        b.bind<&AchievementManager::Open>(panel);
}

// A card sliding in at the top of the screen; `points` gives it the progress numbers.
AchivementUnlockNotification& notification(eng::World& w, eng::GameObject& canvas, const std::string& name,
                                           bool points) {
    eng::GameObject& card = layout::image(w,
                                          {.name = name,
                                           .parent = &canvas,
                                           .anchor = {0.5f, 1},
                                           .position = {0, -90},
                                           .size = {600, 132},
                                           .active = false},
                                          "notification_card")
                                .gameObject();
    auto& n = card.addComponent<AchivementUnlockNotification>();
    eng::Image& icon =
        layout::image(w, {.name = name + "_Icon", .parent = &card, .position = {-232, 0}, .size = {100, 100}},
                      "medal_gold");
    n.iconImage = eng::CompRef<eng::Image>(&icon.gameObject());
    // The text sits higher, at 24 instead of 14, when the number line needs room below it.
    eng::Text& description = words(w,
                                   {.name = name + "_Text",
                                    .parent = &card,
                                    .position = {50, points ? 24.0f : 14.0f},
                                    .size = {440, 44}},
                                   "", 32);
    n.descriptionText = eng::CompRef<eng::Text>(&description.gameObject());
    // Only a card with points gets the two number texts; on the other card these references keep
    // their default, so code using them has to allow for that.
    if (points) {
        eng::Text& already =
            words(w, {.name = name + "_Already", .parent = &card, .position = {0, -26}, .size = {140, 40}},
                  "0", 30);
        eng::Text& adding =
            words(w, {.name = name + "_Adding", .parent = &card, .position = {120, -26}, .size = {120, 40}},
                  "+0", 30, kGreen);
        n.alreadyPoints = eng::CompRef<eng::Text>(&already.gameObject());
        n.addingPoints = eng::CompRef<eng::Text>(&adding.gameObject());
    } else {
        words(w, {.name = name + "_Hint", .parent = &card, .position = {50, -28}, .size = {440, 34}},
              "Claim your coins in the list!", 24, kGreen);
    }
    return n;
}

}  // namespace

// Creates the whole achievement interface in a world. Call it once per world: the objects have
// fixed names, and the button finds its panel by name.
void achievementObjects(eng::World& w) {
    layout::object(w, {.name = "AchievementProgressStore"}).addComponent<AchievementProgressStore>();
    // The list comes before the button, which looks the panel up while it is being built.
    listPanel(w);
    button(w);

    eng::GameObject& reporter = layout::object(w, {.name = "AchievementUpdater"});
    eng::GameObject& c = layout::canvas(w, "AchievementNotifications", 3500);
    // Both cards hang under the updater's object through this canvas.
    c.setParent(&reporter, false);
    auto& updater = reporter.addComponent<AchievementUpdater>();
    // Both cards use the same behaviour and start inactive; the flag decides between the claim
    // hint and the progress numbers.
    updater.achivementUnlockNotification =
        &notification(w, c, "AchivementUnlockNotification", false).gameObject();
    updater.achivementUpdateNotification =
        &notification(w, c, "AchivementUpdateNotification", true).gameObject();
}

}  // namespace game::scenes
