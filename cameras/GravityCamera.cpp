/*
 * Rebuilds the pose each frame from the one saved at start, so the tilt angles are absolute and
 * don't add up over frames. Update restores that pose, puts one reading into the filter, and turns
 * the object about the target by the averaged yaw, then the pitch. Start has to run first, since
 * it saves the pose and empties the filter.
 */
#include "cameras/GravityCamera.h"

#include "platform/engine/reflect.h"
#include "platform/input/input.h"

using namespace platform;

void GravityCamera::Start() {
    initialPosition = transform()->position();
    initialRotation = transform()->rotation();
    filter.clear();
}

void GravityCamera::Update() {
    restorePose();
    filter.push_back(Input::acceleration());
    // One reading out per frame at most: a smaller window keeps the queue's length.
    if (static_cast<int>(filter.size()) > filterWindowSize) filter.erase(filter.begin());

    // The divisor is the real count, so the mean is right while the window is still filling.
    const float n = static_cast<float>(filter.size());
    float sx = 0, sy = 0;
    for (const Vector3& reading : filter) {
        sx += reading.x;
        sy += reading.y;
    }
    // With the default range of 60, a mean x of 0.5 gives -30 degrees; -1.5 gives 90, cut to 60.
    const float yaw = Clamp(horizontalRange * (-sx / n), -horizontalRange, horizontalRange);
    // The neutral tilt is a mean y of -0.5, which gives pitch 0; a mean of 0 gives the full
    // verticalRange and -1 its negative.
    const float pitch = Clamp(verticalRange * ((sy / n + 0.5f) * 2), -verticalRange, verticalRange);

    // The pivot is read again before the pitch: it moves when the target moves with this object.
    if (!target) return;
    transform()->RotateAround(target->transform()->position() + centerOffset, Vector3::up(), yaw);
    if (!target) return;
    transform()->RotateAround(target->transform()->position() + centerOffset, Vector3::right(), pitch);
}

void GravityCamera::OnDisable() {
    // A real rotation has unit length, so all zeros can't be a saved one.
    if (initialRotation == Quaternion(0, 0, 0, 0)) return;  // no pose saved yet
    restorePose();
}

void GravityCamera::restorePose() {
    transform()->setPosition(initialPosition);
    transform()->setRotation(initialRotation);
}

REFLECT(GravityCamera) {
    reflect<GravityCamera>("GravityCamera")
        .base<Behaviour>()
        .field("target", &GravityCamera::target)
        .field("centerOffset", &GravityCamera::centerOffset)
        .field("horizontalRange", &GravityCamera::horizontalRange)
        .field("verticalRange", &GravityCamera::verticalRange)
        .field("filterWindowSize", &GravityCamera::filterWindowSize)
        .field("initialPosition", &GravityCamera::initialPosition, Access::Private)
        .field("initialRotation", &GravityCamera::initialRotation, Access::Private)
        .field("filter", &GravityCamera::filter, Access::Private);
}
