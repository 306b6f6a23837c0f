/*
 * Lights two lamps from clip messages and runs a switch animation, as two separate paths that meet
 * only at the hint. Light sets the lamps and, through CanShow, decides whether the hint may
 * reappear; StartSwitchAnimation hides the hint and leaves CanShow as it was.
 */
#include "topics/LightControllerCircuit.h"

#include "platform/engine/reflect.h"
#include "topics/ButtonPulse.h"
#include "topics/Emission.h"

using namespace platform;

namespace {
constexpr float kHintScale = 1.3f;
}  // namespace

void LightControllerCircuit::Light(std::string lightStatus) {
    if (lightStatus == "On") {
        SetEmission(Lamp1, true);
        SetEmission(Lamp2, true);
        CanShow = true;
    } else if (lightStatus == "Off") {
        SetEmission(Lamp1, false);
        SetEmission(Lamp2, false);
        CanShow = true;
    }
    // CanShow starts false, so a "hintOn" before the first lamp change does nothing. For "On",
    // "hintOn", "hintOn" the first request shows the hint and the second is ignored, so a hint
    // shown and then hidden by a press stays hidden until the lamps are set again.
    if (lightStatus == "hintOn" && CanShow) {
        if (hint) hint->SetActive(true);
        CanShow = false;
    }
}

void LightControllerCircuit::Start() { StartButtonPulse(hint, {kHintScale, kHintScale, kHintScale}); }

void LightControllerCircuit::StartSwitchAnimation() {
    isOn = !isOn;
    if (!isOn) {
        if (hint) hint->SetActive(false);
        if (switchMetal) switchMetal->SetBool("Switch", false);
    } else {
        if (switchMetal) switchMetal->SetBool("Switch", true);
        if (hint) hint->SetActive(false);
    }
}

REFLECT(LightControllerCircuit) {
    reflect<LightControllerCircuit>("LightControllerCircuit")
        .base<Behaviour>()
        .field("Lamp1", &LightControllerCircuit::Lamp1)
        .field("Lamp2", &LightControllerCircuit::Lamp2)
        .field("isOn", &LightControllerCircuit::isOn, Access::Private)
        .field("hint", &LightControllerCircuit::hint)
        .field("switchMetal", &LightControllerCircuit::switchMetal)
        .field("CanShow", &LightControllerCircuit::CanShow, Access::Private)
        .op("Light", &LightControllerCircuit::Light)
        .op("StartSwitchAnimation", &LightControllerCircuit::StartSwitchAnimation);
}
