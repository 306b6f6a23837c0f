/*
 * Runs an engine in which one chosen callback throws, and checks that the exception is logged
 * once, with its source, and that the frame carries on. Each row of the case table names the hook
 * that throws and the setup that makes the engine reach it. The hooks count their calls in a
 * global map, which the loop clears before each case. A second behaviour that does not throw shows
 * that the other callbacks of the same frame still run.
 */
#include "platform/engine/callback_guard.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include "platform/animation/animator.h"
#include "platform/engine/reflect.h"
#include "platform/physics/physics.h"
#include "platform/tween/tween.h"
#include "platform/ui/pointer_events.h"
#include "support/engine_fixture.h"

using namespace platform;

namespace {

std::map<std::string, int> g_calls;
std::string g_throwIn;  // the hook that throws, the first time it runs

// Counts before throwing, so the failing call is included. Only the first call throws: a later
// count of 2 proves that the engine calls the hook again after a failure, and the log still holds
// one error.
void hook(const std::string& where) {
    if (++g_calls[where] == 1 && where == g_throwIn) throw std::runtime_error("boom");
}

// Every callback the engine makes goes through hook(), which throws from the chosen one.
class Thrower : public Behaviour, public IPointerClickHandler {
public:
    void Awake() override { hook("Awake"); }
    void OnEnable() override { hook("OnEnable"); }
    void Start() override { hook("Start"); }
    void FixedUpdate() override { hook("FixedUpdate"); }
    void Update() override { hook("Update"); }
    void LateUpdate() override { hook("LateUpdate"); }
    void OnDisable() override { hook("OnDisable"); }
    void OnDestroy() override { hook("OnDestroy"); }
    void OnApplicationQuit() override { hook("OnApplicationQuit"); }
    void OnTriggerEnter(Collider*) override { hook("OnTriggerEnter"); }
    void OnPointerClick(PointerEventData&) override { hook("OnPointerClick"); }
    void Boom() { hook("Boom"); }
    Routine Failing() {
        co_await WaitForNextFrame{};
        hook("routine");
        hook("after the throw");  // never reached: a routine that threw has ended
    }
};
// Delayed calls, stored listeners and animation events find Boom by this string, so it has to be
// registered.
REFLECT(Thrower) { reflect<Thrower>("Thrower").base<Behaviour>().op("Boom", &Thrower::Boom); }

// Made after the thrower, so that it runs after it in each moment.
class Bystander : public Behaviour {
public:
    // The keys are "bystander " plus the hook's name. The loop below builds the same text to look
    // up the count to compare with.
    void FixedUpdate() override { ++g_calls["bystander FixedUpdate"]; }
    void Update() override { ++g_calls["bystander Update"]; }
    void LateUpdate() override { ++g_calls["bystander LateUpdate"]; }
};

constexpr int kAsTheBystander = -1;  // a per-frame moment: called as often as the bystander's

struct Case {
    const char* throwIn;
    const char* callback;  // as the error names it
    int calls;             // of the throwing hook in two frames
    // Runs after the thrower's Awake and OnEnable but before the first step.
    std::function<void(Engine&, Thrower*)> setUp = [](Engine&, Thrower*) {};
    std::int64_t frames = 2;  // frames run of the two stepped
};

TEST(CallbackGuardTest, AnExceptionFromAnyCallbackIsLoggedOnceAndTheFrameGoesOn) {
    // The calls column follows from two steps of 0.02 s. The tween of 0.04 s, for example, updates
    // once in each, so 2 calls show that it survives the exception of its first update. Quit ends
    // the run after one frame, hence its frame count of 1.
    const Case cases[] = {
        {"Awake", "Awake", 1},
        {"OnEnable", "OnEnable", 1},
        {"Start", "Start", 1},
        {"FixedUpdate", "FixedUpdate", kAsTheBystander},
        {"Update", "Update", kAsTheBystander},
        {"LateUpdate", "LateUpdate", kAsTheBystander},
        {"OnDisable", "OnDisable", 1, [](Engine&, Thrower* t) { t->setEnabled(false); }},
        {"OnDestroy", "OnDestroy", 1, [](Engine&, Thrower* t) { Destroy(t->gameObject()); }},
        {"OnApplicationQuit", "OnApplicationQuit", 1, [](Engine&, Thrower*) { Application::Quit(); }, 1},
        {"OnTriggerEnter", "OnTriggerEnter", 1,
         [](Engine&, Thrower* t) {
             // The thrower and the zone are both left where they were created, so their colliders
             // overlap from the first fixed step.
             t->gameObject()->AddComponent<BoxCollider>();
             t->gameObject()->AddComponent<Rigidbody>();
             GameObject::Create("zone")->AddComponent<BoxCollider>()->isTrigger = true;
         }},
        {"OnPointerClick", "OnPointerClick", 1,
         [](Engine&, Thrower* t) {
             EventSystem::current().Click(t->gameObject(), {1, 1});
         }},
        {"routine", "a routine", 1, [](Engine&, Thrower* t) { t->StartCoroutine(t->Failing()); }},
        {"Boom", "Boom", 1, [](Engine&, Thrower* t) { t->Invoke("Boom", 0); }},  // a delayed call
        {"Boom", "Boom", 1,
         [](Engine&, Thrower* t) {  // a stored listener
             // Invoked right here, outside any frame. The guard has to hold for callers other than
             // the frame loop, or the exception would leave setUp and fail the test.
             EventList<> list;
             list.AddStoredListener({t, "Boom", {}});
             list.Invoke();
         }},
        {"listener", "Ring", 1,
         [](Engine&, Thrower* t) {  // a run-time listener
             EventList<> list;
             // A lambda has no name of its own, so the error uses the one given here, Ring, while
             // the call is counted under "listener".
             list.AddListener(t, "Ring", [] { hook("listener"); });
             list.Invoke();
         }},
        {"completion", "a tween completion", 1,
         [](Engine&, Thrower* t) {
             // As long as one step, so the tween completes in the first frame and its completion
             // runs once.
             Tween::Value(t, 0, 1, 0.02f, [](float) {}).setOnComplete([] { hook("completion"); }, t);
         }},
        {"tween update", "a tween update", 2,
         [](Engine&, Thrower* t) { Tween::Value(t, 0, 1, 0.04f, [](float) { hook("tween update"); }); }},
        {"Boom", "Boom", 1,
         [](Engine& engine, Thrower* t) {  // an animation event
             auto* clip = engine.createAsset<AnimationClip>();
             AnimationEvent event;
             event.operation = "Boom";
             clip->events = {event};
             auto* controller = engine.createAsset<AnimatorController>();
             controller->addState("Play", clip);
             t->gameObject()->AddComponent<Animator>()->controller = controller;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.callback);
        g_calls.clear();
        g_throwIn = c.throwIn;
        // A new engine for each case starts with an empty log and a frame count of zero.
        Engine engine;
        engine.scenes().CreateScene("Main");
        auto* thrower = GameObject::Create("thrower")->AddComponent<Thrower>();
        // Read now, because the OnDestroy case destroys the thrower before the checks at the end.
        const int id = thrower->GetInstanceID();
        GameObject::Create("bystander")->AddComponent<Bystander>();
        c.setUp(engine, thrower);
        for (int i = 0; i < 2; ++i) engine.step(0.02f);

        EXPECT_EQ(engine.time().frameCount, c.frames);
        EXPECT_EQ(g_calls["bystander Update"], c.frames) << "the others go on";
        EXPECT_EQ(g_calls["bystander LateUpdate"], c.frames) << "so does the rest of the frame";
        // The number of fixed steps need not equal the number of frames, so per-frame hooks are
        // compared with the bystander's count instead of a constant.
        const int calls = c.calls == kAsTheBystander ? g_calls[cat("bystander ", c.throwIn)] : c.calls;
        // Without this a hook that never ran would pass, since 0 equals 0.
        EXPECT_GE(calls, 1);
        EXPECT_EQ(g_calls[c.throwIn], calls) << "called again the next time";
        EXPECT_EQ(g_calls["after the throw"], 0);
        std::vector<const LogEntry*> errors;
        for (const LogEntry& e : engine.log().entries())
            if (e.level == LogLevel::Error) errors.push_back(&e);
        // Must stop the test here on failure, as the lines below index the first error.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0]->text, cat("Exception in ", c.callback, " of Thrower: boom"));
        EXPECT_EQ(errors[0]->contextName, "thrower");
        EXPECT_EQ(errors[0]->contextId, id) << "the thrower is the entry's context";
    }
}

}  // namespace
