/*
 * Converts an angle to a shader value each frame, using the renderer stored by Start.
 */
#include "topics/nightCycle_va.h"

#include "platform/engine/reflect.h"
#include "topics/NightShade.h"

using namespace platform;

void nightCycle_va::Start() { rend = GetComponent<Renderer>(); }

void nightCycle_va::Update() {
    // The divisor is positive here, so 90 gives 45 / 180 = 0.25.
    if (earth) WriteNightShade(rend, (earth->localEulerAngles().z * 0.5f) / 180.0f);
}

REFLECT(nightCycle_va) {
    reflect<nightCycle_va>("nightCycle_va")
        .base<Behaviour>()
        .field("rend", &nightCycle_va::rend, Access::Private)
        .field("earth", &nightCycle_va::earth);
}
