/*
 * Runs an animator step and swaps the rain out and in around it. Start collects the particle
 * systems once; Alert then follows the clip, closing the gate that StartAnimate tests at "Started"
 * and opening it at "Ended".
 */
#include "topics/Cycle.h"

#include "platform/engine/reflect.h"

using namespace platform;

void Cycle::Start() {
    pRain.clear();
    if (!Rain) return;
    for (ParticleSystem* p : Rain->GetComponentsInChildren<ParticleSystem>(false)) pRain.emplace_back(p);
}

void Cycle::StartAnimate() {
    if (started) return;
    if (!Water_Animator) return;
    Water_Animator->SetTrigger("Reset");
    Water_Animator->SetBool("Start", true);
}

void Cycle::Alert(std::string message) {
    if (message == "Ended") {
        started = false;
        if (Rain) Rain->SetActive(true);
        // Walks a copy of the list, so a change to pRain during Play cannot upset the loop; empty
        // entries are skipped.
        for (const Ref<ParticleSystem>& p : std::vector<Ref<ParticleSystem>>(pRain))
            if (p) p->Play(true);
    }
    if (message == "Started") {
        started = true;
        if (Rain) Rain->SetActive(false);
    }
}

REFLECT(Cycle) {
    reflect<Cycle>("Cycle")
        .base<Behaviour>()
        .field("Water_Animator", &Cycle::Water_Animator)
        .field("Rain", &Cycle::Rain)
        .field("pRain", &Cycle::pRain, Access::Private)
        .field("started", &Cycle::started, Access::Private)
        .op("Alert", &Cycle::Alert)
        .op("StartAnimate", &Cycle::StartAnimate);
}
