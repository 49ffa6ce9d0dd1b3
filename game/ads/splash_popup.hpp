// The start-up privacy screen, the first scene of a launch. A first launch shows the policy panel
// and waits for Accept; later launches go straight on. Going on starts the advertising layer and
// loads the splash in the background behind a loading bar.
#pragma once

#include <memory>

#include "engine/registry.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"

namespace game {

class SplashPopup : public eng::Behaviour {
    ENG_BEHAVIOUR(SplashPopup)
public:
    ENG_FIELD(eng::ObjRef, policyPanel);
    ENG_FIELD(eng::ObjRef, loadingPanel);
    ENG_FIELD(eng::CompRef<eng::Image>, loadingBar);  // fill 0..1
    ENG_FIELD(int, LevelToLoadIndex) = 1;             // build index of the splash scene
    ENG_FIELD(float, LoadingDuration) = 7;            // seconds for the bar to fill
    ENG_FIELD(bool, continued) = false;

    void start() override;
    void update() override;

    ENG_OP(Accept)();
    ENG_OP(VisitWebsite)();

private:
    void Continue();
    eng::RunState<std::shared_ptr<eng::AsyncLoad>> load_;
};

}  // namespace game
