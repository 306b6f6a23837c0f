/*
 * Checks a circuit whose switch lights two lamps and starts a hum after a countdown of six
 * seconds. A press flips `isOn`, the switch animation, the particles and the hint at once, while
 * the lamps wait for a routine that counts down frame by frame. Switching off puts the lamps out
 * immediately, but the routine notices only at its next step, and several tests probe that gap.
 * Frames last half a second, so the counts below are exact.
 */
#include "topics/Electricflow.h"

#include "circuit_fixture.h"
#include "step_machine.h"
#include "support/audio.h"

using namespace platform;
using testing_support::fieldOf;

namespace {

class ElectricflowTest : public testing_support::CircuitTest {
protected:
    MeshRenderer* coil = lamp("Coil");
    MeshRenderer* bulb = lamp("Lamp");
    GameObject* flow = make("Flow");
    ParticleSystem* particles = flow->AddComponent<ParticleSystem>();
    ParticleSystem* childParticles = make("Sparks", flow->transform())->AddComponent<ParticleSystem>();
    AudioSource* click = source("Click");
    AudioSource* hum = source("Hum");
    Electricflow* circuit = make("Circuit")->AddComponent<Electricflow>();

    // The name is copied for the object first and moved into the clip afterwards; the order
    // matters.
    AudioSource* source(std::string name) {
        GameObject* go = make(name);
        return testing_support::addSource(go, testing_support::makeClip(engine, std::move(name), 100));
    }
    void SetUp() override {
        CircuitTest::SetUp();
        // Stops and clears the children too, so that any emission seen later was started by a
        // press.
        particles->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
        circuit->coil = coil;
        circuit->hint = hint;
        circuit->Lamp = bulb;
        circuit->particleSystem = particles;
        circuit->switchBtn = switchAnimator;
        circuit->soundSwitch = click;
        circuit->LighBulb_audio = hum;
        frameTime = 0.5f;  // exact: twelve frames make 6 s
    }
    // The two lamps and the hum must change together. The material they share must stay dark,
    // since lighting it would light other renderers that use it.
    void expectLit(bool on) {
        EXPECT_EQ(lit(coil), on);
        EXPECT_EQ(lit(bulb), on);
        EXPECT_EQ(hum->isPlaying(), on);
        EXPECT_FALSE(lampMaterial->IsKeywordEnabled("_EMISSION")) << "the shared material stays as it is";
    }
};

TEST_F(ElectricflowTest, HintPulsesTowardsSevenHundredthsAndPressesLeaveItPulsing) {
    expectHintPulse(0.07f);
    circuit->SwitchLight();
    // The two presses hide the hint and show it again; the tween must survive both.
    circuit->SwitchLight();
    EXPECT_TRUE(Tween::IsTweening(hint));
}

TEST_F(ElectricflowTest, SwitchOnLightsOnTheFirstFrameAfterMoreThanSixSeconds) {
    step();
    circuit->SwitchLight();
    EXPECT_EQ(fieldOf(circuit, "isOn"), true);
    EXPECT_TRUE(switchAnimator->GetBool("Switch"));
    EXPECT_TRUE(click->isPlaying());
    EXPECT_TRUE(particles->isEmitting());
    EXPECT_TRUE(childParticles->isEmitting());
    EXPECT_FALSE(hint->activeSelf());
    step(12);  // exactly 6 s: a remaining time of 0 goes on
    expectLit(false);
    step();
    expectLit(true);
}

TEST_F(ElectricflowTest, SwitchOffPutsEverythingOutAndEndsTheCountdownAtItsNextStep) {
    step();
    circuit->SwitchLight();
    // Two of the six seconds pass, enough for both systems to have particles that the switch-off
    // must clear.
    step(4);
    EXPECT_GT(particles->particleCount(), 0);
    EXPECT_GT(childParticles->particleCount(), 0);
    // Silenced by hand, so that the click heard next belongs to the second press.
    click->Stop();
    circuit->SwitchLight();
    EXPECT_EQ(fieldOf(circuit, "isOn"), false);
    EXPECT_FALSE(switchAnimator->GetBool("Switch"));
    EXPECT_TRUE(click->isPlaying());
    EXPECT_FALSE(particles->isEmitting());
    EXPECT_FALSE(childParticles->isEmitting());
    EXPECT_EQ(particles->particleCount(), 0);
    EXPECT_EQ(childParticles->particleCount(), 0);
    EXPECT_TRUE(hint->activeSelf());

    step();  // the old countdown sees the switch off and ends
    circuit->SwitchLight();
    step(12);  // a countdown still alive would have lit after 3.5 s
    expectLit(false);
    step();
    expectLit(true);
    // No frame is stepped before the check: switching off does not wait for the routine.
    circuit->SwitchLight();
    expectLit(false);
}

TEST_F(ElectricflowTest, ASwitchOffInTheLastFrameStillLightsAndTheNextPressStartsAfresh) {
    step();
    circuit->SwitchLight();
    step(12);
    // The remaining time is already 0 here, so the routine's next step runs out and lights the
    // lamps without regard to the switch, leaving them lit while `isOn` is false.
    circuit->SwitchLight();  // off, before the routine's step that runs out
    step();
    expectLit(true);
    EXPECT_EQ(fieldOf(circuit, "isOn"), false);
    EXPECT_FALSE(switchAnimator->GetBool("Switch"));

    circuit->SwitchLight();  // on again; the lamps stay lit
    EXPECT_TRUE(switchAnimator->GetBool("Switch"));
    // The lamps are lit already and cannot show a second countdown, so the hum is stopped to serve
    // as its sign.
    hum->Stop();
    step(12);
    EXPECT_FALSE(hum->isPlaying());
    step();
    EXPECT_TRUE(hum->isPlaying()) << "the new countdown lights again";
}

TEST_F(ElectricflowTest, UnsetReferencesSkipOnlyTheirOwnSteps) {
    auto* bare = make("Bare")->AddComponent<Electricflow>();
    bare->Lamp = bulb;
    step();
    bare->SwitchLight();
    // Thirteen frames are 6.5 s, the first frame past the six seconds.
    step(13);
    EXPECT_TRUE(lit(bulb));
    bare->SwitchLight();
    EXPECT_FALSE(lit(bulb));
}

}  // namespace
