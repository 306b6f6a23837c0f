/*
 * Runs a WaterDam component through its presses, its "Started" and "Ended" texts and its sounds,
 * and checks what reaches the animator and the two audio sources. The fixture wires the component
 * to the shared step controller, a looping source and a voice source. Some tests send the texts by
 * hand between frames, others step the engine so that the step clip sends them. Private state is
 * read with fieldOf, by its reflected name.
 */
#include "topics/WaterDam.h"

#include "step_machine.h"
#include "support/audio.h"
#include "support/engine_fixture.h"

using namespace platform;
using testing_support::fieldOf;

namespace {

class WaterDamTest : public testing_support::EngineTest {
protected:
    // Members are initialised in the order written, so the model has to come before the animator
    // and the component that are added to it.
    GameObject* model = make("Dam");
    Animator* animator = model->AddComponent<Animator>();
    AudioSource* source = make("Water")->AddComponent<AudioSource>();
    AudioSource* voice = make("Voice")->AddComponent<AudioSource>();
    AudioClip* openLoop = clip("open_loop", 4);
    AudioClip* closing = clip("close", 2);
    WaterDam* dam = model->AddComponent<WaterDam>();

    AudioClip* clip(std::string name, float length) {
        return testing_support::makeClip(engine, std::move(name), length);
    }
    void SetUp() override {
        animator->controller = testing_support::stepController(engine);
        // Nothing may start by itself, so that playback seen in a test comes from the component.
        source->setPlayOnAwake(false);
        source->setLoop(true);
        dam->Stomach_Animator = animator;
        dam->audioSource = source;
        dam->open_loop = openLoop;
        dam->close = closing;
        dam->VoixOff = voice;
        // The clip's 0.5 s is the delay that the volume test measures.
        voice->setClip(clip("narration", 0.5f));
    }
    /// Steps until the coming frame is the first whose time reaches `time` (between frames the engine's time
    /// is that of the coming frame).
    void stepUntilBefore(double time) {
        while (engine.time().time < time - 1e-4) step();
    }
};

// No frame is stepped here, so only the direct calls change the gate. The presses give "Start"
// true, then false; the third is refused, and after Ended() the next one gives true again.
TEST_F(WaterDamTest, PressesOpenAndCloseInTurnWhileNoStepRuns) {
    dam->StartAnimate();
    EXPECT_TRUE(animator->GetBool("Start"));
    dam->StartAnimate();
    EXPECT_FALSE(animator->GetBool("Start"));
    dam->Alert("Started");
    dam->StartAnimate();  // gated
    EXPECT_FALSE(animator->GetBool("Start"));
    // The refused press must leave the toggle alone as well, or the next accepted press would go
    // the wrong way.
    EXPECT_EQ(fieldOf(dam, "Open"), false);
    dam->Ended();
    dam->StartAnimate();
    EXPECT_TRUE(animator->GetBool("Start"));
    dam->Alert("Started");
    // The text clears the gate just as the direct call of Ended() above does.
    dam->Alert("Ended");
    EXPECT_EQ(fieldOf(dam, "started"), false);
}

TEST_F(WaterDamTest, StartedPlaysTheOpenLoopAndEachSchedulesOneVolumeReset) {
    const double first = engine.time().time;  // the time of the coming frame, whose clip sends "Started"
    dam->StartAnimate();
    step();
    EXPECT_EQ(source->clip().get(), openLoop);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(fieldOf(dam, "started"), true);

    // The narration lasts 0.5 s: each "Started" calls ResetVolume once, 0.5 s after it.
    stepUntilBefore(first + 0.25);
    // About 0.25 s after the first "Started", so the two resets fall due near 0.5 s and 0.75 s,
    // both inside the 1 s step.
    const double second = engine.time().time;
    dam->Alert("Started");  // between frames
    // A value other than 1 makes the coming reset visible; it is lowered again below for the
    // second one.
    source->setVolume(0.2f);
    stepUntilBefore(first + 0.5);
    EXPECT_FLOAT_EQ(source->volume(), 0.2f) << "not before the narration clip's length";
    step();
    EXPECT_FLOAT_EQ(source->volume(), 1);
    source->setVolume(0.3f);
    stepUntilBefore(second + 0.5);
    EXPECT_FLOAT_EQ(source->volume(), 0.3f);
    step();
    EXPECT_FLOAT_EQ(source->volume(), 1) << "the second call runs too";
    EXPECT_FALSE(dam->IsInvoking("ResetVolume"));
}

TEST_F(WaterDamTest, CloseDuringTheOpenLoopPlaysTheClosingClipInstead) {
    dam->Alert("Started");
    // Moves the play position into the 4 s loop, so that the 0 checked below shows a fresh start
    // of the closing clip.
    stepSeconds(1);
    ASSERT_TRUE(source->isPlaying());
    callByName(dam, "Close");
    EXPECT_EQ(source->clip().get(), closing);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0);
    dam->Close();  // at any time, also again
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(WaterDamTest, StopVoiceStopsTheNarration) {
    voice->Play();
    dam->StopVoice();
    EXPECT_FALSE(voice->isPlaying());
}

// Texts are compared exactly, case included, and the name of a method is not a text. IsInvoking
// without a name covers any delayed call.
TEST_F(WaterDamTest, OtherTextsDoNothing) {
    for (const char* text : {"started", "ENDED", "Close", "open"}) {
        dam->Alert(text);
        EXPECT_EQ(fieldOf(dam, "started"), false) << text;
        EXPECT_FALSE(source->isPlaying()) << text;
        EXPECT_FALSE(dam->IsInvoking()) << text;
    }
}

}  // namespace
