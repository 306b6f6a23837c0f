/*
 * Checks how an Animator moves through the states of its controller, fires clip events and writes
 * curve values into child objects. A typical test builds a controller from assets, puts an
 * Animator beside the EventRecorder that the fixture has already added, moves time on, then
 * compares state names, clock values and recorded text. Time moves in two ways: step() runs engine
 * frames, while Update(dt) advances by an exact amount. Tests that need exact times disable the
 * animator first, so that frames add nothing; a disabled animator still obeys a direct Update.
 */
#include "platform/animation/animator.h"

#include <gtest/gtest.h>

#include "platform/engine/reflect.h"
#include "support/engine_fixture.h"

using namespace platform;

namespace {

// Receives clip events and records them as text.
class EventRecorder : public Behaviour {
public:
    std::vector<std::string> seen;
    // Runs inside event delivery, after the text has been stored, so a test can rebind or destroy
    // the animator in the middle of a pass.
    std::function<void(const std::string&)> onEvent;

    void Note(std::string text) { record("Note:" + text); }
    void Count(int n) { record("Count:" + str(n)); }
    void Amount(float f) { record("Amount:" + str(f)); }
    void Ping() { record("Ping"); }

private:
    void record(const std::string& text) {
        seen.push_back(text);
        if (onEvent) onEvent(text);
    }
};

// Clip events find their method by these strings, so the operation of an AnimationEvent must match
// one of them exactly, and its argument kind must suit the method's parameter.
REFLECT(EventRecorder) {
    reflect<EventRecorder>("EventRecorder")
        .base<Behaviour>()
        .op("Note", &EventRecorder::Note)
        .op("Count", &EventRecorder::Count)
        .op("Amount", &EventRecorder::Amount)
        .op("Ping", &EventRecorder::Ping);
}

AnimationEvent note(float time, std::string text) {
    AnimationEvent e;
    e.time = time;
    e.operation = "Note";
    e.argument = EventArg::String;
    e.stringValue = std::move(text);
    return e;
}

// An empty from makes the transition start from any state. exitTime counts clip lengths, so 1 is
// the end of the first pass whatever the clip's length. canTransitionToSelf keeps its default,
// which does not let a state re-enter itself.
AnimatorTransition transition(std::string from, std::string to, std::vector<AnimatorCondition> conditions,
                              bool hasExitTime = false, float exitTime = 1) {
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.conditions = std::move(conditions);
    t.hasExitTime = hasExitTime;
    t.exitTime = exitTime;
    return t;
}

class AnimatorTest : public testing_support::EngineTest {
protected:
    // Declared before recorder because members are initialised in order and recorder's initialiser
    // uses go.
    GameObject* go = make("Model");
    EventRecorder* recorder = go->AddComponent<EventRecorder>();

    AnimationClip* clip(float length, bool loop, std::vector<AnimationEvent> events = {}) {
        auto* c = engine.createAsset<AnimationClip>();
        c->length = length;
        c->loop = loop;
        c->events = std::move(events);
        return c;
    }
    // Assigning the controller is enough to enter the first state: its name can be read before any
    // frame has run.
    Animator* animatorWith(AnimatorController* controller) {
        auto* a = go->AddComponent<Animator>();
        a->controller = controller;
        return a;
    }
};

TEST_F(AnimatorTest, TransitionsFollowTheirConditionsAndConsumeTriggers) {
    auto* c = engine.createAsset<AnimatorController>();
    c->addBool("Start").addTrigger("Reset").addFloat("time").addInt("n", 2);
    c->addState("Idle", clip(1, true)).addState("Run", clip(1, true)).addState("Far", clip(1, true));
    c->addState("Two", clip(1, true));
    // For If and IfNot the threshold is a mere filler; the parameter's own truth decides.
    c->addTransition(transition("Idle", "Run", {{"Start", ConditionMode::If, 0}}));
    c->addTransition(transition("Run", "Idle", {{"Start", ConditionMode::IfNot, 0}}));
    c->addTransition(transition("Run", "Far", {{"time", ConditionMode::Greater, 0.5f}}));
    c->addTransition(transition("Far", "Run", {{"time", ConditionMode::Less, 0.25f}}));
    c->addTransition(transition("", "Idle", {{"Reset", ConditionMode::If, 0}}));
    c->addTransition(transition("Idle", "Two", {{"n", ConditionMode::Equals, 3}}));
    Animator* a = animatorWith(c);

    // No entryState is set, so the first state added is the one entered.
    EXPECT_EQ(a->currentStateName(), "Idle");
    EXPECT_EQ(a->GetInteger("n"), 2);
    step();
    EXPECT_EQ(a->currentStateName(), "Idle");
    a->SetBool("Start", true);
    step();
    EXPECT_EQ(a->currentStateName(), "Run");
    a->SetFloat("time", 0.5f);  // not greater
    step();
    EXPECT_EQ(a->currentStateName(), "Run");
    a->SetFloat("time", 0.75f);
    step();
    EXPECT_EQ(a->currentStateName(), "Far");
    // 0.1 is below the 0.25 limit for going back and also below the 0.5 limit for leaving Run, so
    // the machine settles in Run.
    a->SetFloat("time", 0.1f);
    step();
    EXPECT_EQ(a->currentStateName(), "Run");

    // The trigger takes the any-state transition once and is consumed by it.
    a->SetTrigger("Reset");
    // Start is still true, so Idle to Run would hold as well. Ending in Idle shows that one
    // advance takes at most one transition.
    step();
    EXPECT_EQ(a->currentStateName(), "Idle");
    // Start must be cleared first: otherwise Idle to Run, which is listed earlier, would also be
    // open beside the transition to Two.
    a->SetBool("Start", false);
    a->SetInteger("n", 3);
    step();
    EXPECT_EQ(a->currentStateName(), "Two");
    // Two has no outgoing transition of its own, so only a leftover Reset could move it, through
    // the any-state transition.
    step();
    EXPECT_EQ(a->currentStateName(), "Two") << "the consumed trigger must not fire again";

    // A trigger reset before the next advance is not taken.
    a->SetTrigger("Reset");
    a->ResetTrigger("Reset");
    step();
    EXPECT_EQ(a->currentStateName(), "Two");
}

// The two any-state transitions both lead to the state that is already current and differ only in
// canTransitionToSelf. The 10 second clip does not loop and is long enough that its end never
// disturbs the clock.
TEST_F(AnimatorTest, AnAnyStateTransitionRestartsTheCurrentStateOnlyWhenAllowed) {
    auto* c = engine.createAsset<AnimatorController>();
    c->addTrigger("Again").addTrigger("Other");
    c->addState("Idle", clip(10, false));
    AnimatorTransition again = transition("", "Idle", {{"Again", ConditionMode::If, 0}});
    again.canTransitionToSelf = true;
    c->addTransition(again).addTransition(transition("", "Idle", {{"Other", ConditionMode::If, 0}}));
    Animator* a = animatorWith(c);
    a->setEnabled(false);
    a->Update(1);
    a->SetTrigger("Other");
    // Had Other restarted the state, the clock would read 1 here; instead it runs on from 1 to 2.
    a->Update(1);
    EXPECT_FLOAT_EQ(a->stateTime(), 2) << "not into itself";
    a->SetTrigger("Again");
    a->Update(1);
    EXPECT_FLOAT_EQ(a->stateTime(), 1) << "restarted, then advanced";
    // Clears the trigger that led nowhere, so that a restart in the next advance could come only
    // from Again.
    a->ResetTrigger("Other");
    a->Update(1);
    EXPECT_FLOAT_EQ(a->stateTime(), 2) << "the trigger was consumed";
}

// A name that differs in case and a setter of the wrong type give the same warning, one for each
// call and in call order, and the bool keeps its value.
TEST_F(AnimatorTest, UnknownOrMistypedParametersWarnAndChangeNothing) {
    auto* c = engine.createAsset<AnimatorController>();
    c->addBool("Start").addState("Idle", clip(1, false));
    Animator* a = animatorWith(c);
    a->SetBool("start", true);  // letter case matters
    a->SetFloat("Start", 1);
    EXPECT_FALSE(a->GetBool("Start"));
    EXPECT_EQ(logTexts(LogLevel::Warning),
              (std::vector<std::string>{"Parameter 'start' does not exist.", "Parameter 'Start' does not exist."}));
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheClipsEnd) {
    auto* c = engine.createAsset<AnimatorController>();
    c->addState("Intro", clip(0.5f, false)).addState("Loop", clip(1, true));
    // With no conditions, the exit time alone decides when this transition is taken.
    c->addTransition(transition("Intro", "Loop", {}, true, 1));
    Animator* a = animatorWith(c);
    a->setEnabled(false);
    a->Update(0.25f);
    EXPECT_EQ(a->currentStateName(), "Intro");
    // 0.25 of a 0.5 second clip is half a pass.
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.5f);
    a->Update(0.25f);
    EXPECT_EQ(a->currentStateName(), "Intro") << "the exit time is tested before the clock moves";
    // The test now sees a clock of 0.5, or 1 pass, and takes the transition. The whole 0.1 then
    // goes to Loop, which starts from 0.
    a->Update(0.1f);
    EXPECT_EQ(a->currentStateName(), "Loop");
    EXPECT_FLOAT_EQ(a->stateTime(), 0.1f);
}

TEST_F(AnimatorTest, EventsFireOncePerPassInTimeOrderAcrossLoops) {
    AnimationEvent count;
    count.time = 0.5f;
    count.operation = "Count";
    count.argument = EventArg::Int;
    count.intValue = 7;
    AnimationEvent amount;
    amount.time = 0.75f;
    amount.operation = "Amount";
    amount.argument = EventArg::Float;
    // The value needs seven digits, so any loss of precision on the way to the operation would
    // change the recorded text.
    amount.floatValue = 0.3054179f;
    // Listed out of order: they are sent in time order.
    AnimationClip* loop = clip(1, true, {note(1, "end"), amount, note(0, "start"), count});
    auto* c = engine.createAsset<AnimatorController>();
    c->addState("Loop", loop);
    Animator* a = animatorWith(c);
    a->setEnabled(false);

    // The event at time 0 is not sent yet. It waits for the first step that passes time, so it is
    // neither lost here nor sent twice.
    a->Update(0);
    EXPECT_TRUE(recorder->seen.empty()) << "a zero step passes no time";
    a->Update(0.6f);
    EXPECT_EQ(recorder->seen, (std::vector<std::string>{"Note:start", "Count:7"}));
    recorder->seen.clear();
    a->Update(2.5f);  // 0.6 -> 3.1: the rest of loop 1, loops 2 and 3, and the start of loop 4
    // At each wrap the event at the clip's length comes before the one at time 0, as the end of
    // one pass precedes the start of the next. Count at 0.5 is missing from the first pass because
    // the earlier update sent it.
    EXPECT_EQ(recorder->seen, (std::vector<std::string>{"Amount:0.3054179", "Note:end", "Note:start", "Count:7",
                                                        "Amount:0.3054179", "Note:end", "Note:start", "Count:7",
                                                        "Amount:0.3054179", "Note:end", "Note:start"}));
    // stateTime wraps within the clip, while normalizedTime keeps the finished passes: 3 loops
    // plus 0.1. The tolerance allows for rounding in 0.6 + 2.5.
    EXPECT_NEAR(a->stateTime(), 0.1f, 1e-5f);
    EXPECT_NEAR(a->normalizedTime(), 3.1f, 1e-5f);
}

TEST_F(AnimatorTest, NonLoopingClipHoldsAtItsEndAndFiresItsLastEventOnce) {
    auto* c = engine.createAsset<AnimatorController>();
    c->addState("Step", clip(1, false, {note(0, "Started"), note(1, "Ended")}));
    Animator* a = animatorWith(c);
    // Runs for twice the clip's length: the clock stays at 1, and the frames spent there must not
    // send the event at time 1 again.
    stepSeconds(2);
    EXPECT_EQ(recorder->seen, (std::vector<std::string>{"Note:Started", "Note:Ended"}));
    EXPECT_FLOAT_EQ(a->stateTime(), 1);
}

TEST_F(AnimatorTest, EventsReachEveryBehaviourThatRegisteredTheOperation) {
    auto* second = go->AddComponent<EventRecorder>();
    auto* c = engine.createAsset<AnimatorController>();
    AnimationEvent unknown;
    unknown.time = 0.1f;
    unknown.operation = "NoSuchOperation";
    // The unknown operation comes first, at 0.1, so the test also shows that it does not hold up
    // the later event. It is ignored without an error in the log.
    c->addState("Step", clip(1, false, {unknown, note(0.2f, "x")}));
    animatorWith(c);
    stepSeconds(0.5);
    EXPECT_EQ(recorder->seen, std::vector<std::string>{"Note:x"});
    EXPECT_EQ(second->seen, std::vector<std::string>{"Note:x"});
    EXPECT_TRUE(logTexts(LogLevel::Error).empty());
}

TEST_F(AnimatorTest, SpeedZeroHoldsAndDisabledFreezesUntilEnabledAgain) {
    auto* c = engine.createAsset<AnimatorController>();
    c->addState("Step", clip(10, false));
    Animator* a = animatorWith(c);
    frameTime = 0.25f;
    step(2);
    EXPECT_FLOAT_EQ(a->stateTime(), 0.5f);
    a->setSpeed(0);
    step(4);
    EXPECT_FLOAT_EQ(a->stateTime(), 0.5f);
    // One frame now adds 0.25 * 2 = 0.5, taking the clock from 0.5 to 1.
    a->setSpeed(2);
    step();
    EXPECT_FLOAT_EQ(a->stateTime(), 1);
    a->setEnabled(false);
    step(4);
    EXPECT_FLOAT_EQ(a->stateTime(), 1);
    a->setEnabled(true);
    step();
    EXPECT_FLOAT_EQ(a->stateTime(), 1.5f) << "continues where it stopped";
    // Switching off the whole object freezes the clock like disabling the component, and switching
    // it on again does not rewind.
    go->SetActive(false);
    step(2);
    go->SetActive(true);
    EXPECT_FLOAT_EQ(a->stateTime(), 1.5f);
}

TEST_F(AnimatorTest, TimeScaleAndStateSpeedScaleTheClock) {
    auto* c = engine.createAsset<AnimatorController>();
    c->addState("Step", clip(10, false), 0.5f);
    Animator* a = animatorWith(c);
    Time::setTimeScale(2);
    frameTime = 0.25f;
    // Each frame adds 0.25 * 2 (time scale) * 0.5 (state speed) = 0.25, so two frames give 0.5.
    step(2);
    EXPECT_FLOAT_EQ(a->stateTime(), 0.5f);
}

TEST_F(AnimatorTest, CurvesDriveTheirChildrenAndRebindRestoresThem) {
    GameObject* lid = make("Lid", go->transform());
    GameObject* cap = make("Cap", lid->transform());
    // Set before the animator binds, since this is the value that Rebind must bring back.
    lid->transform()->setLocalPosition({1, 2, 3});
    AnimationClip* open = clip(2, false);
    // Paths start below the animator's own object, so Cap is reached as Lid/Cap. Keys pair a time
    // with a vector; Active reads x, where 1 is on and 0 is off.
    open->curves = {
        {"Lid", CurveProperty::LocalPosition, {{0, {0, 0, 0}}, {2, {4, 0, 0}}}},
        {"Lid", CurveProperty::LocalEulerAngles, {{0, {0, 0, 0}}, {2, {0, 90, 0}}}},
        {"Lid/Cap", CurveProperty::LocalScale, {{0, {1, 1, 1}}, {1, {3, 3, 3}}}},
        {"Lid/Cap", CurveProperty::Active, {{0, {1, 0, 0}}, {1.5f, {0, 0, 0}}}},
    };
    auto* c = engine.createAsset<AnimatorController>();
    c->addBool("Start").addState("Open", open);
    Animator* a = animatorWith(c);
    a->setEnabled(false);

    a->Update(0);
    EXPECT_EQ(lid->transform()->localPosition(), Vector3(0, 0, 0)) << "Update(0) applies the first pose";
    // Halfway between the keys at 0 and 2, position and angle are halfway too: 2 of 4 and 45 of 90
    // degrees. Scale has just reached its last key at 1.
    a->Update(1);
    EXPECT_EQ(lid->transform()->localPosition(), Vector3(2, 0, 0));
    EXPECT_NEAR(lid->transform()->localEulerAngles().y, 45, 1e-3);
    EXPECT_EQ(cap->transform()->localScale(), Vector3(3, 3, 3));
    EXPECT_TRUE(cap->activeSelf());
    // The clock is now 1.75, past the last Active key at 1.5, whose value of 0 holds.
    a->Update(0.75f);
    EXPECT_FALSE(cap->activeSelf());

    a->SetBool("Start", true);
    // Rebind resets parameters as well as the clock and the driven values. The pose is not applied
    // again until the next Update.
    a->Rebind();
    EXPECT_FALSE(a->GetBool("Start"));
    EXPECT_EQ(lid->transform()->localPosition(), Vector3(1, 2, 3)) << "back to the value before binding";
    EXPECT_EQ(cap->transform()->localScale(), Vector3(1, 1, 1));
    EXPECT_TRUE(cap->activeSelf());
    EXPECT_FLOAT_EQ(a->stateTime(), 0);
    a->Update(0);
    EXPECT_EQ(lid->transform()->localPosition(), Vector3(0, 0, 0));
}

TEST_F(AnimatorTest, RebindReturnsToTheEntryStateAndRefiresItsStart) {
    auto* c = engine.createAsset<AnimatorController>();
    c->addBool("Start").addState("Idle", clip(1, false, {note(0, "idle")}));
    c->addState("Step", clip(1, false, {note(0, "Started")}));
    c->addTransition(transition("Idle", "Step", {{"Start", ConditionMode::If, 0}}));
    c->entryState = "Idle";
    Animator* a = animatorWith(c);
    a->SetBool("Start", true);
    // The first frame leaves Idle before its clock moves, so Idle's event at 0 is not sent and
    // Step's is the first recorded.
    step(3);
    EXPECT_EQ(a->currentStateName(), "Step");
    a->Rebind();
    EXPECT_EQ(a->currentStateName(), "Idle");
    // Rebind has set Start back to false, so the machine stays in Idle this time and its start
    // event is sent.
    step();
    EXPECT_EQ(recorder->seen, (std::vector<std::string>{"Note:Started", "Note:idle"}))
        << "the entry state's own start event is skipped by the transition on the first frame";
}

TEST_F(AnimatorTest, CallbacksMayChangeOrDestroyTheStateMachine) {
    auto* c = engine.createAsset<AnimatorController>();
    c->addBool("Start").addState("Idle", clip(1, true, {note(0.1f, "a"), note(0.2f, "rebind"), note(0.3f, "c")}));
    Animator* a = animatorWith(c);
    recorder->onEvent = [&](const std::string& text) {
        if (text == "Note:rebind") a->Rebind();
    };
    // The step covers all three events, but the rebind at 0.2 ends the pass, so c at 0.3 is not
    // sent.
    a->Update(0.5f);
    EXPECT_EQ(recorder->seen, (std::vector<std::string>{"Note:a", "Note:rebind"})) << "events of a replaced state stop";

    // Kept outside the recorder, which is destroyed together with go and could not be read
    // afterwards.
    std::vector<std::string> seen;
    // A Ref turns false once its object is destroyed, whereas the raw pointer would dangle.
    Ref<Animator> animator = a;
    recorder->onEvent = [&](const std::string& text) {
        seen.push_back(text);
        if (text == "Note:a") Destroy(go);
    };
    step(30);  // destroyed at the end of the frame in which "a" fires
    EXPECT_EQ(seen, std::vector<std::string>{"Note:a"});
    EXPECT_FALSE(animator);
}

TEST_F(AnimatorTest, AnAnimatorWithoutControllerDoesNothing) {
    Animator* a = go->AddComponent<Animator>();
    // Without a controller there are no parameters, so the value set here is dropped and reads
    // back as false.
    a->SetBool("Start", true);
    a->Update(1);
    step();
    EXPECT_EQ(a->currentStateName(), "");
    EXPECT_FALSE(a->GetBool("Start"));
}

TEST_F(AnimatorTest, TheTypesAreRegistered) {
    const TypeInfo* t = TypeRegistry::instance().find("Animator");
    // ASSERT rather than EXPECT, because the following lines dereference the pointer.
    ASSERT_NE(t, nullptr);
    ASSERT_NE(t->findField("controller"), nullptr);
    EXPECT_TRUE(t->findField("controller")->stored);
    EXPECT_EQ(t->moments, 0u) << "advanced by the service, not by a per-frame moment";
    EXPECT_NE(TypeRegistry::instance().find("AnimatorController"), nullptr);
    EXPECT_NE(TypeRegistry::instance().find("AnimationClip"), nullptr);
}

}  // namespace
