#include "platform/render/renderer.h"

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

REFLECT(Renderer) {
    reflect<Renderer>("Renderer", "platform.Renderer")
        .base<Behaviour>()
        .field("sharedMaterial", &Renderer::sharedMaterial);
}

REFLECT(MeshRenderer) { reflect<MeshRenderer>("MeshRenderer", "platform.MeshRenderer").base<Renderer>(); }

}  // namespace platform
