#pragma once
// Day and night: a shader float taken from the earth's local y angle.
#include "platform/render/render.h"

class nightCycle : public platform::Behaviour {
private:
    platform::Ref<platform::Renderer> rend;  // the one on this object, found at start

public:
    platform::Ref<platform::Transform> earth;  // its local y angle is read

    void Start() override;
    /// x = y angle × 0.5 ÷ (−180), logged and written to "Vector1_4385052A".
    void Update() override;

    REFLECT_PRIVATE(nightCycle);
};
