/*
 * Finds a rectangle's corners around its pivot, carries them into world space, and registers the
 * type with its size and pivot as stored fields.
 */
#include "platform/ui/rect_transform.h"

#include "platform/engine/reflect.h"

namespace platform {

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
    const Vector2 lo = rectMin();
    // A sizeDelta of (100, 100) with pivot (0.5, 0.5) gives lo (-50, -50) and hi (50, 50).
    const Vector2 hi{lo.x + sizeDelta.x, lo.y + sizeDelta.y};
    const Matrix4x4 m = localToWorldMatrix();
    corners[0] = m.MultiplyPoint3x4({lo.x, lo.y, 0});
    corners[1] = m.MultiplyPoint3x4({lo.x, hi.y, 0});
    corners[2] = m.MultiplyPoint3x4({hi.x, hi.y, 0});
    corners[3] = m.MultiplyPoint3x4({hi.x, lo.y, 0});
}

REFLECT(RectTransform) {
    reflect<RectTransform>("RectTransform", "platform.RectTransform")
        .base<Transform>()
        .field("sizeDelta", &RectTransform::sizeDelta)
        .field("pivot", &RectTransform::pivot);
}

}  // namespace platform
