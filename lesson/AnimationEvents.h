#pragma once
// Passes an animation clip's event on to an event list that content fills.
#include "platform/engine/core.h"

class AnimationEvents : public platform::Behaviour {
public:
    platform::EventList<> Event;  // run on each NotifyEvent

    /// Invokes Event; called by name from a clip's event.
    void NotifyEvent();
};
