#pragma once
// The eye: presses cycle through three steps; the play control pulses and spins while a step plays.
#include <string>

#include "platform/animation/animator.h"
#include "platform/ui/graphic.h"

class Animate_eye : public platform::Behaviour {
public:
    platform::Ref<platform::Animator> BetterFly_Animator;
    platform::Ref<platform::Image> button;  // the play control

private:
    bool reverse = false;
    bool Started = false;
    int i = 0;  // accepted presses in the current cycle of three

public:
    /// Gated: presses 1 and 2 of each cycle toggle "Start" with "return" false; press 3 sets "return" and logs
    /// "shoud be false now".
    void Animate();
    /// "Ended": the control rests; "Started": it pulses.
    void Alert(std::string message);
    /// The spinner, 60 degrees per second.
    void Update() override;

    REFLECT_PRIVATE(Animate_eye);
};
