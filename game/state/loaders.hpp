// Moving between scenes: the short loading scene that every numbered step change passes through,
// the in-scene loading panel of the menus, and the small button loader.
#pragma once

#include <memory>
#include <string>

#include "engine/registry.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"

namespace game {

// The loading scene "0_0_0_LoadingScene": fills its bar in about 3 s, asks for the "Afterloading"
// interstitial and then loads scene number `SceneNumber` of its table. Any other number loads
// nothing and the scene stays with a full bar.
class LoadingScene : public eng::Behaviour {
    ENG_BEHAVIOUR(LoadingScene)
public:
    ENG_STATIC(int, SceneNumber) = 0;  // set by whoever wants a numbered scene, before loading this one

    ENG_FIELD(eng::CompRef<eng::Image>, LoadingBar);  // fill 0..1 is the bar
    ENG_FIELD(float, LoadingTime) = 0.33f;            // fill per second
    ENG_FIELD(bool, barFilled) = false;               // the end of the fill has been handled
    ENG_FIELD(eng::CompRef<eng::Text>, percentageText);

    void start() override;
    void update() override;
    // Chooses the scene number (bound to buttons and used by play scripts).
    ENG_OP(SetSceneNumber)(int number) { SceneNumber = number; }

    // The scene of a table number, or "" when the number is outside the table.
    static std::string sceneOf(int number);
    // Asks for scene number N through this loading scene.
    static void loadNumbered(eng::World& world, int number);

private:
    void showPercentage();
    void scaleIfPresent(const char* name, eng::Vec3 scale);
};

enum class SceneUnlocking { FromSceneString = 0, FromSceneIndex = 1 };

// The in-scene loading panel: activated with a target, it loads it in the background with a
// progress bar, waits 3 s at full, then offers a tap to continue and continues by itself after
// another 10 s. Every wait is real time, so a paused game still loads.
class LoadingHandeler : public eng::Behaviour {
    ENG_BEHAVIOUR(LoadingHandeler)
public:
    ENG_FIELD(bool, IsForCrossPromotion) = false;  // only show the panel, load nothing
    ENG_FIELD(SceneUnlocking, sceneUnloking) = SceneUnlocking::FromSceneIndex;
    ENG_FIELD(int, sceneIndex) = 0;     // build index of the target
    ENG_FIELD(std::string, sceneName);  // name of the target
    ENG_FIELD(eng::CompRef<eng::Image>, slider);
    ENG_FIELD(eng::CompRef<eng::Text>, sliderText);
    ENG_FIELD(eng::ObjRef, loadingImage);   // shown while loading
    ENG_FIELD(eng::ObjRef, tapToContinue);  // shown when ready
    ENG_FIELD(eng::CompRef<eng::Button>, loadingButton);
    ENG_FIELD(eng::RunState<std::string>, sceneToLoad);  // the scene of the pending load ("" = none)
    ENG_FIELD(float, progress) = 0;

    void onEnable() override;
    void onDisable() override;
    // Lets the loaded scene replace this one (the panel button's action).
    ENG_OP(Continue)();
    // The pending load itself (null before the load starts).
    const eng::AsyncLoad* pendingLoad() const { return load_.get().get(); }

private:
    eng::Task loadingSequence();
    // A copy has no load of its own yet.
    eng::RunState<std::shared_ptr<eng::AsyncLoad>> load_;
    eng::RunState<bool> ready_;      // the tap prompt is up
    eng::RunState<bool> continued_;  // activation has been allowed
};

// A button loader: both operations load `_SceneName` by name.
class LoadScene : public eng::Behaviour {
    ENG_BEHAVIOUR(LoadScene)
public:
    ENG_FIELD(std::string, _SceneName);
    ENG_OP(LoadNextScene)();
    ENG_OP(LoadMomDress)();
};

// A placeholder for a native advertisement screen: it switches its own object off at start.
class LoadScreenWithNativeAd : public eng::Behaviour {
    ENG_BEHAVIOUR(LoadScreenWithNativeAd)
public:
    void start() override;
};

}  // namespace game
