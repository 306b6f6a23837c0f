/*
 * Flips one animator bool per call and keeps no copy of its own, so a change made to "explode"
 * elsewhere is respected by the next press.
 */
#include "topics/Metro_Controller.h"

#include "platform/engine/reflect.h"

using namespace platform;

void Metro_Controller::Awake() { animator = GetComponent<Animator>(); }

void Metro_Controller::ExplodView() {
    if (animator) animator->SetBool("explode", !animator->GetBool("explode"));
}

REFLECT(Metro_Controller) {
    reflect<Metro_Controller>("Metro_Controller")
        .base<Behaviour>()
        .field("animator", &Metro_Controller::animator, Access::Private)
        .op("ExplodView", &Metro_Controller::ExplodView);
}
