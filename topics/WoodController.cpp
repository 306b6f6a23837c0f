/*
 * Raises one animator flag and never lowers it here, so repeated calls leave it true; without an
 * animator, nothing happens.
 */
#include "topics/WoodController.h"

#include "platform/engine/reflect.h"

using namespace platform;

void WoodController::WoodFallingEnd() {
    if (animator) animator->SetBool("without_friction", true);
}

REFLECT(WoodController) {
    reflect<WoodController>("WoodController")
        .base<Behaviour>()
        .field("animator", &WoodController::animator)
        .op("WoodFallingEnd", &WoodController::WoodFallingEnd);
}
