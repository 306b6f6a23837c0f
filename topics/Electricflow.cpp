/*
 * Opens and closes a lamp circuit from one toggle. SwitchLight gives the immediate feedback and,
 * on closing, starts Delay, which lights the lamp and coil once the countdown runs out. Both share
 * isOn: a countdown stops when its loop test finds it false, and opening the switch puts out
 * whatever is already lit.
 */
#include "topics/Electricflow.h"

#include "platform/engine/reflect.h"
#include "topics/ButtonPulse.h"
#include "topics/Emission.h"

using namespace platform;

namespace {
constexpr float kHintScale = 0.07f;
constexpr float kLightDelaySeconds = 6;
}  // namespace

void Electricflow::Start() { StartButtonPulse(hint, {kHintScale, kHintScale, kHintScale}); }

void Electricflow::SwitchLight() {
    isOn = !isOn;
    if (!isOn) {
        if (soundSwitch) soundSwitch->Play();
        if (switchBtn) switchBtn->SetBool("Switch", false);
        if (LighBulb_audio) LighBulb_audio->Stop();
        SetEmission(coil, false);
        SetEmission(Lamp, false);
        if (particleSystem) {
            // Stopping only ends emission, so Clear is needed to remove the particles already out.
            particleSystem->Stop(true, ParticleSystemStopBehavior::StopEmitting);
            particleSystem->Clear(true);
        }
        if (hint) hint->SetActive(true);
        return;
    }
    if (switchBtn) switchBtn->SetBool("Switch", true);
    if (soundSwitch) soundSwitch->Play();
    if (particleSystem) particleSystem->Play(true);
    if (hint) hint->SetActive(false);
    StartCoroutine(Delay());
}

Routine Electricflow::Delay() {
    float timer = kLightDelaySeconds;
    while (isOn) {
        co_await WaitForNextFrame{};
        timer -= Time::deltaTime();
        // The test is strict: with frames of 0.5 s the timer reaches exactly 0 after 12 of them
        // and the lamp lights on the 13th, at 6.5 s.
        if (timer < 0) {
            if (LighBulb_audio) LighBulb_audio->Play();
            SetEmission(coil, true);
            SetEmission(Lamp, true);
            co_return;
        }
    }
}

REFLECT(Electricflow) {
    reflect<Electricflow>("Electricflow")
        .base<Behaviour>()
        .field("coil", &Electricflow::coil)
        .field("hint", &Electricflow::hint)
        .field("Lamp", &Electricflow::Lamp)
        .field("isOn", &Electricflow::isOn, Access::Private)
        .field("particleSystem", &Electricflow::particleSystem)
        .field("switchBtn", &Electricflow::switchBtn)
        .field("soundSwitch", &Electricflow::soundSwitch)
        .field("LighBulb_audio", &Electricflow::LighBulb_audio)
        .op("SwitchLight", &Electricflow::SwitchLight);
}
