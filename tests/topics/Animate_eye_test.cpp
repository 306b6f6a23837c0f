/*
 * Tests a control whose accepted presses walk through a cycle of three settings of the animator's
 * "Start" and "return", with the position kept in the field i. "Started" shuts the gate and sets
 * the button pulsing and spinning; "Ended" opens it, stops both and restores scale and rotation.
 * Some tests let the clip send these notifications, others call Alert directly.
 */
#include "topics/Animate_eye.h"

#include "controller_fixture.h"

using namespace platform;
using testing_support::fieldOf;

namespace {

class AnimateEyeTest : public testing_support::ControllerTest {
protected:
    Animate_eye* eye = model->AddComponent<Animate_eye>();
    void SetUp() override {
        ControllerTest::SetUp();
        eye->BetterFly_Animator = animator;
        eye->button = button;
        button->transform()->setLocalScale({0.3054179f, 0.3054179f, 0.3054179f});
    }
};

TEST_F(AnimateEyeTest, AcceptedPressesCycleThroughThreeSteps) {
    struct Press {
        bool start;
        bool ret;
        bool logs;
    };
    // The third press wraps i to 0, so the fourth must look like the first: "Start" true and
    // "return" false again. Two rounds are run to prove the wrap.
    const Press cycle[] = {{true, false, false}, {false, false, false}, {false, true, true}};
    for (int round = 0; round < 2; ++round) {
        for (const Press& expected : cycle) {
            // Only the third press logs, and its entry would otherwise still be there when the
            // next round is compared.
            clearLog();
            eye->Animate();
            EXPECT_EQ(animator->GetBool("Start"), expected.start);
            EXPECT_EQ(animator->GetBool("return"), expected.ret);
            EXPECT_EQ(logTexts(),
                      expected.logs ? std::vector<std::string>{"shoud be false now"} : std::vector<std::string>{});
        }
    }
    EXPECT_EQ(fieldOf(eye, "i"), 0);
}

TEST_F(AnimateEyeTest, IgnoredPressesAreNotCounted) {
    eye->Animate();  // 1
    eye->Alert("Started");
    eye->Animate();
    eye->Animate();
    EXPECT_EQ(fieldOf(eye, "i"), 1);
    EXPECT_TRUE(animator->GetBool("Start"));
    eye->Alert("Ended");
    // The second press of the cycle, as the two gated ones left i at 1. Had they counted, this
    // would be the fourth and would set "Start" to true.
    eye->Animate();  // 2
    EXPECT_FALSE(animator->GetBool("Start"));
    EXPECT_FALSE(animator->GetBool("return"));
}

TEST_F(AnimateEyeTest, AStepDrivenByItsClipPulsesTheControlAndRestsItAtTheEnd) {
    eye->Animate();
    EXPECT_TRUE(animator->GetBool("Start"));
    step();  // the transition starts the step; its clip sends "Started"
    EXPECT_EQ(animator->currentStateName(), "Step");
    EXPECT_EQ(fieldOf(eye, "Started"), true);
    EXPECT_TRUE(Tween::IsTweening(button->gameObject()));

    eye->Animate();  // gated
    EXPECT_TRUE(animator->GetBool("Start"));
    EXPECT_EQ(fieldOf(eye, "i"), 1);

    step(30);  // one leg of the pulse: at (0.4, 0.4, 0)
    EXPECT_NEAR(button->transform()->localScale().x, 0.4f, 0.002f);
    EXPECT_NEAR(button->transform()->localScale().z, 0, 0.002f);
    EXPECT_NE(button->transform()->rotation(), Quaternion::identity()) << "spinning";

    // 36 more frames make 66 since the step began, enough to pass the end of its clip.
    stepSeconds(0.6);  // "Ended"
    EXPECT_EQ(fieldOf(eye, "Started"), false);
    expectRest(0.3054179f);
    EXPECT_EQ(button->transform()->rotation(), Quaternion::identity());
    eye->Animate();  // 2: the gate is open again
    EXPECT_FALSE(animator->GetBool("Start"));
}

TEST_F(AnimateEyeTest, SpinsAtSixtyDegreesPerSecondWhileAStepPlays) {
    // The shared check knows only on and off; the lambda turns these into this component's
    // notifications.
    expectSpinner(60, [&](bool on) { eye->Alert(on ? "Started" : "Ended"); });
}

TEST_F(AnimateEyeTest, OtherTextsDoNothing) {
    for (const char* text : {"started", "ENDED", "OP", "return"}) eye->Alert(text);
    EXPECT_EQ(fieldOf(eye, "Started"), false);
    EXPECT_EQ(Tween::Count(), 0);
    EXPECT_EQ(button->transform()->localScale().x, 0.3054179f);
}

}  // namespace
