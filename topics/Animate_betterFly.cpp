/*
 * Toggles a model's animation with each accepted press and lets the clip's events gate further
 * presses and change the material of one object. Alert receives both kinds of text; Update spins
 * the control from the flag that Alert keeps.
 */
#include "topics/Animate_betterFly.h"

#include "platform/engine/reflect.h"
#include "topics/ButtonPulse.h"

using namespace platform;

namespace {
constexpr float kSpinDegreesPerSecond = 60;

// A missing object, or one without a Renderer, is passed over.
void drawWith(GameObject* object, Material* material) {
    if (!object) return;
    if (Renderer* renderer = object->GetComponent<Renderer>()) renderer->setMaterial(material);
}
}  // namespace

void Animate_betterFly::Animate() {
    if (Started) return;
    // Flipped even without an animator; the same bool "Start" carries both directions.
    reverse = !reverse;
    if (BetterFly_Animator) BetterFly_Animator->SetBool("Start", reverse);
}

void Animate_betterFly::Alert(std::string message) {
    if (message == "Ended") Started = false;
    if (message == "Started") Started = true;
    // The material texts leave Started alone, so a clip can swap materials in the middle of a
    // step.
    if (message == "OP") drawWith(Worm, Opaque);
    if (message == "Transparent") drawWith(Worm, Transparent);
}

void Animate_betterFly::Update() { SpinButton(button, Started, kSpinDegreesPerSecond); }

// Content files and animation events use these strings, so a changed name breaks the link to them.
REFLECT(Animate_betterFly) {
    reflect<Animate_betterFly>("Animate_betterFly")
        .base<Behaviour>()
        .field("BetterFly_Animator", &Animate_betterFly::BetterFly_Animator)
        .field("button", &Animate_betterFly::button)
        .field("reverse", &Animate_betterFly::reverse, Access::Private)
        .field("Started", &Animate_betterFly::Started, Access::Private)
        .field("Transparent", &Animate_betterFly::Transparent)
        .field("Opaque", &Animate_betterFly::Opaque)
        .field("Worm", &Animate_betterFly::Worm)
        .op("Animate", &Animate_betterFly::Animate)
        .op("Alert", &Animate_betterFly::Alert);
}
