#pragma once
// Lamps that share one material, a hint object and a switch state machine with the bool "Switch", as the
// circuit topics' content builds them; and the check of the hint pulse.
#include <gtest/gtest.h>

#include "platform/animation/animator.h"
#include "platform/render/render.h"
#include "platform/tween/tween.h"
#include "support/engine_fixture.h"

namespace testing_support {

class CircuitTest : public EngineTest {
protected:
    platform::Material* lampMaterial = engine.createAsset<platform::Material>("Lamp");
    platform::GameObject* hint = make("Hint");
    platform::Animator* switchAnimator = make("Switch")->AddComponent<platform::Animator>();

    void SetUp() override {
        auto* c = engine.createAsset<platform::AnimatorController>();
        c->addBool("Switch");
        auto* idle = engine.createAsset<platform::AnimationClip>("Idle");
        idle->loop = true;
        c->addState("Idle", idle);
        switchAnimator->controller = c;
        hint->transform()->setLocalScale({0.05f, 0.05f, 0.05f});
    }

    platform::MeshRenderer* lamp(std::string name) {
        auto* r = make(std::move(name))->AddComponent<platform::MeshRenderer>();
        r->sharedMaterial = lampMaterial;
        return r;
    }
    /// The lamp draws with a material instance of its own, and that glows.
    bool lit(platform::MeshRenderer* r) const {
        return r->drawnMaterial() != lampMaterial && r->drawnMaterial()->IsKeywordEnabled("_EMISSION");
    }

    /// From the first frame the hint swings from its scale towards `target` and back, 0.5 s per leg.
    void expectHintPulse(float target) {
        frameTime = 0.05f;
        step();  // Start: the pulse advances in this frame already
        EXPECT_TRUE(platform::Tween::IsTweening(hint));
        step(9);
        EXPECT_NEAR(hint->transform()->localScale().y, target, 1e-4f);
        step(10);
        EXPECT_NEAR(hint->transform()->localScale().z, 0.05f, 1e-4f);
    }
};

}  // namespace testing_support
