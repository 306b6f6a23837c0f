#include "topics/SVolcane.h"

#include "platform/engine/reflect.h"

using namespace platform;

namespace {
constexpr float kStartLava = 3.5f;
constexpr double kSmokeThreshold = 0.567;
}  // namespace

void SVolcane::Start() {
    if (smoke) smoke->Stop(true, ParticleSystemStopBehavior::StopEmitting);
    if (VolcanoM) VolcanoM->SetFloat("Lava", kStartLava);
}

void SVolcane::Update() {
    if (!mainSlider) return;
    const float value = mainSlider->value();
    if (VolcanoM) VolcanoM->SetFloat("Lava", value);
    if (!smoke) return;
    // Play and Stop leave a system already playing or stopped as it is, so calling one every frame is safe.
    if (static_cast<double>(value) <= kSmokeThreshold)
        smoke->Play(true);
    else
        smoke->Stop(true, ParticleSystemStopBehavior::StopEmitting);
}

REFLECT(SVolcane) {
    reflect<SVolcane>("SVolcane")
        .base<Behaviour>()
        .field("VolcanoM", &SVolcane::VolcanoM)
        .field("mainSlider", &SVolcane::mainSlider)
        .field("smoke", &SVolcane::smoke);
}
