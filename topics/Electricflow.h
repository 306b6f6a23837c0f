#pragma once
// A circuit with a switch: closing it plays the switch, the current-flow particles and, 6 s later, lights the
// lamp and coil with the bulb sound; opening it puts everything out. A hint pulses towards the switch.
#include "platform/animation/animator.h"
#include "platform/audio/audio.h"
#include "platform/render/render.h"

class Electricflow : public platform::Behaviour {
public:
    platform::Ref<platform::MeshRenderer> coil;
    platform::Ref<platform::GameObject> hint;  // hidden while the circuit is closed
    platform::Ref<platform::MeshRenderer> Lamp;

private:
    bool isOn = false;

public:
    platform::Ref<platform::ParticleSystem> particleSystem;  // current flow
    platform::Ref<platform::Animator> switchBtn;             // bool "Switch"
    platform::Ref<platform::AudioSource> soundSwitch;        // played on every press
    platform::Ref<platform::AudioSource> LighBulb_audio;     // played when the lamp lights

    /// Pulses `hint` towards a scale of 0.07; nothing stops it.
    void Start() override;
    /// Toggles the circuit; every switch-on starts its own 6 s countdown, none is cancelled.
    void SwitchLight();

    REFLECT_PRIVATE(Electricflow);

private:
    /// The countdown: tests the time before the switch, so a switch-off in the last frame still lights.
    platform::Routine Delay();
};
