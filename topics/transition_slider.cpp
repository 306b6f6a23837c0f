/*
 * Feeds an animator a rising float: Awake finds the animator, and each Update advances the value
 * and writes it, even after it reaches 1.
 */
#include "topics/transition_slider.h"

#include "platform/engine/reflect.h"

using namespace platform;

namespace {
constexpr float kRate = 0.05f;  // per second of frame time
}  // namespace

void transition_slider::Awake() { animator = GetComponent<Animator>(); }

void transition_slider::Update() {
    // A 0.02 s frame adds 0.001; the clamp stops the last step from passing 1.
    value = mathf::Clamp(value + Time::deltaTime() * kRate, 0, 1);
    if (animator) animator->SetFloat("time", value);
}

REFLECT(transition_slider) {
    reflect<transition_slider>("transition_slider")
        .base<Behaviour>()
        .field("animator", &transition_slider::animator, Access::Private)
        .field("value", &transition_slider::value, Access::Private);
}
