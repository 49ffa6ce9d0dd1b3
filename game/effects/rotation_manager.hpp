// A turntable: the finger turns `object_to_be_rotated` round its centre, and it coasts on when let
// go. It may stop turning for a rest after a number of full turns, and zoom buttons grow and
// shrink it.
#pragma once

#include "engine/registry.hpp"
#include "engine/world.hpp"

namespace game {

class RotationManager : public eng::Behaviour {
    ENG_BEHAVIOUR(RotationManager)
public:
    // The live turntable of the scene (the last one woken); cleared when it goes.
    ENG_STATIC(RotationManager*, Instance) = nullptr;

    ENG_FIELD(eng::ObjRef, object_to_be_rotated);
    ENG_FIELD(float, glPlFltDeltaLimit) = 10;  // largest turn of one frame, degrees
    ENG_FIELD(float, glPlFltDeltaReduce) = 2;  // how fast a let-go turn slows
    ENG_FIELD(int, glPlIntLapsBeforeStopping) = 3;
    ENG_FIELD(bool, glPlBoolCanRotate) = true;
    ENG_FIELD(float, glPrFltDeltaRotation) = 0;
    ENG_FIELD(float, glPrFltPreviousRotation) = 0;
    ENG_FIELD(float, glPrFltCurrentRotation) = 0;
    ENG_FIELD(float, glPrFloatRotation) = 0;
    ENG_FIELD(float, glPrFltQuarterRotation) = 0;
    ENG_FIELD(int, glPrIntCurrentLaps) = 0;
    ENG_FIELD(bool, boolCountRotations) = true;
    ENG_FIELD(eng::Vec3, cur_pos);
    ENG_FIELD(bool, _IsRotate) = false;

    void awake() override;
    void onDestroy() override;
    void start() override;
    void update() override;

    ENG_OP(zoom_in)();
    ENG_OP(zoom_out)();

    static constexpr float kLowestPointerY = -2.09f;  // below it the finger is on the buttons
    static constexpr float kRestSeconds = 22;
    static constexpr float kZoomStep = 0.1f;
    static constexpr float kZoomMin = 0.5f;
    static constexpr float kZoomMax = 2;

    // Degrees of `point` round `centre` from the +x axis, counter-clockwise, 0 to 360.
    static float angleAround(eng::Vec3 centre, eng::Vec3 point);
    // The signed shortest turn from `from` to `to`, -180 to 180.
    static float deltaAngle(float from, float to);

private:
    void countLaps();
    void zoom(float by);
    eng::Task rest();
    eng::RunState<bool> resting_;
};

}  // namespace game
