/*
 * Turns the mouse and keyboard state of the current frame into a rotation and a translation.
 * Nothing is kept between calls: the result depends on the input, the frame delta, the asset's
 * speeds and the directions passed in. The caller has to apply the pair, as no transform is
 * touched here.
 */
#include "cameras/DesktopCamera.h"

#include "platform/engine/reflect.h"
#include "platform/input/input.h"

using namespace platform;

bool DesktopCamera::CycleCamera() { return Input::GetKeyDown("c"); }

std::pair<Quaternion, Vector3> DesktopCamera::CalculateNextTransform(Vector3 right, Vector3 up, Vector3 forward) {
    (void)up;
    Quaternion rotation = Quaternion::identity();
    Vector3 translation = Vector3::zero();
    if (Input::GetMouseButton(1)) {
        const float mx = Input::GetAxis("Mouse X");
        const float my = Input::GetAxis("Mouse Y");
        // With LookSpeed 2, axis values of 3 and 1 give a yaw of 6 degrees and a pitch of -2.
        rotation = Quaternion::AngleAxis(mx * Camera.LookSpeed, Vector3::up()) *
                   Quaternion::AngleAxis(Camera.LookSpeed * -my, right);
    }
    // Each held key replaces the move: the last one in this order wins.
    const float dt = Time::deltaTime();
    if (Input::GetKey("w")) translation = forward * Camera.MoveSpeed * dt;
    if (Input::GetKey("s")) translation = -forward * Camera.MoveSpeed * dt;
    if (Input::GetKey("a")) translation = -right * Camera.MoveSpeed * dt;
    if (Input::GetKey("d")) translation = right * Camera.MoveSpeed * dt;
    // E and Q follow world up, so a pitched camera still rises and sinks vertically, while W and S
    // follow its view.
    if (Input::GetKey("e")) translation = Vector3::up() * Camera.MoveSpeed * dt;
    if (Input::GetKey("q")) translation = -Vector3::up() * Camera.MoveSpeed * dt;
    return {rotation, translation};
}

REFLECT(DesktopCamera) {
    reflect<DesktopCamera>("DesktopCamera")
        .base<Object>()
        .attribute("menuName", "Cameras/Desktop Camera")
        .attribute("fileName", "Desktop Camera")
        .attribute("order", "1")
        .field("Camera", &DesktopCamera::Camera)
        .op("CycleCamera", &DesktopCamera::CycleCamera);
}
