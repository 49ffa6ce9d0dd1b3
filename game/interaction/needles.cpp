#include "interaction/needles.hpp"

#include "engine/ease.hpp"
#include "engine/tween.hpp"

namespace game {

void SwingingNeedle::onEnable() {
    eng::GameObject& needle = gameObject();
    needle.setLocalRotationZ(needle.localRotationZ() - amplitude_);
    eng::TweenOptions swing;
    swing.ease = eng::Ease::Linear;
    swing.loops = -1;  // for the life of the object
    swing.loopType = eng::LoopType::PingPong;
    swing_ = tweens().rotate(needle.ref(), amplitude_, 0.7f, swing);
}

void SwingingNeedle::onDisable() {
    // A needle enabled again starts a fresh swing rather than running two at once.
    if (swing_) tweens().kill(swing_);
    swing_ = 0;
}

ENG_REGISTER_BEHAVIOUR(niddle);
ENG_REGISTER_BEHAVIOUR(niddleNew);

}  // namespace game
