#pragma once
// Gives its object a box collider that encloses the meshes of the object and its active descendants, once, at
// start; later changes of the children are not followed.
#include "platform/engine/core.h"

class FitColliderToChildren : public platform::Behaviour {
public:
    /// Fits the collider.
    void Start() override;

private:
    REFLECT_PRIVATE(FitColliderToChildren);
    /// Encloses the world bounds of every mesh renderer at or below this object (inactive objects skipped) and
    /// sets the object's box collider (added when it has none) to that box in local space. Without any mesh
    /// renderer: the warning "No meshes found! Collider not added." and nothing else.
    void FitCollider();
};
