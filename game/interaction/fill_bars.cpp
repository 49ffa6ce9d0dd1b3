/*
 * Moves image fills by a fixed step per update, so the speed follows the frame rate. The simple
 * bars run one way and stop at their end, while the double bar uses b_start to alternate between
 * filling and emptying its own image. Without an image on the object, the updates do nothing.
 */
#include "interaction/fill_bars.hpp"

#include "engine/ui.hpp"

namespace game {

void SelfFillingBar::onEnable() {
    if (auto* image = gameObject().getComponent<eng::Image>()) image->setFillAmount(startFill_);
}

void SelfFillingBar::update() {
    auto* image = gameObject().getComponent<eng::Image>();
    if (!image) return;
    const float fill = image->fillAmount();
    // The sign of the step picks the end to test. A last step past the end, such as 0.998 + 0.005,
    // is cut to 1 by the image.
    if (step_ > 0 ? fill < 1.0f : fill > 0.0f) image->setFillAmount(fill + step_);
}

// --- sweeping double bar --------------------------------------------------------------------------

namespace {
constexpr float kSweepStep = 0.005f;
}

eng::Image* filAmountBothOrigen::childImage() const {
    eng::GameObject* first = gameObject().childCount() > 0 ? gameObject().child(0) : nullptr;
    return first ? first->getComponent<eng::Image>() : nullptr;
}

// b_start is left as it was: if it is still true, the next update finds the fill at 0 and switches
// back to filling.
void filAmountBothOrigen::onEnable() {
    auto* a = gameObject().getComponent<eng::Image>();
    auto* b = childImage();
    if (b) b->setFillAmount(0);
    if (a) a->setFillAmount(0);
    if (a) a->fillOrigin = 0;
    if (b) b->fillOrigin = 0;
}

void filAmountBothOrigen::update() {
    auto* a = gameObject().getComponent<eng::Image>();
    if (!a) return;
    auto* b = childImage();
    if (!b_start) {
        if (a->fillAmount() < 1) {
            a->setFillAmount(a->fillAmount() + kSweepStep);
            if (b) b->setFillAmount(b->fillAmount() + kSweepStep);
        } else {
            // Full: empty it again towards the far side.
            a->fillOrigin = 1;
            if (b) b->fillOrigin = 0;
            // This frame only changes direction; the fill starts to drop on the next update.
            b_start = true;
        }
    } else {
        if (a->fillAmount() > 0) {
            a->setFillAmount(a->fillAmount() - kSweepStep);
            // B is already full during this pass, so the clamp leaves it at 1.
            if (b) b->setFillAmount(b->fillAmount() + kSweepStep);
        } else {
            a->fillOrigin = 0;
            if (b) b->fillOrigin = 0;
            b_start = false;
        }
    }
}

ENG_REGISTER_BEHAVIOUR(FillUp);
ENG_REGISTER_BEHAVIOUR(FillDown);
ENG_REGISTER_BEHAVIOUR(FillUpFast);
ENG_REGISTER_BEHAVIOUR(filAmountBothOrigen);

}  // namespace game
