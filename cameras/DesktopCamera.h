#pragma once
// Fly-camera settings for desktop computers: mouse look while the right button is held, keys to move.
#include <utility>

#include "cameras/CommonCamera.h"

/// Authored data asset; read-only at run time.
class DesktopCamera : public platform::NamedObject {
public:
    CommonCamera Camera;

    /// True in the frame in which key C goes down.
    bool CycleCamera();
    /// This frame's (rotation, translation) for an object with the given world directions: with the right mouse
    /// button held, a yaw of "Mouse X" x LookSpeed degrees about world up, then a pitch of -"Mouse Y" x LookSpeed
    /// about `right` (not scaled by the frame delta); the last held key of W, S, A, D, E, Q sets the translation,
    /// MoveSpeed units per second. `up` is not read.
    std::pair<platform::Quaternion, platform::Vector3> CalculateNextTransform(platform::Vector3 right,
                                                                              platform::Vector3 up,
                                                                              platform::Vector3 forward);
};
