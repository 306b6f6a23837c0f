/*
 * Runs a step animation that hides the rain while it plays and brings it back at its end. SetUp
 * wires the control to a two-state machine and a small tree of particle systems, then steps one
 * frame so that the control collects the systems active at that moment. A press sets off "Reset"
 * and "Start", the clip sends "Started" and "Ended" back as texts, and those texts flip `started`,
 * which gates further presses.
 */
#include "topics/Cycle.h"

#include "step_machine.h"
#include "support/engine_fixture.h"

using namespace platform;
using testing_support::fieldOf;

namespace {

class CycleTest : public testing_support::EngineTest {
protected:
    GameObject* model = make("WaterCycle");
    Animator* animator = model->AddComponent<Animator>();
    GameObject* rain = make("Rain", model->transform());
    ParticleSystem* drops = system("Drops", rain);
    ParticleSystem* splash = system("Splash", drops->gameObject());
    ParticleSystem* mist = system("Mist", rain);
    Cycle* cycle = nullptr;

    // The object is inactive while the component is added, so `playOnAwake` is already false when
    // it is activated. Otherwise the system would start by itself and spoil the later checks of
    // isPlaying and playCount.
    ParticleSystem* system(std::string name, GameObject* parent) {
        GameObject* go = make(std::move(name), parent->transform());
        go->SetActive(false);
        auto* p = go->AddComponent<ParticleSystem>();
        p->playOnAwake = false;
        go->SetActive(true);
        return p;
    }
    void SetUp() override {
        animator->controller = testing_support::stepController(engine);
        mist->gameObject()->SetActive(false);  // inactive at start: never played by the cycle
        cycle = model->AddComponent<Cycle>();
        cycle->Water_Animator = animator;
        cycle->Rain = rain;
        step();  // Start keeps the active systems
    }
};

TEST_F(CycleTest, AStepHidesTheRainAndItsEndPlaysTheSystemsKeptAtStart) {
    // Drops and Splash count; Mist was switched off before the first frame.
    EXPECT_EQ(fieldOf(cycle, "pRain").size(), 2u);
    ParticleSystem* later = system("Later", rain);  // added after start
    mist->gameObject()->SetActive(true);            // activated after start

    cycle->StartAnimate();
    EXPECT_TRUE(animator->GetBool("Start"));
    step(2);  // "Reset" enters the first state again, then the step starts and its clip sends "Started"
    EXPECT_EQ(fieldOf(cycle, "started"), true);
    EXPECT_FALSE(rain->activeSelf());

    // The gate holds while the step plays: the press fires no "Reset".
    cycle->StartAnimate();
    step();
    EXPECT_EQ(animator->currentStateName(), "Step");

    stepSeconds(1);  // "Ended"
    EXPECT_EQ(fieldOf(cycle, "started"), false);
    EXPECT_TRUE(rain->activeSelf());
    EXPECT_TRUE(drops->isPlaying());
    EXPECT_TRUE(splash->isPlaying());
    EXPECT_FALSE(mist->isPlaying());
    EXPECT_FALSE(later->isPlaying());
    EXPECT_EQ(drops->playCount(), 1);
    EXPECT_EQ(splash->playCount(), 1) << "played once, as a system of the list, not again as a child";
}

TEST_F(CycleTest, APressBetweenStepsResetsAndStartsAgain) {
    cycle->StartAnimate();
    // Long enough for the step to begin and its end event to arrive; the assertion confirms the
    // gate is open before the second press.
    stepSeconds(1.5);
    ASSERT_EQ(fieldOf(cycle, "started"), false);
    cycle->StartAnimate();
    step();
    EXPECT_EQ(animator->currentStateName(), "Idle") << "\"Reset\" goes back to the first step";
    step();
    EXPECT_EQ(animator->currentStateName(), "Step");
    EXPECT_FALSE(rain->activeSelf());
}

TEST_F(CycleTest, OtherTextsDoNothing) {
    // Near misses in case, a trailing space and a parameter's name: the texts must match exactly.
    for (const char* text : {"started", "ENDED", "Start", "", "Ended "}) {
        cycle->Alert(text);
        EXPECT_EQ(fieldOf(cycle, "started"), false) << text;
        EXPECT_TRUE(rain->activeSelf()) << text;
        EXPECT_FALSE(drops->isPlaying()) << text;
    }
}

}  // namespace
