#pragma once
// The moon's light turns about z with a slider: a value of 30 is one full turn.
#include "platform/ui/slider.h"

class MoonPhases : public platform::Behaviour {
public:
    platform::Ref<platform::Slider> slider;

    /// Listens to the slider's value changes for the component's whole life; sets no rotation itself.
    void Start() override;

private:
    /// World rotation = Euler (90, 0, value × 100 ÷ 30 ÷ 100 × 360), each step in single precision.
    void UpdateLightMoon(float value);
};
