/*
 * Applies mouse movement to the camera transform in the way that axes selects. MouseX adds a turn
 * to whatever rotation the transform has. The other modes keep running angles in rotationX and
 * rotationY and overwrite the local rotation from them, so a local turn made elsewhere is lost at
 * their next write.
 */
#include "cameras/MouseLook.h"

#include "platform/engine/reflect.h"
#include "platform/input/input.h"

using namespace platform;

void MouseLook::FixedUpdate() {
    Transform* turned = camera.get();
    if (!turned) return;
    if (axes == RotationAxes::MouseX) {
        turned->Rotate(Vector3(0, Input::GetAxis("Mouse X") * sensitivityX, 0));
    } else if (axes == RotationAxes::MouseXAndY) {
        // The press is an edge of the frame: every fixed step of that frame sees it.
        if (!Input::GetMouseButtonDown(0)) return;
        rotationX += Input::GetAxis("Mouse X") * sensitivityX;
        rotationY += Input::GetAxis("Mouse Y") * sensitivityY;
        // The stored angle itself is limited, so reversing the mouse acts at once with no
        // overshoot to unwind: 55 plus 15 is kept as 60, not 70.
        rotationY = mathf::Clamp(rotationY, minimumY, maximumY);
        rotationX = mathf::Clamp(rotationX, minimumX, maximumX);
        // Both signs are the reverse of those in the single-axis modes.
        turned->setLocalEulerAngles(Vector3(rotationY, -rotationX, 0));
    } else {
        rotationY += Input::GetAxis("Mouse Y") * sensitivityY;
        rotationY = mathf::Clamp(rotationY, minimumY, maximumY);
        // Local yaw and roll are set to 0 as well, so a yaw has to come from a parent transform.
        turned->setLocalEulerAngles(Vector3(-rotationY, 0, 0));
    }
}

REFLECT(MouseLook) {
    reflect<MouseLook>("MouseLook")
        .base<Behaviour>()
        .attribute("componentMenu", "Camera-Control/Mouse Look")
        .field("axes", &MouseLook::axes)
        .field("sensitivityX", &MouseLook::sensitivityX)
        .field("sensitivityY", &MouseLook::sensitivityY)
        .field("minimumX", &MouseLook::minimumX)
        .field("maximumX", &MouseLook::maximumX)
        .field("minimumY", &MouseLook::minimumY)
        .field("maximumY", &MouseLook::maximumY)
        .field("rotationY", &MouseLook::rotationY, Access::Private)
        .field("rotationX", &MouseLook::rotationX, Access::Private)
        .field("camera", &MouseLook::camera);
}
