/*
 * Tests a control whose first accepted press sets "Start" and whose later ones flip "Reverse". The
 * clip's "Started" and "Ended" arrive at Alert, where they shut and open the gate on presses, swap
 * the button's sprite and switch its spin on and off.
 */
#include "topics/Animate_Cardio.h"

#include "controller_fixture.h"

using namespace platform;
using testing_support::fieldOf;

namespace {

class AnimateCardioTest : public testing_support::ControllerTest {
protected:
    Animate_Cardio* heart = model->AddComponent<Animate_Cardio>();
    void SetUp() override {
        ControllerTest::SetUp();
        heart->Cardio_Animator = animator;
        heart->button = button;
        heart->normal = engine.createAsset<Sprite>("normal");
        heart->playing = engine.createAsset<Sprite>("playing");
    }
};

TEST_F(AnimateCardioTest, TheFirstPressStartsAndLaterOnesTurnTheDirection) {
    EXPECT_EQ(fieldOf(heart, "FirsTime"), true);
    heart->Animate();
    EXPECT_TRUE(animator->GetBool("Start"));
    EXPECT_FALSE(animator->GetBool("Reverse"));
    EXPECT_EQ(fieldOf(heart, "FirsTime"), false);
    // Cleared by hand, since a "Start" left over from the first press would hide a later press
    // setting it again. No frame is stepped in the loop, so no clip event shuts the gate between
    // presses.
    animator->SetBool("Start", false);
    const bool reverses[] = {true, false, true};
    for (bool expected : reverses) {
        heart->Animate();
        EXPECT_EQ(animator->GetBool("Reverse"), expected);
        EXPECT_FALSE(animator->GetBool("Start")) << "only the first press sets Start";
    }
}

TEST_F(AnimateCardioTest, ThePlayControlShowsItsSpriteForTheStepAndPressesWait) {
    heart->Animate();
    step();  // "Started" from the clip
    EXPECT_EQ(button->sprite.get(), heart->playing.get());
    heart->Animate();  // gated: the direction is kept
    EXPECT_FALSE(animator->GetBool("Reverse"));
    stepSeconds(1.1);  // "Ended"
    EXPECT_EQ(button->sprite.get(), heart->normal.get());
    EXPECT_EQ(fieldOf(heart, "Started"), false);
    // The first press to turn the direction, so "Reverse" becomes true. Had the gated press above
    // been counted, this one would have turned it back to false.
    heart->Animate();
    EXPECT_TRUE(animator->GetBool("Reverse"));
    for (const char* text : {"started", "ENDED"}) heart->Alert(text);
    EXPECT_EQ(button->sprite.get(), heart->normal.get());
}

TEST_F(AnimateCardioTest, SpinsAtThirtyDegreesPerSecondWhileAStepPlays) {
    expectSpinner(30, [&](bool on) { heart->Alert(on ? "Started" : "Ended"); });
}

}  // namespace
