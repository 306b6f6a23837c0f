/*
 * Presses the stomach model's control and checks the pulse on its image between "Started" and
 * "Ended", and that other texts start no tween. It takes the model, animator and image from
 * ControllerTest.
 */
#include "topics/stomachPLay.h"

#include "controller_fixture.h"

using namespace platform;

namespace {

class StomachPlayTest : public testing_support::ControllerTest {
protected:
    stomachPLay* stomach = model->AddComponent<stomachPLay>();
    void SetUp() override {
        // The base sets the controller, without which no step would send its texts.
        ControllerTest::SetUp();
        stomach->Stomach_Animator = animator;
        stomach->button = button;
    }
};

TEST_F(StomachPlayTest, PressesAreNotGatedAndTheControlPulsesFromStartedToEnded) {
    stomach->StartAnimate();
    step();  // "Started"
    EXPECT_TRUE(Tween::IsTweening(button->gameObject()));
    // Cleared by hand so that the second press, made while the step runs, has something visible to
    // set.
    animator->SetBool("Start", false);
    stomach->StartAnimate();  // not gated
    EXPECT_TRUE(animator->GetBool("Start"));
    step(30);
    EXPECT_NEAR(button->transform()->localScale().x, 0.4f, 0.002f);
    EXPECT_NEAR(button->transform()->localScale().z, 0, 0.002f);
    // The pulse has flattened z to nearly 0, so the end has to restore that axis too.
    stepSeconds(0.6);  // "Ended"
    expectRest(0.3054179f);
    EXPECT_EQ(button->transform()->localScale().z, 0.30541789531707763671875f) << "the rest scale is exact, z too";
}

TEST_F(StomachPlayTest, OtherTextsDoNothing) {
    for (const char* text : {"started", "ENDED", "Start"}) stomach->Alert(text);
    EXPECT_EQ(Tween::Count(), 0);
    EXPECT_EQ(button->transform()->localScale(), Vector3(1, 1, 1));
}

}  // namespace
