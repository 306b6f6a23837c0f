#pragma once
// Friction topic, boat: two controls choose the animation with or without friction.
#include "platform/animation/animator.h"
#include "platform/ui/button.h"

class BoatController : public platform::Behaviour {
    platform::Ref<platform::Animator> animator;  // the state machine on this object

public:
    platform::Ref<platform::Button> without_friction;

    /// When created: the state machine on this object.
    void Awake() override;
    /// Not gated: "friction" = true.
    void withFriction();
    /// Clip moment: the control without friction becomes interactable.
    void AnimationWithFrictionEnd();
    /// Not gated: "friction" = false.
    void withoutFriction();

    REFLECT_PRIVATE(BoatController);
};
