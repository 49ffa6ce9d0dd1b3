/*
 * Gives each arrow one endless position tween at start and nothing per frame; the four behaviours
 * differ only in the offset and depth they pass to bob.
 */
#include "effects/arrow_effects.hpp"

#include "engine/ease.hpp"
#include "engine/tween.hpp"

namespace game {

namespace {
// Half a second out, half a second back, for ever.
void bob(eng::Behaviour& self, float dx, float dy, float z) {
    eng::GameObject& o = self.gameObject();
    const eng::Vec3 p = o.position();
    // z is a depth to reach, not an offset: an arrow that starts at another depth swings in z
    // along with x and y.
    self.tweens().move(o.ref(), {p.x + dx, p.y + dy, z}, 0.5f,
                       {.ease = eng::Ease::OutSine, .loops = -1, .loopType = eng::LoopType::PingPong});
}
}  // namespace

void LeftArrowEffect::start() { bob(*this, 0.2f, 0.0f, -1.0f); }
void DownArrowEffect::start() { bob(*this, 0.0f, -0.2f, -1.0f); }
void rightarrow::start() { bob(*this, -0.2f, 0.0f, -1.0f); }
void arrowneweffect::start() { bob(*this, -0.2f, -0.2f, 0.0f); }

ENG_REGISTER_BEHAVIOUR(LeftArrowEffect);
ENG_REGISTER_BEHAVIOUR(DownArrowEffect);
ENG_REGISTER_BEHAVIOUR(rightarrow);
ENG_REGISTER_BEHAVIOUR(arrowneweffect);

}  // namespace game
