#pragma once
// A location component that nothing feeds: its position is always (0, 0, 0).
#include "platform/engine/core.h"
#include "samples/Location.h"

class GpsLocation : public platform::Behaviour {
public:
    Location Position() const { return Location{}; }
};
