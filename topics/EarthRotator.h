#pragma once
// A steady turn about the object's own y axis, in the negative sense.
#include "platform/engine/core.h"

class EarthRotator : public platform::Behaviour {
public:
    float speed = 1;  // degrees per second

    /// Turns by (0, frame delta × (−speed), 0) about its own axes.
    void Update() override;
};
