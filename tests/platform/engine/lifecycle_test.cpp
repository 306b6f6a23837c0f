/*
 * A Recorder writes each lifecycle call it receives into one global list, and the tests compare
 * that list with the exact expected order. A test sets up objects, drives frames with step() and
 * drains the list with take(), so each comparison covers just the calls since the previous drain.
 * Hooks in Update and FixedUpdate let a test create objects in the middle of a frame. The last
 * tests look at engine state instead: the per-frame moments listed for a type, and the sign of
 * instance ids.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine_internal.h"
#include "support/engine_fixture.h"

using namespace platform;

namespace {

// Global rather than a member of Recorder, so that OnDestroy calls can still be read after the
// behaviours are gone.
std::vector<std::string> g_calls;

// Records every moment it sees, prefixed by its object's name.
class Recorder : public Behaviour {
public:
    void Awake() override { rec("Awake"); }
    void OnEnable() override { rec("OnEnable"); }
    void Start() override { rec("Start"); }
    void FixedUpdate() override {
        rec("FixedUpdate");
        if (onFixedUpdate) onFixedUpdate();
    }
    void Update() override {
        rec("Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { rec("LateUpdate"); }
    void OnDisable() override { rec("OnDisable"); }
    void OnDestroy() override { rec("OnDestroy"); }
    void OnApplicationQuit() override { rec("OnApplicationQuit"); }
    // Both hooks are empty by default and tested before the call. The tests give them lambdas that
    // capture locals by reference, so no frame may run once those locals are out of scope.
    std::function<void()> onUpdate;
    std::function<void()> onFixedUpdate;

private:
    void rec(const char* what) { g_calls.push_back(name() + "." + what); }
};

// Overrides nothing, which makes it the counterexample to Recorder when per-frame moments are
// counted.
class Quiet : public Behaviour {};

class LifecycleTest : public testing_support::EngineTest {
protected:
    // The list outlives each test in the process, so leftovers of an earlier test would otherwise
    // show up in the next.
    void SetUp() override { g_calls.clear(); }
    std::vector<std::string> take() {
        std::vector<std::string> out;
        // Swapping with an empty vector returns the calls and empties the global in one step.
        out.swap(g_calls);
        return out;
    }
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, MomentsRunInFrameOrder) {
    frameTime = 0.02f;
    make("a")->AddComponent<Recorder>();
    EXPECT_EQ(take(), (Calls{"a.Awake", "a.OnEnable"}));
    step();
    EXPECT_EQ(take(), (Calls{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}))
        << "Start comes before the first fixed step";
    step();
    EXPECT_EQ(take(), (Calls{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    // Quitting does not cut the frame short: the next step still runs all its updates, and
    // OnApplicationQuit comes last.
    Application::Quit();
    step();
    EXPECT_EQ(take(), (Calls{"a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnApplicationQuit"}));
    EXPECT_TRUE(engine.ended());
}

TEST_F(LifecycleTest, FixedStepsFollowAccumulatedTime) {
    make("a")->AddComponent<Recorder>();
    // One frame of exactly one fixed step gets Start out of the way and leaves no time over. After
    // it, 0.05 s gives 2 steps with 0.01 s left, and the next 0.05 s makes 0.06 s, which gives 3.
    frameTime = 0.02f;
    step();
    take();
    frameTime = 0.05f;  // 2.5 fixed steps per frame: 2, then 3
    step();
    Calls first = take();
    step();
    Calls second = take();
    EXPECT_EQ(std::count(first.begin(), first.end(), "a.FixedUpdate"), 2);
    EXPECT_EQ(std::count(second.begin(), second.end(), "a.FixedUpdate"), 3);
}

TEST_F(LifecycleTest, ObjectsMadeDuringAFixedStepStartAfterTheFixedStepsBeforeUpdate) {
    frameTime = 0.04f;  // two fixed steps per frame
    auto* maker = make("maker")->AddComponent<Recorder>();
    bool made = false;
    maker->onFixedUpdate = [&] {
        // The flag limits this to the first fixed step; the second one in the same frame would
        // otherwise create another "late".
        if (!made) make("late")->AddComponent<Recorder>();
        made = true;
    };
    take();
    step();
    // The late object wakes at once but gets no FixedUpdate from the second fixed step, because
    // its Start has not run yet. Start then comes before Update, so it does take part in the rest
    // of this frame.
    EXPECT_EQ(take(), (Calls{"maker.Start", "maker.FixedUpdate", "late.Awake", "late.OnEnable", "maker.FixedUpdate",
                             "late.Start", "maker.Update", "late.Update", "maker.LateUpdate", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, StartRunsOnceBeforeFirstUpdateAlsoForObjectsMadeDuringUpdate) {
    auto* maker = make("maker")->AddComponent<Recorder>();
    maker->onUpdate = [&] {
        // Frames count from 0, so the condition holds in the second of the two steps below.
        if (Time::frameCount() == 1) make("late")->AddComponent<Recorder>();
    };
    step(2);
    Calls calls = take();
    Calls late;
    for (const auto& c : calls)
        if (c.starts_with("late.")) late.push_back(c);
    EXPECT_EQ(late, (Calls{"late.Awake", "late.OnEnable"})) << "made in frame 1's Update: no Update in that frame";
    step();
    calls = take();
    late.clear();
    for (const auto& c : calls)
        if (c.starts_with("late.")) late.push_back(c);
    EXPECT_EQ(late, (Calls{"late.Start", "late.FixedUpdate", "late.Update", "late.LateUpdate"}))
        << "frame 2 runs a fixed step, after Start";
}

TEST_F(LifecycleTest, ParentActiveStateDrivesChildrenEnableAndDisable) {
    GameObject* parent = make("p");
    GameObject* child = make("c", parent->transform());
    child->AddComponent<Recorder>();
    step();
    take();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(take(), (Calls{"c.OnDisable"}));
    step();
    EXPECT_EQ(take(), Calls{}) << "inactive behaviours get no moments";
    parent->SetActive(true);
    EXPECT_EQ(take(), (Calls{"c.OnEnable"})) << "Awake ran once already";
    // With the child's own flag off, toggling the parent changes nothing for it. The single
    // OnDisable expected below comes from this line.
    child->SetActive(false);
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(take(), (Calls{"c.OnDisable"}));
}

TEST_F(LifecycleTest, DestroyingAnObjectDisablesItsWholeSubtreeThenDestroysItParentsFirst) {
    GameObject* p = make("p");
    GameObject* c1 = make("c1", p->transform());
    make("g", c1->transform())->AddComponent<Recorder>();
    make("c2", p->transform())->AddComponent<Recorder>();
    GameObject* sleeper = make("sleeper", p->transform());
    // Must precede AddComponent: added to an active object, the Recorder would wake at once and
    // later get an OnDestroy.
    sleeper->SetActive(false);
    sleeper->AddComponent<Recorder>();  // never woke: no OnDestroy
    c1->AddComponent<Recorder>();       // added after its child's: order follows the hierarchy, not the making
    p->AddComponent<Recorder>();
    step();
    take();
    Destroy(p);
    step();
    Calls ends;
    // The step that carries out the destruction may also run ordinary frame moments, so only the
    // two ending moments are kept for the comparison.
    for (const std::string& call : take())
        if (call.ends_with("OnDisable") || call.ends_with("OnDestroy")) ends.push_back(call);
    // Two full passes over the subtree, each in the order p, c1, g, c2: every OnDisable comes
    // before the first OnDestroy. Although g got its Recorder before c1 did, c1 still goes first.
    EXPECT_EQ(ends, (Calls{"p.OnDisable", "c1.OnDisable", "g.OnDisable", "c2.OnDisable", "p.OnDestroy", "c1.OnDestroy",
                           "g.OnDestroy", "c2.OnDestroy"}));
}

TEST_F(LifecycleTest, AwakeWaitsForTheFirstActivationAndDisabledBehavioursDoNotStart) {
    GameObject* go = make("a");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    EXPECT_EQ(take(), Calls{});
    go->SetActive(true);
    EXPECT_EQ(take(), (Calls{"a.Awake", "a.OnEnable"}));
    // Disabled before any frame has run, so Start is still owed. It is held back through the next
    // step and delivered in the first frame after re-enabling.
    r->setEnabled(false);
    EXPECT_EQ(take(), (Calls{"a.OnDisable"}));
    step();
    EXPECT_EQ(take(), Calls{});
    r->setEnabled(true);
    step();
    EXPECT_EQ(take(), (Calls{"a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, TemplatesRunNoMoments) {
    GameObject* tpl = GameObject::CreateTemplate("t");
    tpl->AddComponent<Recorder>();
    step();
    EXPECT_EQ(take(), Calls{});
    EXPECT_EQ(tpl->scene(), nullptr);
    EXPECT_EQ(tpl->sceneName(), "");
    EXPECT_FALSE(tpl->activeInHierarchy());
}

TEST_F(LifecycleTest, BehavioursWithoutPerFrameMomentsAreNeverListed) {
    make("q")->AddComponent<Quiet>();
    make("r")->AddComponent<Recorder>();
    step();
    // The moments value is a bit mask of per-frame overrides. Recorder also overrides Awake, Start
    // and others, yet these add no bits; Quiet has none at all and so takes no place in the lists
    // walked each frame.
    EXPECT_EQ(typeOf<Quiet>().moments, 0u);
    EXPECT_EQ(typeOf<Recorder>().moments, unsigned(kFixedUpdate | kUpdate | kLateUpdate));
    EXPECT_EQ(EngineInternals::behaviours(engine).count(1), 1u);
}

TEST_F(LifecycleTest, InstanceIdsAreUniqueAndNegativeAtRunTime) {
    GameObject* a = make("a");
    GameObject* b = make("b");
    EXPECT_LT(a->GetInstanceID(), 0);
    EXPECT_NE(a->GetInstanceID(), b->GetInstanceID());
    EXPECT_NE(a->GetInstanceID(), a->transform()->GetInstanceID());
    // While this flag is set, new objects get positive ids, which keeps loaded content apart from
    // objects made at run time. It has to be reset afterwards, or later objects would be numbered
    // as content too.
    engine.objects().setLoadingContent(true);
    GameObject* loaded = make("loaded");
    engine.objects().setLoadingContent(false);
    EXPECT_GT(loaded->GetInstanceID(), 0);
}

}  // namespace
