/*
 * Moves a material's cutoff height up and down around the object's own y position. Awake fetches
 * the material, and Update works out the height from the clock and passes it to SetHeight.
 */
#include "samples/DissolveObject.h"

#include <cmath>

#include "platform/engine/reflect.h"

using namespace platform;

void DissolveObject::Awake() {
    auto* renderer = GetComponent<Renderer>();
    material = renderer ? renderer->material() : nullptr;
    if (!material) Debug::LogError("DissolveObject needs a renderer with a material on its object", this);
}

void DissolveObject::Update() {
    const float t = Time::time();
    // One full swing takes 8 seconds. With objectHeight 2 the height peaks 1 above the object at t
    // = 2.
    const float h = transform()->position().y + std::sin(t * mathf::PI * 0.25f) * (objectHeight * 0.5f);
    SetHeight(h);
}

void DissolveObject::SetHeight(float height) {
    // Awake has already logged a missing material, so later frames skip quietly.
    if (!material) return;
    material->SetFloat("_CutoffHeight", height);
    material->SetFloat("_NoiseStrength", noiseStrength);
}

REFLECT(DissolveObject) {
    reflect<DissolveObject>("DissolveObject")
        .base<Behaviour>()
        .attribute("requireComponent", "Renderer")
        .field("noiseStrength", &DissolveObject::noiseStrength, Access::PrivateStored)
        .field("objectHeight", &DissolveObject::objectHeight, Access::PrivateStored)
        .field("material", &DissolveObject::material, Access::Private);
}
