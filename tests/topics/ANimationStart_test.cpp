/*
 * Tests a chooser of five animated models, both with whole frames of a running state machine and
 * with notifications sent by hand. The fixture ties model, animator and button together by index.
 * A press enters at StartAnimation and sets the animator's "Start"; the clip's events then come
 * back through the State relay to Alert. There "Started" shuts the gate on presses and pulses the
 * chosen button, while "Ended" opens it, restores the scale and shows the buttons again. The
 * captured log tells accepted calls from ignored ones.
 */
#include "topics/ANimationStart.h"

#include "platform/tween/tween.h"
#include "step_machine.h"
#include "support/engine_fixture.h"
#include "topics/State.h"

using namespace platform;
using testing_support::fieldOf;

namespace {

// The scale a button must have after "Ended". It differs from the 0.2 that addChoice sets, so
// reaching it shows that a fixed rest scale is written, not the scale the button had before its
// pulse.
constexpr float kRest = 0.1831333f;

// Five models, each with its state machine and the relay that passes its clip events on, and five choices.
class ANimationStartTest : public testing_support::EngineTest {
protected:
    ANimationStart* division = make("Division")->AddComponent<ANimationStart>();
    // Entry i of these vectors and of the division's three arrays belongs to the same choice;
    // addChoice appends to all six together to keep that true.
    std::vector<GameObject*> models;
    std::vector<GameObject*> buttons;
    std::vector<Animator*> animators;

    void SetUp() override {
        for (int i = 0; i < 5; ++i) addChoice(i);
        // Tests compare the whole log, so anything logged during the setup has to go first.
        clearLog();
    }
    void addChoice(int i) {
        GameObject* model = make("Model" + str(i));
        auto* animator = model->AddComponent<Animator>();
        animator->controller = testing_support::stepController(engine);
        // This link is the clip's way back: without it, State would have no component to pass
        // "Started" and "Ended" to.
        model->AddComponent<State>()->script = division;
        GameObject* button = make("Choice" + str(i));
        button->transform()->setLocalScale({0.2f, 0.2f, 0.2f});
        models.push_back(model);
        buttons.push_back(button);
        animators.push_back(animator);
        division->devision_cellulaire.emplace_back(animator);
        division->devision.emplace_back(model);
        division->Buttons.emplace_back(button);
    }
    std::vector<bool> active(const std::vector<GameObject*>& objects) {
        std::vector<bool> out;
        for (GameObject* o : objects) out.push_back(o->activeSelf());
        return out;
    }
    /// Chooses `index` with the state machines held, so that only the test sends notifications.
    void chooseHeld(int index) {
        for (Animator* a : animators) a->setEnabled(false);
        division->StartAnimation(index);
    }
    // Both checks are needed: a scale that is right now would drift off again in the next frame if
    // a pulse were still alive.
    void expectRest(GameObject* button) {
        EXPECT_FALSE(Tween::IsTweening(button));
        EXPECT_EQ(button->transform()->localScale(), Vector3(kRest, kRest, kRest));
    }
};

TEST_F(ANimationStartTest, AChoicePlaysItsStepWithItsControlPulsingAndEveryChoiceReturnsAtItsEnd) {
    const std::vector<bool> only2{false, false, true, false, false};
    const std::vector<bool> all(5, true);
    division->StartAnimation(2);
    EXPECT_EQ(logTexts(), std::vector<std::string>{"pressed"});
    EXPECT_EQ(active(models), only2);
    EXPECT_EQ(active(buttons), only2) << "the chosen control stays visible";
    EXPECT_TRUE(animators[2]->GetBool("Start"));
    EXPECT_FALSE(animators[1]->GetBool("Start"));
    EXPECT_EQ(fieldOf(division, "Started"), false) << "chosen, not playing yet";

    step(2);  // "Reset" enters the first step again, then the step starts and sends "Started" through State
    EXPECT_EQ(fieldOf(division, "Started"), true);
    EXPECT_EQ(logTexts(), (std::vector<std::string>{"pressed", "startedAlertAlert"}));
    EXPECT_TRUE(Tween::IsTweening(buttons[2]));

    // Gated while it plays: nothing changes and nothing is logged.
    division->StartAnimation(4);
    // A press that got past the gate would have added a third entry, "pressed".
    EXPECT_EQ(logTexts().size(), 2u);
    EXPECT_EQ(active(models), only2);
    EXPECT_FALSE(animators[4]->GetBool("Start"));

    // The pulse swings the scale from where it was to (0.3, 0.3, 0) in 0.5 s and back.
    step(30);
    // 30 frames of 1/60 s make one 0.5 s leg, so x has gone from 0.2 to 0.3 and z from 0.2 to 0.
    // After 28 more, 58 frames in all, the scale is nearly back while the 1 s clip is still
    // running.
    Vector3 peak = buttons[2]->transform()->localScale();
    EXPECT_NEAR(peak.x, 0.3f, 0.002f);
    EXPECT_NEAR(peak.z, 0, 0.002f);
    step(28);
    EXPECT_LT(buttons[2]->transform()->localScale().x, 0.21f);

    stepSeconds(0.1);  // the step's clip of 1 s ends: "Ended"
    EXPECT_EQ(logTexts().back(), "end reached");
    EXPECT_EQ(fieldOf(division, "Started"), false);
    expectRest(buttons[2]);
    EXPECT_EQ(active(buttons), all);
    EXPECT_EQ(active(models), only2) << "only the last chosen model stays visible";

    // The next accepted press shows its own model and hides the other four.
    division->StartAnimation(0);
    EXPECT_EQ(active(models), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(active(buttons), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(logTexts().back(), "pressed");
}

// The gate shuts at "Started", not at the press, so a second press in between counts too. It moves
// the visible model and the pulse to choice 3 but does not take back "Start" on animator 0, which
// leaves both animators set.
TEST_F(ANimationStartTest, TwoPressesBeforeStartedAreBothCarriedOut) {
    division->StartAnimation(0);
    division->StartAnimation(3);
    EXPECT_EQ(logTexts(), (std::vector<std::string>{"pressed", "pressed"}));
    EXPECT_EQ(active(models), (std::vector<bool>{false, false, false, true, false}));
    EXPECT_TRUE(animators[0]->GetBool("Start"));
    EXPECT_TRUE(animators[3]->GetBool("Start"));
    division->Alert("Started");
    EXPECT_TRUE(Tween::IsTweening(buttons[3])) << "the pulse is on the last choice";
    EXPECT_FALSE(Tween::IsTweening(buttons[0]));
}

TEST_F(ANimationStartTest, TheChoicesAreAFixedFive) {
    addChoice(5);  // a sixth entry in every array is never touched
    // Hidden beforehand, because an "Ended" that reached past index 4 would make it visible. The
    // sixth model needs no such step: it starts active, and a choice that reached it would hide
    // it.
    buttons[5]->SetActive(false);
    division->StartAnimation(1);
    EXPECT_TRUE(models[5]->activeSelf());
    division->Alert("Ended");
    EXPECT_FALSE(buttons[5]->activeSelf());
    EXPECT_TRUE(buttons[4]->activeSelf());
}

TEST_F(ANimationStartTest, ShortArraysAndNotificationsBeforeAnyChoiceAreHarmless) {
    division->Alert("Started");
    division->Alert("Ended");
    EXPECT_EQ(logTexts(), (std::vector<std::string>{"startedAlertAlert", "end reached"}));
    // Index 4 now lies beyond two of the arrays, while the animators still number five. Each array
    // is handled within its own length: animator 4 gets "Start", the remaining models and buttons
    // are hidden, "Started" finds no button to pulse, and "Ended" still shows the buttons that are
    // left.
    division->devision.resize(2);
    division->Buttons.resize(3);
    division->StartAnimation(4);
    EXPECT_TRUE(animators[4]->GetBool("Start"));
    EXPECT_FALSE(models[1]->activeSelf());
    EXPECT_FALSE(buttons[2]->activeSelf());
    division->Alert("Started");
    division->Alert("Ended");
    EXPECT_TRUE(buttons[2]->activeSelf());
}

TEST_F(ANimationStartTest, OneEndedStopsEveryPulseOfTheControl) {
    chooseHeld(1);
    division->Alert("Started");
    step(10);
    // Alert itself has no gate, so a repeated "Started" adds a tween instead of replacing the
    // first. "Ended" therefore has to cancel by object; cancelling one remembered tween would
    // leave the other moving the scale.
    division->Alert("Started");  // a second pulse beside the first
    EXPECT_EQ(Tween::Count(), 2);
    step(10);
    division->Alert("Ended");
    EXPECT_EQ(Tween::Count(), 0);
    expectRest(buttons[1]);
}

TEST_F(ANimationStartTest, APulseCancelledElsewhereStillGetsItsRestScaleAtEnded) {
    chooseHeld(1);
    division->Alert("Started");
    step(10);
    Tween::CancelAll();  // as the carousel does
    Vector3 stopped = buttons[1]->transform()->localScale();
    step(10);
    EXPECT_EQ(buttons[1]->transform()->localScale(), stopped) << "stops where it stands";
    // No tween is left to cancel here, and the scale stands somewhere between its start and the
    // peak. The rest scale must be written whether or not a pulse is still running.
    division->Alert("Ended");
    expectRest(buttons[1]);
}

TEST_F(ANimationStartTest, TheRelayPassesOnOnlyStartedAndEnded) {
    auto* relay = models[0]->GetComponent<State>();
    for (const char* text : {"started", "ENDED", "Ended ", "OP", "pause", ""}) relay->Alert(text);
    // Texts are matched exactly, case included. "end reached" is what the division logs on
    // "Ended", not a notification it accepts.
    for (const char* text : {"started", "ENDED", "end reached"}) division->Alert(text);
    EXPECT_TRUE(logTexts().empty());
    EXPECT_EQ(Tween::Count(), 0);
    // Sent by method name to the whole object, so the text reaches the division only by way of the
    // relay.
    models[0]->SendMessage("Alert", Arg::of("Started"));
    models[0]->SendMessage("Alert", Arg::of("Ended"));
    EXPECT_EQ(logTexts(), (std::vector<std::string>{"startedAlertAlert", "end reached"}));
}

}  // namespace
