#pragma once
// When the primary mouse button is released, places a copy of bulletHole where the ray from the main camera
// through the pointer hits a collider within shootDistance. Copies are never removed.
#include "platform/engine/core.h"

class Shoot : public platform::Behaviour {
public:
    /// The mark copied into the scene on each hit.
    platform::Ref<platform::GameObject> bulletHole;
    /// The ray's maximum length.
    float shootDistance = 0;

    void Update() override;
};
