#pragma once
// The tilt orbit camera: every frame the object returns to its start pose, then turns about the target by a
// yaw and a pitch taken from the mean of the last accelerometer readings.
#include <cmath>
#include <type_traits>
#include <vector>

#include "platform/engine/core.h"

/// Moves the object it sits on. Without a target the object stays at its start pose. Disabling it before its
/// start has saved a pose moves nothing.
class GravityCamera : public platform::Behaviour {
public:
    platform::Ref<platform::GameObject> target;  // centre of the orbit
    platform::Vector3 centerOffset{0, 0, 0};     // added to the target's world position to give the pivot
    float horizontalRange = 60;                  // yaw scale and limit, degrees
    float verticalRange = 30;                    // pitch scale and limit, degrees
    int filterWindowSize = 5;                    // number of accelerometer readings averaged

    /// `min` when val orders below it, else `max` when val orders above it, else val. Not-a-number orders below
    /// every number (and equal to another not-a-number).
    template <class T>
    static T Clamp(T val, T min, T max) {
        if (CompareTo(val, min) < 0) return min;
        if (CompareTo(val, max) > 0) return max;
        return val;
    }

    void Start() override;
    void Update() override;
    /// Puts the object back to its start pose.
    void OnDisable() override;

private:
    REFLECT_PRIVATE(GravityCamera);
    template <class T>
    static int CompareTo(const T& a, const T& b) {
        if constexpr (std::is_floating_point_v<T>) {
            if (std::isnan(a)) return std::isnan(b) ? 0 : -1;
            if (std::isnan(b)) return 1;
        }
        return a < b ? -1 : (b < a ? 1 : 0);
    }
    void restorePose();

    platform::Vector3 initialPosition;                 // world position saved at start
    platform::Quaternion initialRotation{0, 0, 0, 0};  // world rotation saved at start; all zero until then
    std::vector<platform::Vector3> filter;             // readings, oldest first
};
