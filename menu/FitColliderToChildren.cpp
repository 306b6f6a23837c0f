/*
 * Merges the world boxes of the meshes below an object, converts the result to local space and
 * writes it to a box collider.
 */
#include "menu/FitColliderToChildren.h"

#include "platform/engine/reflect.h"
#include "platform/physics/physics.h"
#include "platform/render/renderer.h"

using namespace platform;

void FitColliderToChildren::Start() { FitCollider(); }

void FitColliderToChildren::FitCollider() {
    std::vector<MeshRenderer*> renderers = GetComponentsInChildren<MeshRenderer>();
    if (renderers.empty()) {
        Debug::LogWarning("No meshes found! Collider not added.");
        return;
    }
    // Seeded with a real mesh box, because a default box would pull its own centre into the
    // result; merging the first one again changes nothing.
    Bounds box = renderers.front()->bounds();
    for (MeshRenderer* r : renderers) box.Encapsulate(r->bounds());

    auto* collider = GetComponent<BoxCollider>();
    // An existing collider is reused, so a repeated call refits it instead of adding a second.
    if (!collider) collider = gameObject()->AddComponent<BoxCollider>();
    // The centre is a point (placement undone); the size a direction (rotation and scale undone, no position).
    const Matrix4x4 toLocal = transform()->worldToLocalMatrix();
    collider->center = toLocal.MultiplyPoint3x4(box.center);
    collider->size = toLocal.MultiplyVector(box.size());
}

REFLECT(FitColliderToChildren) {
    reflect<FitColliderToChildren>("FitColliderToChildren")
        .base<Behaviour>()
        .op("FitCollider", &FitColliderToChildren::FitCollider);
}
