// Bars that fill or empty by themselves, one step per frame (not per second), on the UI image of
// their own object. They start again whenever their object becomes active.
#pragma once

#include "engine/registry.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"

namespace game {

// Shared stepping: a start value set on enable and a signed step added every frame while the
// bar has not reached its end. The image clamps the fill to 0..1.
class SelfFillingBar : public eng::Behaviour {
public:
    void onEnable() override;
    void update() override;

protected:
    SelfFillingBar(float startFill, float step) : startFill_(startFill), step_(step) {}
    SelfFillingBar(const SelfFillingBar&) = default;

private:
    float startFill_;
    float step_;
};

// Empty to full in 200 frames (about 3.3 s at 60 frames per second).
class FillUp : public SelfFillingBar {
    ENG_BEHAVIOUR(FillUp)
public:
    FillUp() : SelfFillingBar(0.0f, 0.005f) {}
};

// Full to empty in 200 frames.
class FillDown : public SelfFillingBar {
    ENG_BEHAVIOUR(FillDown)
public:
    FillDown() : SelfFillingBar(1.0f, -0.005f) {}
};

// Empty to full in 20 frames (the splash lines).
class FillUpFast : public SelfFillingBar {
    ENG_BEHAVIOUR(FillUpFast)
public:
    FillUpFast() : SelfFillingBar(0.0f, 0.05f) {}
};

// A sweeping double bar: the own image (A) fills from its start side, then empties towards the
// far side, for ever; the first child's image (B) fills along with A's first pass and stays full.
class filAmountBothOrigen : public eng::Behaviour {
    ENG_BEHAVIOUR(filAmountBothOrigen)
public:
    ENG_FIELD(bool, b_start) = false;  // false while A fills, true while it empties

    void onEnable() override;
    void update() override;

private:
    eng::Image* childImage() const;
};

}  // namespace game
