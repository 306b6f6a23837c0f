#pragma once
// The stomach: one control starts the step; it pulses from "Started" to "Ended".
#include <string>

#include "platform/animation/animator.h"
#include "platform/ui/graphic.h"

class stomachPLay : public platform::Behaviour {
public:
    platform::Ref<platform::Animator> Stomach_Animator;
    platform::Ref<platform::Image> button;  // the play control

    /// "Ended": the control rests; "Started": it pulses.
    void Alert(std::string message);
    /// Not gated: "Start" = true.
    void StartAnimate();
};
