#include "state/loaders.hpp"

#include <cmath>

#include "state/state_hooks.hpp"

namespace game {

// --- loading scene ------------------------------------------------------------------------------

namespace {
constexpr const char* kLoadingSceneName = "0_0_0_LoadingScene";
}  // namespace

std::string LoadingScene::sceneOf(int number) {
    return StateHooks::numberedScene ? StateHooks::numberedScene(number) : std::string{};
}

void LoadingScene::loadNumbered(eng::World& world, int number) {
    SceneNumber = number;
    world.scenes().load(kLoadingSceneName);
}

void LoadingScene::scaleIfPresent(const char* name, eng::Vec3 scale) {
    if (eng::GameObject* o = world().find(name)) o->setLocalScale(scale);
}

void LoadingScene::start() {
    if (auto* bar = LoadingBar.get()) bar->setFillAmount(0);
    barFilled = false;
    LoadingTime = 0.33f;
    // The book score bar and the achievements button are carried objects; keep them off the bar.
    scaleIfPresent("Filling_Bar_Book", {0, 0, 0});
    scaleIfPresent("Achievements Button", {0, 0, 0});
    showPercentage();
}

void LoadingScene::update() {
    eng::Image* bar = LoadingBar.get();
    if (!bar) return;
    if (bar->fillAmount() < 1.0f) {
        bar->setFillAmount(bar->fillAmount() + LoadingTime * world().clock().deltaTime());
    } else if (!barFilled) {
        barFilled = true;
        scaleIfPresent("Filling_Bar_Book", {0.65f, 0.65f, 1});
        scaleIfPresent("Achievements Button", {0.7f, 0.7f, 1});
        if (StateHooks::ads) StateHooks::ads(AdCall::AfterloadingInterstitial);
        // A number outside the table loads nothing: the scene stays with a full bar.
        const std::string target = sceneOf(SceneNumber);
        if (!target.empty()) world().scenes().load(target);
    }
    showPercentage();
}

void LoadingScene::showPercentage() {
    eng::Text* text = percentageText.get();
    const eng::Image* bar = LoadingBar.get();
    if (text && bar) text->text = std::to_string(std::lround(bar->fillAmount() * 100.0f));
}

// --- loading panel ------------------------------------------------------------------------------

void LoadingHandeler::onEnable() {
    if (eng::GameObject* achievements = world().find("Achievements Button"))
        achievements->setLocalScale({0, 0, 0});
    if (StateHooks::ads) StateHooks::ads(AdCall::HideBanner);
    load_ = nullptr;
    continued_ = false;
    ready_ = false;
    sceneToLoad = "";
    if (!IsForCrossPromotion) {
        if (auto* s = slider.get()) s->setFillAmount(0);
        progress = 0;
        loadingButton = eng::CompRef<eng::Button>(&gameObject());
        if (auto* b = loadingButton.get()) b->setEnabled(false);
    }
    startSequence(loadingSequence());
}

void LoadingHandeler::onDisable() {
    if (StateHooks::ads) StateHooks::ads(AdCall::HideMREC);
}

eng::Task LoadingHandeler::loadingSequence() {
    if (IsForCrossPromotion) co_return;

    load_ = sceneUnloking == SceneUnlocking::FromSceneIndex ? world().scenes().loadAsync(sceneIndex)
                                                            : world().scenes().loadAsync(sceneName);
    load_->allowSceneActivation = false;  // the player sees the full bar before the scene changes
    sceneToLoad = load_->scene;
    if (StateHooks::ads) StateHooks::ads(AdCall::ShowMREC);

    // The panel's own count of the fill, for a panel laid out without a slider image.
    float fill = 0;
    while ((slider ? slider->fillAmount() : fill) < 1.0f) {
        // Load progress is 0..0.9 while activation is held: at most 0.01 of bar per step.
        progress = load_->progress / 90.0f;
        fill = (slider ? slider->fillAmount() : fill) + progress;
        if (fill > 1.0f) fill = 1.0f;
        if (auto* s = slider.get()) s->setFillAmount(fill);
        if (auto* text = sliderText.get()) text->text = std::to_string(static_cast<int>(fill * 100.0f)) + "%";
        co_await eng::waitRealtime(0.022f);
    }

    co_await eng::waitRealtime(3.0f);
    if (auto* b = loadingButton.get()) b->setEnabled(true);
    if (eng::GameObject* picture = loadingImage.get()) picture->setActive(false);
    if (eng::GameObject* prompt = tapToContinue.get()) prompt->setActive(true);
    ready_ = true;

    co_await eng::waitRealtime(10.0f);
    Continue();
}

void LoadingHandeler::Continue() {
    // Only once the bar has been full for 3 s: never switch scenes under a bar still filling.
    if (!ready_ || continued_ || !load_.get()) return;
    continued_ = true;
    // Garbage collection and unused-asset release are the engine's own business on load.
    load_->allowSceneActivation = true;
}

// --- button loader ------------------------------------------------------------------------------

void LoadScene::LoadNextScene() { world().scenes().load(_SceneName); }
void LoadScene::LoadMomDress() { world().scenes().load(_SceneName); }

// --- native-ad placeholder ----------------------------------------------------------------------

void LoadScreenWithNativeAd::start() { gameObject().setActive(false); }

ENG_REGISTER_BEHAVIOUR(LoadingScene);
ENG_REGISTER_BEHAVIOUR(LoadingHandeler);
ENG_REGISTER_BEHAVIOUR(LoadScene);
ENG_REGISTER_BEHAVIOUR(LoadScreenWithNativeAd);

}  // namespace game
