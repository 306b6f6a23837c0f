#pragma once
// Mouse look: turns a camera transform from the mouse axes in every fixed step, in one of three modes.
#include "platform/engine/core.h"

/// Turns `camera` (not necessarily this object). An unset camera turns nothing.
class MouseLook : public platform::Behaviour {
public:
    enum class RotationAxes : int { MouseXAndY = 0, MouseX = 1, MouseY = 2 };

    RotationAxes axes = RotationAxes::MouseXAndY;
    float sensitivityX = 15;  // degrees per unit of "Mouse X"
    float sensitivityY = 15;  // degrees per unit of "Mouse Y"
    float minimumX = -60;
    float maximumX = 60;
    float minimumY = -60;
    float maximumY = 60;

    platform::Ref<platform::Transform> camera;  // the transform that is turned

    /// MouseX: turns about the camera's own up axis without limit. MouseXAndY: only in steps of the frame in
    /// which the left button went down, accumulates and limits yaw and pitch and sets the local Euler angles
    /// (pitch, -yaw, 0). Otherwise (MouseY): accumulates and limits the pitch and sets (-pitch, 0, 0).
    void FixedUpdate() override;

private:
    REFLECT_PRIVATE(MouseLook);
    float rotationY = 0;  // accumulated pitch, degrees; never reset
    float rotationX = 0;  // accumulated yaw, degrees; never reset
};
