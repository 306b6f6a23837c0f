/*
 * Registers NotifyEvent by name and Event as a field, which lets content wire both ends of the
 * relay.
 */
#include "lesson/AnimationEvents.h"

#include "platform/engine/reflect.h"

using namespace platform;

void AnimationEvents::NotifyEvent() { Event.Invoke(); }

REFLECT(AnimationEvents) {
    reflect<AnimationEvents>("AnimationEvents")
        .base<Behaviour>()
        .field("Event", &AnimationEvents::Event)
        .op("NotifyEvent", &AnimationEvents::NotifyEvent);
}
