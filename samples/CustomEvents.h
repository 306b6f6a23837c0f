#pragma once
// An event list whose listeners each receive one HitEventArgs; stored with the scene like any event list.
#include "platform/engine/reflect.h"
#include "samples/HitEventArgs.h"

class CustomEvents : public platform::EventList<HitEventArgs> {};

namespace platform {
template <>
struct FieldTraits<CustomEvents> : FieldTraits<EventList<HitEventArgs>> {};
}  // namespace platform
