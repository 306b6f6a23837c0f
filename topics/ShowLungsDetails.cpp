#include "topics/ShowLungsDetails.h"

#include "platform/engine/reflect.h"

using namespace platform;

namespace {
constexpr float kHeldAlpha = 0.5f;
constexpr float kFadeStep = 0.01f;  // added to the frame delta: the fade's length depends on the frame rate
}  // namespace

void ShowLungsDetails::Awake() { meshRenderer = lungs ? lungs->GetComponent<MeshRenderer>() : nullptr; }

void ShowLungsDetails::Update() {
    if (isDown) {
        if (alpha == kHeldAlpha) return;
        alpha = 1 - 0.5f * mathf::Clamp(Interpolation_time, 0, 1);
    } else {
        if (alpha == 1) return;
        alpha = 0.5f + 0.5f * mathf::Clamp(Interpolation_time, 0, 1);
    }
    Material* material = meshRenderer ? meshRenderer->material() : nullptr;
    if (material) material->SetColor("_Color", Color(1, 1, 1, alpha));
    Interpolation_time = Interpolation_time + (Time::deltaTime() + kFadeStep);
}

// Setting alpha to 0 only defeats the end test, so that the next frame starts the new fade from its first value.
void ShowLungsDetails::HandleVirtualButtonPressed() {
    Interpolation_time = 0;
    alpha = 0;
    isDown = true;
}

void ShowLungsDetails::HandleVirtualButtonReleased() {
    isDown = false;
    Interpolation_time = 0;
    alpha = 0;
}

REFLECT(ShowLungsDetails) {
    reflect<ShowLungsDetails>("ShowLungsDetails")
        .base<Behaviour>()
        .field("lungs", &ShowLungsDetails::lungs)
        .field("meshRenderer", &ShowLungsDetails::meshRenderer, Access::Private)
        .field("Interpolation_time", &ShowLungsDetails::Interpolation_time, Access::Private)
        .field("alpha", &ShowLungsDetails::alpha, Access::Private)
        .field("isDown", &ShowLungsDetails::isDown)
        .op("HandleVirtualButtonPressed", &ShowLungsDetails::HandleVirtualButtonPressed)
        .op("HandleVirtualButtonReleased", &ShowLungsDetails::HandleVirtualButtonReleased);
}
