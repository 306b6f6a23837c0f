/*
 * Turns presses into animator bools and shows on the control whether a step is playing. Animate
 * changes the bools, the clip's events report back through Alert, and Update reads the resulting
 * flag in each frame to spin the image.
 */
#include "topics/Animate_Cardio.h"

#include "platform/engine/reflect.h"
#include "topics/ButtonPulse.h"

using namespace platform;

namespace {
constexpr float kSpinDegreesPerSecond = 30;
}  // namespace

void Animate_Cardio::Animate() {
    if (Started) return;
    // Presses one to four give "Start" true, then "Reverse" true, false, true. "Start" is set once
    // and not cleared here.
    if (FirsTime) {
        if (Cardio_Animator) Cardio_Animator->SetBool("Start", true);
        FirsTime = false;
    } else {
        reverse = !reverse;
        if (Cardio_Animator) Cardio_Animator->SetBool("Reverse", reverse);
    }
}

void Animate_Cardio::Alert(std::string message) {
    if (message == "Ended") {
        // The sprite needs an image but the flag does not, so the gate also works without a
        // control.
        if (button) button->sprite = normal;
        Started = false;
    }
    if (message == "Started") {
        if (button) button->sprite = playing;
        Started = true;
    }
}

// Called with the flag down too, because that call sets the image upright again.
void Animate_Cardio::Update() { SpinButton(button, Started, kSpinDegreesPerSecond); }

REFLECT(Animate_Cardio) {
    reflect<Animate_Cardio>("Animate_Cardio")
        .base<Behaviour>()
        .field("Cardio_Animator", &Animate_Cardio::Cardio_Animator)
        .field("button", &Animate_Cardio::button)
        .field("normal", &Animate_Cardio::normal)
        .field("playing", &Animate_Cardio::playing)
        .field("reverse", &Animate_Cardio::reverse, Access::Private)
        .field("FirsTime", &Animate_Cardio::FirsTime, Access::Private)
        .field("Started", &Animate_Cardio::Started, Access::Private)
        .op("Animate", &Animate_Cardio::Animate)
        .op("Alert", &Animate_Cardio::Alert);
}
