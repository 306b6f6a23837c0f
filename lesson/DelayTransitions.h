#pragma once
// Runs one event list at start and another one a set time after each DelayAnimation call. Every call waits
// in a routine of its own: several may wait at once and none replaces or cancels another.
#include "platform/engine/core.h"

class DelayTransitions : public platform::Behaviour {
public:
    platform::EventList<> transitions;     // run once at start
    float DelayTime = 1.0f;                // seconds of scaled time, read at each DelayAnimation call
    platform::EventList<> DelayAniamtion;  // run when a delay has run out

    void Start() override;
    /// Starts a wait of DelayTime (as it is now), then DelayAniamtion runs once; never inside this call.
    void DelayAnimation();

private:
    platform::Routine DelayTransition(float time);
};
