#include "topics/nightCycle.h"

#include "platform/engine/reflect.h"
#include "topics/NightShade.h"

using namespace platform;

void nightCycle::Start() { rend = GetComponent<Renderer>(); }

void nightCycle::Update() {
    if (earth) WriteNightShade(rend, (earth->localEulerAngles().y * 0.5f) / -180.0f);
}

void nightCycle::registerType() {
    reflect<nightCycle>("nightCycle")
        .base<Behaviour>()
        .field("rend", &nightCycle::rend, false)
        .field("earth", &nightCycle::earth);
}

REFLECT(nightCycle) { nightCycle::registerType(); }
