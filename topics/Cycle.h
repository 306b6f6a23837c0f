#pragma once
// The water cycle: rain shown between steps, its particle systems played again at each step's end.
#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/render/particle_system.h"

class Cycle : public platform::Behaviour {
public:
    platform::Ref<platform::Animator> Water_Animator;
    platform::Ref<platform::GameObject> Rain;

private:
    std::vector<platform::Ref<platform::ParticleSystem>> pRain;  // those active under Rain at start
    bool started = false;

public:
    /// "Ended": shows Rain and plays its particle systems; "Started": hides Rain.
    void Alert(std::string message);
    /// Gated on `started`: fires "Reset", then sets "Start".
    void StartAnimate();
    /// Keeps the particle systems on Rain and its descendants that are active now.
    void Start() override;

    REFLECT_PRIVATE(Cycle);
};
