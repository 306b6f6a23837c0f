#pragma once
// Geometric primitives built on the vector types of math.h.
#include "platform/math/math.h"

namespace platform {

/// A half-line from `origin` along `direction`; the direction is kept unit (zero stays zero).
struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::forward();

    constexpr Ray() = default;
    /// `direction` need not be unit; it is normalised here.
    Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.normalized()) {}

    /// The point `distance` world units along the ray.
    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace platform
