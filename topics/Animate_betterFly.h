#pragma once
// The butterfly: presses play the step forward and back in turn; the worm is drawn opaque or transparent at the
// clip's moments; the play control spins while a step plays.
#include <string>

#include "platform/animation/animator.h"
#include "platform/render/renderer.h"
#include "platform/ui/graphic.h"

class Animate_betterFly : public platform::Behaviour {
public:
    platform::Ref<platform::Animator> BetterFly_Animator;
    platform::Ref<platform::Image> button;  // the play control

private:
    bool reverse = false;
    bool Started = false;

public:
    platform::Ref<platform::Material> Transparent;
    platform::Ref<platform::Material> Opaque;
    platform::Ref<platform::GameObject> Worm;

    /// Gated: toggles `reverse` and sets "Start" to it.
    void Animate();
    /// "Ended", "Started"; "OP" and "Transparent" draw the worm itself (not its children) with that material.
    void Alert(std::string message);
    /// The spinner, 60 degrees per second.
    void Update() override;

    REFLECT_PRIVATE(Animate_betterFly);
};
