/*
 * Turns the current touches into a rotation and a translation, with the finger count choosing the
 * gesture. The latch Moving is the one state carried between calls: a double tap sets it, a second
 * finger leaves it as it is, and any count other than one or two clears it. CalculateNextTransform
 * therefore has to run every frame for the latch to follow the fingers.
 */
#include "cameras/MobileCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/reflect.h"
#include "platform/input/input.h"

using namespace platform;

namespace {

// +1 for a >= 0 (zero counts as positive), else -1.
int sgn(float a) { return a >= 0 ? 1 : -1; }
// The sign of s, 0 for 0.
int sign(int s) { return s > 0 ? 1 : (s < 0 ? -1 : 0); }

}  // namespace

bool MobileCamera::CycleCamera() {
    // Fingers already down don't count, so three that land in different frames don't cycle.
    const auto& touches = Input::touches();
    return std::count_if(touches.begin(), touches.end(), [](const Touch& t) { return t.phase == TouchPhase::Began; }) ==
           3;
}

std::pair<Quaternion, Vector3> MobileCamera::CalculateNextTransform(Vector3 right, Vector3 up, Vector3 forward) {
    const int count = Input::touchCount();
    if (count == 1) {
        const Touch t = Input::GetTouch(0);
        const Quaternion rotation = Quaternion::AngleAxis(t.deltaPosition.x * Camera.LookSpeed, Vector3::up()) *
                                    Quaternion::AngleAxis(Camera.LookSpeed * -t.deltaPosition.y, right);
        // Once set, the latch is not tested against tapCount again, so the flight outlasts the
        // frame that reported the double tap.
        if (!Moving) Moving = t.tapCount == 2;
        const Vector3 translation = Moving ? forward * Camera.MoveSpeed * Time::deltaTime() : Vector3::zero();
        return {rotation, translation};
    }
    if (count == 2) {
        const Touch t0 = Input::GetTouch(0);
        const Touch t1 = Input::GetTouch(1);
        // The signs add up to 2, 0 or -2: fingers moving in opposite directions give 0, which
        // keeps a pinch from panning.
        const int sx = sign(sgn(t0.deltaPosition.x) + sgn(t1.deltaPosition.x));
        const int sy = sign(sgn(t0.deltaPosition.y) + sgn(t1.deltaPosition.y));
        // The smaller movement counts, so a resting finger stops the pan: 4 and 6 pixels give 4, 0
        // and 6 give 0.
        const float h = static_cast<float>(sx) * std::min(std::fabs(t0.deltaPosition.x), std::fabs(t1.deltaPosition.x));
        const float v = static_cast<float>(sy) * std::min(std::fabs(t0.deltaPosition.y), std::fabs(t1.deltaPosition.y));
        // Taking each delta off its position gives the distance before this frame's movement.
        // Fingers spreading from 100 to 120 pixels make prev - cur -20, a forward move of 20 x
        // ZoomSpeed.
        const float prev = Vector2::Distance(t0.position - t0.deltaPosition, t1.position - t1.deltaPosition);
        const float cur = Vector2::Distance(t0.position, t1.position);
        const Vector3 translation = PanSpeed * (right * h + up * v) - forward * (prev - cur) * ZoomSpeed;
        return {Quaternion::identity(), translation};
    }
    Moving = false;
    return {Quaternion::identity(), Vector3::zero()};
}

REFLECT(MobileCamera) {
    reflect<MobileCamera>("MobileCamera")
        .base<Object>()
        .attribute("menuName", "Cameras/Mobile Camera")
        .attribute("fileName", "Mobile Camera")
        .attribute("order", "1")
        .field("Camera", &MobileCamera::Camera)
        .field("PanSpeed", &MobileCamera::PanSpeed)
        .field("ZoomSpeed", &MobileCamera::ZoomSpeed)
        .field("Moving", &MobileCamera::Moving, Access::Private)
        .op("CycleCamera", &MobileCamera::CycleCamera);
}
