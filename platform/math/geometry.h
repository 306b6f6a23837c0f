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

/// An axis-aligned box in world space.
struct Bounds {
    Vector3 center;
    Vector3 extents;  // half the size

    Bounds() = default;
    Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}
    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    /// On or inside the box.
    bool Contains(Vector3 point) const;
    /// The boxes overlap or touch.
    bool Intersects(const Bounds& other) const;
    /// Grows to hold `other` too: per axis the smaller minimum and the larger maximum.
    void Encapsulate(const Bounds& other);
    /// The box from `min` to `max`.
    void SetMinMax(Vector3 min, Vector3 max);
};

}  // namespace platform
