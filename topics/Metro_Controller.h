#pragma once
// The metro model's exploded view, toggled by one control.
#include "platform/animation/animator.h"

class Metro_Controller : public platform::Behaviour {
public:
    /// When created: the state machine on this object.
    void Awake() override;
    /// Not gated: inverts the bool "explode" as the state machine holds it now.
    void ExplodView();

    REFLECT_PRIVATE(Metro_Controller);

private:
    platform::Ref<platform::Animator> animator;
};
