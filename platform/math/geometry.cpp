/*
 * Tests and grows axis-aligned boxes by turning the stored center and half-size into corners and
 * back again.
 */
#include "platform/math/geometry.h"

namespace platform {

bool Bounds::Contains(Vector3 p) const {
    const Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
    const Vector3 lo = min(), hi = max(), olo = o.min(), ohi = o.max();
    return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z && hi.z >= olo.z;
}

void Bounds::Encapsulate(const Bounds& o) { SetMinMax(Vector3::Min(min(), o.min()), Vector3::Max(max(), o.max())); }

void Bounds::SetMinMax(Vector3 lo, Vector3 hi) {
    // Extents must be set first, because center is derived from it: corners 2 and 6 give extents
    // 2, then center 4.
    extents = (hi - lo) * 0.5f;
    center = lo + extents;
}

}  // namespace platform
