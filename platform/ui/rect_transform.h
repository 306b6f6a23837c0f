#pragma once
// Rectangle transforms: a transform with a rectangle of a size around a pivot, for interface elements. Made
// with GameObject::CreateWith<RectTransform>(name, scene).
#include "platform/engine/engine.h"

namespace platform {

/// A transform that also spans a rectangle in its own plane (x right, y up), in local units.
class RectTransform : public Transform {  // registered as "RectTransform"
public:
    /// Width and height of the rectangle, in local units (pixels on a screen-overlay canvas).
    Vector2 sizeDelta{100, 100};
    /// The point of the rectangle that sits at the local position: (0, 0) bottom-left, (1, 1) top-right.
    Vector2 pivot{0.5f, 0.5f};

    /// The local position's x and y.
    Vector2 anchoredPosition() const { return {localPosition().x, localPosition().y}; }
    void setAnchoredPosition(Vector2 p) { setLocalPosition({p.x, p.y, localPosition().z}); }
    /// The rectangle's lower-left corner relative to the pivot, in local units.
    Vector2 rectMin() const { return {-pivot.x * sizeDelta.x, -pivot.y * sizeDelta.y}; }
    /// The four corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 (&corners)[4]) const;
};

}  // namespace platform
