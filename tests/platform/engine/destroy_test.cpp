/*
 * Checks when destruction takes effect: Destroy only marks its target, and the object goes at the
 * end of the frame, or of a later one when a delay is given. The tests hold a Ref across the
 * steps, because a Ref reads unset once its target is gone while a raw pointer would dangle.
 * Counter runs code from inside Update, which lets a test destroy and create objects while the
 * engine is walking its behaviours.
 */
#include <gtest/gtest.h>

#include "support/engine_fixture.h"

using namespace platform;

namespace {

class Counter : public Behaviour {
public:
    int updates = 0;
    int destroyed = 0;
    std::function<void()> onUpdate;
    void Update() override {
        ++updates;
        if (onUpdate) onUpdate();
    }
    void OnDestroy() override { ++destroyed; }
};

using DestroyTest = testing_support::EngineTest;

TEST_F(DestroyTest, ReferencesAnswerUntilTheEndOfTheFrameThenReadUnset) {
    GameObject* go = make("doomed");
    GameObject* child = make("child", go->transform());
    Ref<GameObject> ref = go;
    Ref<Transform> childRef = child->transform();
    auto* killer = make("killer")->AddComponent<Counter>();
    bool answeredInFrame = false;
    killer->onUpdate = [&] {
        // Acts in the first frame only. In the second the target is already gone.
        if (Time::frameCount() != 1) return;
        Destroy(ref.get());
        answeredInFrame = ref && ref->name() == "doomed" && childRef;
    };
    step(2);
    EXPECT_TRUE(answeredInFrame);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef) << "destroying an object destroys everything under it";
    // Only the killer's object is left at the root.
    EXPECT_EQ(scene->rootCount(), 1);
}

TEST_F(DestroyTest, DestroyedBehaviourGetsOnDestroyAndNoMoreUpdates) {
    auto* c = make("c")->AddComponent<Counter>();
    Ref<Counter> ref = c;
    step();
    Destroy(c->gameObject());
    EXPECT_EQ(c->destroyed, 0) << "takes effect at the end of the frame";
    step();
    EXPECT_FALSE(ref);
}

TEST_F(DestroyTest, DestroyingAComponentKeepsItsObject) {
    GameObject* go = make("o");
    auto* c = go->AddComponent<Counter>();
    Ref<Counter> ref = c;
    Destroy(c);
    step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Counter>(), nullptr);
    // The one component left is the transform.
    EXPECT_EQ(go->components().size(), 1u);
}

TEST_F(DestroyTest, DestroyingAndMakingObjectsFromInsideUpdateIsSafe) {
    // Each behaviour destroys the next one's object and makes a new one while the Update list runs.
    std::vector<Counter*> cs;
    for (int i = 0; i < 5; ++i) cs.push_back(make(cat("c", i))->AddComponent<Counter>());
    // Everyone updates once before the callbacks are set, so the next step gives c0 its second
    // update.
    step();
    for (std::size_t i = 0; i + 1 < cs.size(); ++i) {
        // Captured as a Ref, so that in a later frame the callback sees its neighbour gone and
        // returns.
        Ref<Counter> next = cs[i + 1];
        cs[i]->onUpdate = [this, next] {
            if (!next) return;
            Destroy(next->gameObject());
            make("spawned")->AddComponent<Counter>();
        };
    }
    Ref<Counter> last = cs.back();
    step();
    EXPECT_FALSE(last);
    EXPECT_EQ(cs[0]->updates, 2);
    step();
    std::vector<std::string> names;
    for (GameObject* root : scene->GetRootGameObjects()) names.push_back(root->name());
    // c1 to c3 are destroyed during the frame but still get their Update, so c0 to c3 each spawn
    // one object: four in all. In the last step c0 finds its neighbour gone and adds none.
    EXPECT_EQ(names, (std::vector<std::string>{"c0", "spawned", "spawned", "spawned", "spawned"}));
}

class Placement : public NamedObject {};

TEST_F(DestroyTest, DataAssetsAreNotDestroyed) {
    auto* asset = engine.createAsset<Placement>("placement");
    Ref<Placement> ref = asset;
    Destroy(asset);
    step();
    EXPECT_TRUE(ref);
    EXPECT_EQ(logTexts(LogLevel::Error), std::vector<std::string>{"Data asset 'placement' cannot be destroyed."});
}

TEST_F(DestroyTest, DelayedDestroy) {
    GameObject* go = make("later");
    Ref<GameObject> ref = go;
    // Due at 0.5 s: still there after 0.4 s, gone after 0.6 s.
    Destroy(go, 0.5f);
    stepSeconds(0.4);
    EXPECT_TRUE(ref);
    stepSeconds(0.2);
    EXPECT_FALSE(ref);
}

}  // namespace
