#include "topics/Metro_Controller.h"

#include "platform/engine/reflect.h"

using namespace platform;

void Metro_Controller::Awake() { animator = GetComponent<Animator>(); }

void Metro_Controller::ExplodView() {
    if (animator) animator->SetBool("explode", !animator->GetBool("explode"));
}

void Metro_Controller::registerType() {
    reflect<Metro_Controller>("Metro_Controller")
        .base<Behaviour>()
        .field("animator", &Metro_Controller::animator, false)
        .op("ExplodView", &Metro_Controller::ExplodView);
}

REFLECT(Metro_Controller) { Metro_Controller::registerType(); }
