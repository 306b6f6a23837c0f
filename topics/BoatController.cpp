/*
 * Drives one animator bool from two controls and unlocks a button at a clip moment. The animator
 * is looked up once in Awake, and a missing one makes both controls do nothing.
 */
#include "topics/BoatController.h"

#include "platform/engine/reflect.h"

using namespace platform;

void BoatController::Awake() { animator = GetComponent<Animator>(); }

void BoatController::withFriction() {
    if (animator) animator->SetBool("friction", true);
}

// Only ever unlocks: this class has no step that makes the button non-interactable again.
void BoatController::AnimationWithFrictionEnd() {
    if (without_friction) without_friction->setInteractable(true);
}

void BoatController::withoutFriction() {
    if (animator) animator->SetBool("friction", false);
}

REFLECT(BoatController) {
    reflect<BoatController>("BoatController")
        .base<Behaviour>()
        .field("animator", &BoatController::animator, Access::Private)
        .field("without_friction", &BoatController::without_friction)
        .op("withFriction", &BoatController::withFriction)
        .op("AnimationWithFrictionEnd", &BoatController::AnimationWithFrictionEnd)
        .op("withoutFriction", &BoatController::withoutFriction);
}
