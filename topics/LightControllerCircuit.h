#pragma once
// A circuit whose two lamps follow the stage notifications of its clip ("On", "Off"); its switch only runs the
// switch animation. A hint pulses towards the switch; each press hides it, and "hintOn" shows it again once
// per lamp change.
#include <string>

#include "platform/animation/animator.h"
#include "platform/render/render.h"

class LightControllerCircuit : public platform::Behaviour {
public:
    platform::Ref<platform::MeshRenderer> Lamp1;
    platform::Ref<platform::MeshRenderer> Lamp2;

private:
    bool isOn = false;

public:
    platform::Ref<platform::GameObject> hint;
    platform::Ref<platform::Animator> switchMetal;  // bool "Switch"

private:
    bool CanShow = false;  // a lamp change arrived since the hint was last shown

public:
    /// "On" / "Off" light / put out both lamps and arm the hint; "hintOn" shows an armed hint and disarms it;
    /// other strings do nothing.
    void Light(std::string lightStatus);
    /// Pulses `hint` towards a scale of 1.3; nothing stops it.
    void Start() override;
    /// Toggles the switch animation and hides the hint; the lamps are left to Light.
    void StartSwitchAnimation();

    REFLECT_PRIVATE(LightControllerCircuit);
};
