#pragma once
// Day and night of the moon system: a shader vector taken from the earth's local z angle.
#include "platform/render/render.h"

class MoonSystem : public platform::Behaviour {
private:
    platform::Ref<platform::Renderer> rend;  // the one on this object, found at start

public:
    platform::Ref<platform::Transform> earth;  // its local z angle is read

    void Start() override;
    /// a = z angle × 0.5 ÷ 180, logged; "Vector3_BB28AB1D" = (a, 0, −1, 0) when 0.99 < a < 1, else (−1, 0, a, 0).
    void Update() override;

    REFLECT_PRIVATE(MoonSystem);
};
