#pragma once
// The hint hand: an on-screen hand that moves back and forth along its local x and/or y as a hint, after a
// one-time wait of 3 s when the screen is not in landscape-left at start. A content binding dismisses it.
#include "platform/engine/core.h"
#include "platform/input/input.h"

class HelperHandDummy : public platform::Behaviour {
public:
    /// Starts the routine "WaitForScreenRotation" by name; its first step runs within the start.
    void Start() override;
    /// Pauses (not cancels) every tween of this object, then destroys the object.
    void Disable();

    /// Screen orientation in which the motion begins at once (landscape-left).
    static constexpr platform::ScreenOrientation kNoWaitOrientation = platform::ScreenOrientation::LandscapeLeft;
    /// Scaled seconds waited, once, in any other orientation.
    static constexpr float kRotationWait = 3;
    /// Seconds per leg of the ping-pong motion.
    static constexpr float kLegSeconds = 0.5f;

private:
    REFLECT_PRIVATE(HelperHandDummy);
    /// Waits (or not) once, then starts the x and y tweens and ends; the tweens carry on by themselves.
    platform::Routine WaitForScreenRotation();

    // Private but stored: content sets them.
    float offset = 0;  // distance along each enabled local axis; may be negative
    bool X = false;    // move along local x
    bool Y = false;    // move along local y
};
