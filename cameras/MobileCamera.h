#pragma once
// Fly-camera settings for handheld devices: one finger turns (a double tap held flies forward), two fingers pan
// and zoom, three fingers landing together cycle the camera.
#include <utility>

#include "cameras/CommonCamera.h"

/// Authored data asset; only the run-time latch Moving changes, so every fly camera sharing the asset shares it.
class MobileCamera : public platform::NamedObject {
public:
    CommonCamera Camera;
    float PanSpeed = 1;   // world units of sideways and vertical move per pixel of two-finger movement
    float ZoomSpeed = 1;  // world units of forward move per pixel of change in the fingers' distance

    /// True when exactly three touches began in this frame.
    bool CycleCamera();
    /// This frame's (rotation, translation) for an object with the given world directions, by the number of
    /// touches: one turns and (after a double tap) flies forward, two pan and zoom in pixels per frame, any other
    /// count clears the flight and returns no move.
    std::pair<platform::Quaternion, platform::Vector3> CalculateNextTransform(platform::Vector3 right,
                                                                              platform::Vector3 up,
                                                                              platform::Vector3 forward);

private:
    REFLECT_PRIVATE(MobileCamera);
    bool Moving = false;  // forward-flight latch; not stored with the asset
};
