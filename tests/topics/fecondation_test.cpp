/*
 * Checks how the "pause" events of a clip move a sound source through a list of clips. The fixture
 * uses a 3 s step with extra events at 1 s and 2 s and gives the component three clips. One test
 * lets the animation send the events, the other sends them as messages to reach the end of the
 * list.
 */
#include "topics/fecondation.h"

#include "step_machine.h"
#include "support/audio.h"
#include "support/engine_fixture.h"

using namespace platform;
using testing_support::fieldOf;

namespace {

class FecondationTest : public testing_support::EngineTest {
protected:
    GameObject* model = make("Fertilisation");
    Animator* animator = model->AddComponent<Animator>();
    AudioSource* sfx = make("Sfx")->AddComponent<AudioSource>();
    fecondation* control = model->AddComponent<fecondation>();
    std::vector<AudioClip*> clips;

    void SetUp() override {
        auto* c = testing_support::stepController(engine, 3);
        // These are appended after the "Started" and "Ended" events, so the list is not in order
        // of time.
        c->states[1].clip->events.push_back(testing_support::alertAt(1, "pause"));
        c->states[1].clip->events.push_back(testing_support::alertAt(2, "pause"));
        animator->controller = c;
        sfx->setPlayOnAwake(false);
        for (const char* name : {"egg", "meet", "split"}) {
            clips.push_back(testing_support::makeClip(engine, name, 1));
            control->sfx_clips.emplace_back(clips.back());
        }
        control->PauseAnimator = animator;
        control->sfx = sfx;
    }
};

TEST_F(FecondationTest, EachPauseOfTheClipMovesOneClipFurtherAndPlaysNothing) {
    // A stopped animator shows that the press itself sets the speed back to 1.
    animator->setSpeed(0);
    control->StartAnimate();
    EXPECT_EQ(animator->speed(), 1);
    EXPECT_TRUE(animator->GetBool("Start"));
    // Past the event at 1 s but before the one at 2 s, so one clip has been assigned.
    stepSeconds(1.5);
    EXPECT_EQ(sfx->clip().get(), clips[0]);
    EXPECT_FALSE(sfx->isPlaying());
    stepSeconds(1);
    EXPECT_EQ(sfx->clip().get(), clips[1]);
    EXPECT_FALSE(sfx->isPlaying());
    EXPECT_EQ(fieldOf(control, "i"), 2);
}

TEST_F(FecondationTest, TheIndexNeverGoesBackAndOtherTextsAreIgnored) {
    // The comparison is exact: other case or a trailing space does not count as "pause".
    for (const char* text : {"Pause", "PAUSE", "pause ", "Started"}) model->SendMessage("Alert", Arg::of(text));
    EXPECT_EQ(fieldOf(control, "i"), 0);
    EXPECT_EQ(sfx->clip().get(), nullptr);
    // The first three set clips 0, 1 and 2; the fourth only raises the index to 4.
    for (int n = 0; n < 4; ++n) model->SendMessage("Alert", Arg::of("pause"));
    EXPECT_EQ(fieldOf(control, "i"), 4);
    EXPECT_EQ(sfx->clip().get(), clips[2]) << "a pause past the last clip changes no clip";
    // A new press does not reset the index, so the next pause counts on from 4 to 5.
    control->StartAnimate();
    model->SendMessage("Alert", Arg::of("pause"));
    EXPECT_EQ(fieldOf(control, "i"), 5);
}

}  // namespace
