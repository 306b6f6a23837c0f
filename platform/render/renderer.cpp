#include "platform/render/renderer.h"

#include <cmath>

#include "platform/engine/reflect.h"

namespace platform {

Material* Renderer::material() {
    Material* shared = sharedMaterial.get();
    if (instance_ && instance_ == sharedMaterial) return instance_.get();
    if (!shared) return nullptr;
    auto* copy = Engine::current().createAsset<Material>(shared->name() + " (Instance)");
    copy->CopyPropertiesFromMaterial(*shared);
    instance_ = copy;
    sharedMaterial = copy;  // the renderer's own copy is what it draws with and shares from now on
    return copy;
}

void Renderer::setMaterial(Material* material) {
    instance_ = material;
    sharedMaterial = material;
}

Material* Renderer::drawnMaterial() const { return sharedMaterial.get(); }

Bounds Renderer::bounds() const {
    const Matrix4x4 m = transform()->localToWorldMatrix();
    const MeshFilter* filter = GetComponent<MeshFilter>();
    const Mesh* mesh = filter ? filter->sharedMesh.get() : nullptr;
    if (!mesh || mesh->vertices.empty()) return Bounds(m.GetPosition(), Vector3::zero());
    // The eight corners of the mesh's box, carried into the world: a world axis gets the absolute sum.
    const Bounds local = mesh->bounds();
    Bounds world;
    world.center = m.MultiplyPoint3x4(local.center);
    for (int axis = 0; axis < 3; ++axis) {
        Vector3 along;
        along[axis] = local.extents[axis];
        const Vector3 w = m.MultiplyVector(along);
        world.extents += Vector3(std::abs(w.x), std::abs(w.y), std::abs(w.z));
    }
    return world;
}

REFLECT(Renderer) {
    reflect<Renderer>("Renderer", "platform.Renderer")
        .base<Behaviour>()
        .field("sharedMaterial", &Renderer::sharedMaterial);
}

REFLECT(MeshRenderer) { reflect<MeshRenderer>("MeshRenderer", "platform.MeshRenderer").base<Renderer>(); }

}  // namespace platform
