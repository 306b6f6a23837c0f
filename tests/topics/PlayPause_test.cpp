/*
 * Checks a button that alternately runs and holds an animator by setting its speed to 1 or 0.
 * `started` remembers which comes next, and the clip's "Ended" event resets it, so that the press
 * after a finished run starts another.
 */
#include "topics/PlayPause.h"

#include "step_machine.h"
#include "support/engine_fixture.h"

using namespace platform;
using testing_support::fieldOf;

namespace {

class PlayPauseTest : public testing_support::EngineTest {
protected:
    GameObject* model = make("Flower");
    Animator* animator = model->AddComponent<Animator>();
    PlayPause* control = model->AddComponent<PlayPause>();
    void SetUp() override {
        animator->controller = testing_support::stepController(engine);
        control->PauseAnimator = animator;
    }
};

TEST_F(PlayPauseTest, PressesRunAndHoldInTurnAndEachSetsStart) {
    const float speeds[] = {1, 0, 1, 0};
    for (float expected : speeds) {
        // Cleared before each press, so a true afterwards was set by that press, including the
        // ones that hold.
        animator->SetBool("Start", false);
        control->StartAnimate();
        EXPECT_EQ(animator->speed(), expected);
        EXPECT_TRUE(animator->GetBool("Start"));
        EXPECT_EQ(fieldOf(control, "started"), expected == 1);
    }
}

TEST_F(PlayPauseTest, EndedMakesTheNextPressRunAndSwitchesTheStateMachineOn) {
    control->StartAnimate();  // runs
    animator->setEnabled(false);
    callByName(control, "Ended");
    EXPECT_TRUE(animator->enabled());
    EXPECT_EQ(fieldOf(control, "started"), false);
    // `started` is false and the speed 0, so the press must set 1. Had "Ended" left the flag true,
    // the press would hold and the speed would stay 0.
    animator->setSpeed(0);
    control->StartAnimate();
    EXPECT_EQ(animator->speed(), 1) << "after Ended the next press runs, not holds";
}

TEST_F(PlayPauseTest, AHeldStateMachineSendsNothingUntilTheNextPress) {
    control->StartAnimate();
    step();                   // the step starts and sends "Started"
    control->StartAnimate();  // hold
    float held = animator->stateTime();
    // Two seconds pass without the state's time moving, so no later event of the clip can be
    // reached.
    stepSeconds(2);
    EXPECT_EQ(animator->stateTime(), held);
    EXPECT_EQ(animator->currentStateName(), "Step");
}

}  // namespace
