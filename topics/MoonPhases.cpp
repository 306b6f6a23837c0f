#include "topics/MoonPhases.h"

#include "platform/engine/reflect.h"

using namespace platform;

void MoonPhases::Start() {
    if (slider) slider->onValueChanged.AddListener<&MoonPhases::UpdateLightMoon>(this);
}

void MoonPhases::UpdateLightMoon(float value) {
    // The order of the steps is kept: a value of 1 gives 11.999999, not 12.
    float z = value * 100.0f;
    z = z / 30.0f;
    z = z / 100.0f;
    z = z * 360.0f;
    transform()->setRotation(Quaternion::Euler(90, 0, z));
}

REFLECT(MoonPhases) { reflect<MoonPhases>("MoonPhases").base<Behaviour>().field("slider", &MoonPhases::slider); }
