#pragma once
// Heart and blood vessels: the first press starts the beat, later presses turn its direction; the play control
// shows its playing sprite and spins while a step plays.
#include <string>

#include "platform/animation/animator.h"
#include "platform/ui/graphic.h"

class Animate_Cardio : public platform::Behaviour {
public:
    platform::Ref<platform::Animator> Cardio_Animator;
    platform::Ref<platform::Image> button;  // the play control
    platform::Ref<platform::Sprite> normal;
    platform::Ref<platform::Sprite> playing;

private:
    bool reverse = false;
    bool FirsTime = true;
    bool Started = false;

public:
    /// Gated: the first press sets "Start"; every later one toggles `reverse` and sets "Reverse" to it.
    void Animate();
    /// "Ended": the control shows `normal`; "Started": it shows `playing`.
    void Alert(std::string message);
    /// The spinner, 30 degrees per second.
    void Update() override;

    REFLECT_PRIVATE(Animate_Cardio);
};
