// Sharing a picture of the screen, and the coin bar that pops up beside the share button.
#pragma once

#include <ctime>
#include <string>

#include "engine/registry.hpp"
#include "engine/world.hpp"

namespace game {

// The share button: a picture of the screen goes to "<data folder>/shared/YYYYMMDD_HHMMSS.png"
// (replacing one of that name), then to the system share sheet with the facade's `textToShare`.
// One share at a time: presses while one is under way (and for a moment after) do nothing. A
// picture that could not be taken is logged and nothing is shared.
class ShareScreenScript : public eng::Behaviour {
    ENG_BEHAVIOUR(ShareScreenScript)
public:
    ENG_FIELD(std::string, lastShared);  // the path of the last picture shared ("" before any)
    ENG_FIELD(int, sharedCount) = 0;     // pictures handed to the share sheet

    ENG_OP(ShareScreenShot)();

    static constexpr const char* kFolder = "shared";
    // A press within this long of a share is the same press (a double tap).
    static constexpr float kSettleSeconds = 1;
    // "YYYYMMDD_HHMMSS.png" of a local date and time.
    static std::string fileNameFor(const std::tm& local);

    bool sharing() const { return busy_.get(); }

private:
    eng::Task share();
    eng::RunState<bool> busy_;
};

// The coin bar beside the share button: shown at `scale` for 3 s after each press, then hidden.
class Share_Btn_Coin_bar_Canvas : public eng::Behaviour {
    ENG_BEHAVIOUR(Share_Btn_Coin_bar_Canvas)
public:
    ENG_FIELD(eng::ObjRef, Coin_Bar);
    ENG_FIELD(float, scale) = 1;

    ENG_OP(Coin_Bar_scale)();

    static constexpr float kShownSeconds = 3;

private:
    eng::Task showForAWhile();
    eng::RunState<eng::SequenceId> showing_;
};

}  // namespace game
