#pragma once
// Swings a dissolve shader's cutoff height between the object's y - objectHeight / 2 and y + objectHeight / 2,
// with a period of 8 s of scaled time, on the material instance of the object's renderer.
#include "platform/engine/core.h"
#include "platform/render/render.h"

class DissolveObject : public platform::Behaviour {
public:
    void Awake() override;
    void Update() override;

private:
    REFLECT_PRIVATE(DissolveObject);
    /// Sets "_CutoffHeight" to `height`, then "_NoiseStrength" to noiseStrength.
    void SetHeight(float height);

    float noiseStrength = 0.25f;                 // stored: the value written to "_NoiseStrength"
    float objectHeight = 1;                      // stored: the full height of the cutoff's swing
    platform::Ref<platform::Material> material;  // the renderer's own material instance
};
