/*
 * Starts an animation on request and pulses a button between two messages. StartAnimate leaves the
 * pulse alone; only Alert begins or ends it.
 */
#include "topics/stomachPLay.h"

#include "platform/engine/reflect.h"
#include "topics/ButtonPulse.h"

using namespace platform;

namespace {
constexpr Vector3 kPulseTarget{0.4f, 0.4f, 0};
constexpr float kRestScale = 0.3054179f;
}  // namespace

void stomachPLay::Alert(std::string message) {
    // Both branches need a button, and one message matches at most one of them; other text changes
    // nothing.
    if (message == "Ended" && button) StopButtonPulse(button->gameObject(), kRestScale);
    if (message == "Started" && button) StartButtonPulse(button->gameObject(), kPulseTarget);
}

void stomachPLay::StartAnimate() {
    if (Stomach_Animator) Stomach_Animator->SetBool("Start", true);
}

REFLECT(stomachPLay) {
    reflect<stomachPLay>("stomachPLay")
        .base<Behaviour>()
        .field("Stomach_Animator", &stomachPLay::Stomach_Animator)
        .field("button", &stomachPLay::button)
        .op("Alert", &stomachPLay::Alert)
        .op("StartAnimate", &stomachPLay::StartAnimate);
}
