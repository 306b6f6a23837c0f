#pragma once
// The volcano: the lava level of the shared volcano material follows a slider, and the smoke plays while the
// slider is low.
#include "platform/render/render.h"
#include "platform/ui/slider.h"

class SVolcane : public platform::Behaviour {
public:
    platform::Ref<platform::Material> VolcanoM;  // the shared material: every renderer using it follows
    platform::Ref<platform::Slider> mainSlider;  // read every frame
    platform::Ref<platform::ParticleSystem> smoke;

    /// Stops the smoke; "Lava" 3.5 (overwritten by the first frame).
    void Start() override;
    /// "Lava" = the slider value; the smoke plays at or below 0.567 (compared in double) and stops above it.
    void Update() override;
};
