// Achievements: progress per mode added up over finished games, unlocking once at a target, the
// list where a reached achievement is claimed for coins, and the two small notifications.
//
// Saved per achievement: its key (float progress), key + "unlock" (int, 1 once unlocked) and
// "is" + name (int, 1 once claimed). The list, the button and the notifications live for the whole
// run; a finished game reports through AchievementUpdater::Report, which needs no panel open.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/registry.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "state/instance.hpp"

namespace game {

struct Achievement {
    ENG_RECORD(Achievement)
    ENG_FIELD(std::string, Key);
    ENG_FIELD(std::string, Name);
    ENG_FIELD(std::string, Description);
    ENG_FIELD(std::string, IconIncomplete);
    ENG_FIELD(std::string, IconComplete);
    ENG_FIELD(int, RewardPoints) = 0;
    ENG_FIELD(float, TargetProgress) = 1;
};

// The game's nine achievements, three per mode, in list order.
const std::vector<Achievement>& achievementCatalogue();
// The saved key that marks an achievement's reward as claimed: "is" + its name ("isLittle Baker").
std::string claimedKey(const Achievement& a);
// Whether the reward has been claimed. A claim saved under the key of earlier versions ("is" +
// the achievement's key, "isBronzeFree") counts too, and is saved again under the name, so no
// reward is paid twice.
bool isClaimed(eng::Prefs& prefs, const Achievement& a);

class AchievementProgressStore : public eng::Behaviour {
    ENG_BEHAVIOUR(AchievementProgressStore)
public:
    GAME_INSTANCE(AchievementProgressStore, Instance);

    void awake() override;
    void start() override;

    float GetAchievementProgressData(const std::string& name) const;
    void SetAchievementProgressData(const std::string& name, float value);
    bool GetAchievemenClaim(const std::string& name) const;
    void SetAchievemenClaim(const std::string& name, bool value);
    bool GetAchievemenIsUnlock(const std::string& name) const;
    void SetAchievemenIsUnlock(const std::string& name, bool value);
};

class NotificationCounter : public eng::Behaviour {
    ENG_BEHAVIOUR(NotificationCounter)
public:
    // Achievements reached and not yet claimed.
    ENG_STATIC(int, notificationCount) = 0;
    // Counts them again from the saved settings: nothing is counted twice and the count never
    // drops below 0, however often lists are filled or rewards claimed.
    static void recount(eng::World& world);
};

class AchievementItem : public eng::Behaviour {
    ENG_BEHAVIOUR(AchievementItem)
public:
    ENG_FIELD(eng::CompRef<eng::Image>, image);
    ENG_FIELD(eng::CompRef<eng::Text>, name);
    ENG_FIELD(eng::CompRef<eng::Text>, Description);
    ENG_FIELD(eng::CompRef<eng::Text>, rewardText);
    ENG_FIELD(eng::CompRef<eng::Text>, target);
    ENG_FIELD(eng::CompRef<eng::Text>, curentProgress);
    ENG_FIELD(std::string, key);
    ENG_FIELD(eng::CompRef<eng::Image>, progressSlider);
    ENG_FIELD(eng::ObjRef, claimedImage);
    ENG_FIELD(eng::ObjRef, rewardImage);
    ENG_FIELD(eng::ObjRef, claimBtn);
    ENG_FIELD(float, currentp) = 0;
    ENG_FIELD(float, targetP) = 0;
    ENG_FIELD(int, rewardPoints) = 0;  // paid on claim, from the catalogue

    // Shows the achievement and its saved progress.
    void fill(const Achievement& a);
    // Pays the reward once, for a reached achievement only.
    ENG_OP(ClaimBtn)();
};

class AchievementManager : public eng::Behaviour {
    ENG_BEHAVIOUR(AchievementManager)
public:
    GAME_INSTANCE(AchievementManager, instance);

    ENG_FIELD(std::vector<Achievement>, Achievements);
    ENG_FIELD(std::vector<eng::ObjRef>, achievementsRows);
    ENG_FIELD(std::vector<eng::ObjRef>, AchivementObjGenrated);
    ENG_FIELD(eng::ObjRef, achivementContainer);
    ENG_FIELD(eng::ObjRef, itemInfo);
    ENG_FIELD(bool, getAllTargetProcess) = false;
    ENG_FIELD(eng::ObjRef, notificationCircle);

    // The lookup lists reports use, in catalogue order.
    ENG_STATIC(std::vector<std::string>, achivementKeys);
    ENG_STATIC(std::vector<std::string>, achivementName);
    ENG_STATIC(std::vector<float>, achivementTargetPrograss);
    // Sets the lookup lists to this catalogue (a second call replaces, never appends).
    static void useCatalogue(const std::vector<Achievement>& catalogue);
    // The catalogue entry of a key: the panel's when there is one, else the game's.
    static const Achievement* find(const std::string& key);

    void onEnable() override;

    ENG_OP(Close)();
    ENG_OP(Open)();
    ENG_OP(AchievementNotification)();

private:
    void fillList();
};

class AchievementUpdater : public eng::Behaviour {
    ENG_BEHAVIOUR(AchievementUpdater)
public:
    GAME_INSTANCE(AchievementUpdater, Instance);

    // One queued notification: the points added to an achievement, or its unlocking.
    struct Entry {
        ENG_RECORD(Entry)
        ENG_FIELD(std::string, key);
        ENG_FIELD(float, added) = 0;
        ENG_FIELD(float, previous) = 0;
        ENG_FIELD(bool, unlock) = false;
    };

    ENG_FIELD(eng::ObjRef, achivementUnlockNotification);
    ENG_FIELD(eng::ObjRef, achivementUpdateNotification);
    eng::RunState<std::map<int, Entry>> dictionaryToQue;
    ENG_FIELD(int, queued) = 0;  // the queue's size, for play scripts
    ENG_FIELD(int, count) = 0;
    ENG_FIELD(bool, playing) = false;
    ENG_FIELD(float, data) = 0;
    ENG_FIELD(eng::ObjRef, playingBy);  // the notification that set `playing`

    void awake() override;

    // Reports progress for the achievement with that key.
    void Add(const std::string& name, float progress);
    // The star popup's way in: the whole-run updater when there is one; without one the progress
    // is still saved.
    static void Report(eng::World& world, const std::string& name, float progress);

    // A finished Free game: 10 to each of the three Free achievements, as the star popup reports.
    ENG_OP(ReportFreeGame)();
    ENG_OP(StartShowNotification)();
    void CallToUpdateNotification(const std::string& name, float progress, float preValue, int key);
    // Called by a notification that has been on screen for its time.
    void notificationDone(eng::GameObject& notification);

private:
    void enqueue(Entry e);
    void showUnlock(const std::string& name, int key);
    // Takes the queue entry off and claims `playing` for that notification; null (and the queue
    // moves on) when the notification object is missing.
    eng::GameObject* takeTurn(int key, eng::ObjRef notification);
    eng::Task showNext();
};

class AchivementUnlockNotification : public eng::Behaviour {
    ENG_BEHAVIOUR(AchivementUnlockNotification)
public:
    ENG_FIELD(eng::CompRef<eng::Text>, descriptionText);
    ENG_FIELD(eng::CompRef<eng::Text>, alreadyPoints);
    ENG_FIELD(eng::CompRef<eng::Text>, addingPoints);
    ENG_FIELD(eng::CompRef<eng::Image>, iconImage);
    ENG_FIELD(float, showSeconds) = 2;

    void onEnable() override;

private:
    eng::Task shown();
};

class AchivementButton : public eng::Behaviour {
    ENG_BEHAVIOUR(AchivementButton)
public:
    ENG_FIELD(eng::ObjRef, notificationCircle);
    ENG_FIELD(eng::CompRef<eng::Text>, notificationCircleText);

    void start() override;
    void update() override;
};

// Shows the whole-run achievements button while its scene is up, at this object's place and at
// its full size.
class AchievementsButtonSpot : public eng::Behaviour {
    ENG_BEHAVIOUR(AchievementsButtonSpot)
public:
    ENG_FIELD(float, anchorX) = 1;  // the corner of the screen it keeps to
    ENG_FIELD(float, anchorY) = 1;
    ENG_FIELD(float, x) = -80;  // canvas units from that corner
    ENG_FIELD(float, y) = -80;

    void onEnable() override;
    void onDisable() override;
};

class Acheivement_Scroll_Anim : public eng::Behaviour {
    ENG_BEHAVIOUR(Acheivement_Scroll_Anim)
public:
    ENG_FIELD(eng::ObjRef, Scroll_Content);

    void onEnable() override;

private:
    eng::Task scrollIn();
};

}  // namespace game
