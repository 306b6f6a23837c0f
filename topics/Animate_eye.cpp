/*
 * Steps an animator through a three-press cycle. Animate moves the step on, and Alert, called with
 * the clip's messages, opens and closes the gate that Animate tests and starts or ends the
 * button's pulse. Update reads the same flag to spin the button, so gate, pulse and spin change
 * together.
 */
#include "topics/Animate_eye.h"

#include "platform/engine/reflect.h"
#include "topics/ButtonPulse.h"

using namespace platform;

namespace {
constexpr Vector3 kPulseTarget{0.4f, 0.4f, 0};
constexpr float kRestScale = 0.3054179f;
constexpr float kSpinDegreesPerSecond = 60;
}  // namespace

void Animate_eye::Animate() {
    if (Started) return;
    // Over one cycle "Start" goes true, then false, then stays false while "return" goes true; the
    // two toggles leave reverse at false, so the fourth press acts like the first.
    i = i + 1;
    if (i == 3) {
        if (BetterFly_Animator) BetterFly_Animator->SetBool("return", true);
        Debug::Log("shoud be false now");
        i = 0;
        return;
    }
    reverse = !reverse;
    if (!BetterFly_Animator) return;
    BetterFly_Animator->SetBool("Start", reverse);
    BetterFly_Animator->SetBool("return", false);
}

void Animate_eye::Alert(std::string message) {
    if (message == "Ended") {
        Started = false;
        if (button) StopButtonPulse(button->gameObject(), kRestScale);
    }
    if (message == "Started") {
        Started = true;
        if (button) StartButtonPulse(button->gameObject(), kPulseTarget);
    }
}

void Animate_eye::Update() { SpinButton(button, Started, kSpinDegreesPerSecond); }

REFLECT(Animate_eye) {
    reflect<Animate_eye>("Animate_eye")
        .base<Behaviour>()
        .field("BetterFly_Animator", &Animate_eye::BetterFly_Animator)
        .field("button", &Animate_eye::button)
        .field("reverse", &Animate_eye::reverse, Access::Private)
        .field("Started", &Animate_eye::Started, Access::Private)
        .field("i", &Animate_eye::i, Access::Private)
        .op("Animate", &Animate_eye::Animate)
        .op("Alert", &Animate_eye::Alert);
}
