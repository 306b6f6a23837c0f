/*
 * Converts an angle to a shader value each frame, using the renderer stored by Start.
 */
#include "topics/nightCycle.h"

#include "platform/engine/reflect.h"
#include "topics/NightShade.h"

using namespace platform;

void nightCycle::Start() { rend = GetComponent<Renderer>(); }

void nightCycle::Update() {
    // An angle of 90 gives 45 / -180 = -0.25.
    if (earth) WriteNightShade(rend, (earth->localEulerAngles().y * 0.5f) / -180.0f);
}

REFLECT(nightCycle) {
    reflect<nightCycle>("nightCycle")
        .base<Behaviour>()
        .field("rend", &nightCycle::rend, Access::Private)
        .field("earth", &nightCycle::earth);
}
