#pragma once
// Runs the float "time" of the state machine beside it once from 0 to 1 over 20 s of frame time.
#include "platform/animation/animator.h"

class transition_slider : public platform::Behaviour {
private:
    platform::Ref<platform::Animator> animator;  // the one on this object, found when created
    float value = 0;                             // never reset

public:
    void Awake() override;
    /// value = clamp(value + frame delta × 0.05, 0, 1), then "time" = value.
    void Update() override;

    REFLECT_PRIVATE(transition_slider);
};
