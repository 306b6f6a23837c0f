/*
 * Checks a driver that raises the animator float "time" by 0.05 per second until it reaches 1. The
 * fixture's controller has only that parameter and one idle state, so the value comes from the
 * driver alone.
 */
#include "topics/transition_slider.h"

#include "support/engine_fixture.h"

using namespace platform;

namespace {

class TransitionSliderTest : public testing_support::EngineTest {
protected:
    GameObject* model = make("Model");
    Animator* animator = model->AddComponent<Animator>();
    transition_slider* driver = nullptr;

    void SetUp() override {
        auto* c = engine.createAsset<AnimatorController>();
        c->addFloat("time");
        c->addState("Idle", engine.createAsset<AnimationClip>("Idle"));
        animator->controller = c;
        driver = model->AddComponent<transition_slider>();
    }
    float time() { return animator->GetFloat("time"); }
};

TEST_F(TransitionSliderTest, TimeRunsFrom0To1In20SecondsAndHolds) {
    step();
    EXPECT_FLOAT_EQ(time(), frameTime * 0.05f);
    // Together with the first frame this makes 10 s, and 10 * 0.05 = 0.5.
    stepSeconds(10 - frameTime);
    EXPECT_NEAR(time(), 0.5f, 1e-4f);
    // 19.9 s gives 0.995, just short of the end; 0.2 s more would give 1.005, which must be held
    // at exactly 1.
    stepSeconds(9.9);
    EXPECT_LT(time(), 1);
    stepSeconds(0.2);
    EXPECT_EQ(time(), 1);
    stepSeconds(5);
    EXPECT_EQ(time(), 1);
}

TEST_F(TransitionSliderTest, DisablingHoldsTheValueAndEnablingContinuesFromIt) {
    frameTime = 0.5f;
    // Ten frames of 0.5 s are 5 s, so 0.25.
    step(10);
    const float held = time();
    EXPECT_NEAR(held, 0.25f, 1e-6f);
    driver->setEnabled(false);
    step(10);
    EXPECT_EQ(time(), held);
    driver->setEnabled(true);
    // Adds one frame's 0.025 only; the 5 s spent disabled are not made up for.
    step();
    EXPECT_EQ(time(), held + 0.5f * 0.05f);
}

}  // namespace
