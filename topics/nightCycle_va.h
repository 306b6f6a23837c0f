#pragma once
// Day and night: a shader float taken from the earth's local z angle.
#include "platform/render/render.h"

class nightCycle_va : public platform::Behaviour {
private:
    platform::Ref<platform::Renderer> rend;  // the one on this object, found at start

public:
    platform::Ref<platform::Transform> earth;  // its local z angle is read

    void Start() override;
    /// x = z angle × 0.5 ÷ 180, logged and written to "Vector1_4385052A".
    void Update() override;

    REFLECT_PRIVATE(nightCycle_va);
};
