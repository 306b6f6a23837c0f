#pragma once
// Flower reproduction: one control that runs and holds the topic's state machine in turn.
#include "platform/animation/animator.h"

class PlayPause : public platform::Behaviour {
public:
    platform::Ref<platform::Animator> PauseAnimator;

    /// Not gated: flips `started`, runs the state machine at speed 1 or holds it at 0, and sets "Start".
    void StartAnimate();
    /// Clip moment: the next press runs the state machine again; the state machine is switched on.
    void Ended();

    REFLECT_PRIVATE(PlayPause);

private:
    bool started = false;  // whether the last press set the state machine running
};
