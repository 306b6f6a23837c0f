#pragma once
// Move and look speeds shared by the desktop and handheld fly-camera settings.
#include "platform/engine/core.h"

/// Stored inline inside the settings asset that holds it. Both speeds are 0 until content sets them.
struct CommonCamera {
    float MoveSpeed = 0;  // world units per second, for keys and forward flight
    float LookSpeed = 0;  // degrees per unit of mouse axis (desktop) or per pixel of finger movement (handheld)
};
