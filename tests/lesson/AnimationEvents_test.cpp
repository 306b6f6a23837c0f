/*
 * Drives a looping clip through an Animator and counts how often its timed event arrives at two
 * probes behind the relay. The event names NotifyEvent, which the relay turns into a call of its
 * Event list, where the probes hang as one stored and one runtime listener. A second test calls
 * the relay directly with nothing attached and checks its registration.
 */
#include "lesson/AnimationEvents.h"

#include <gtest/gtest.h>

#include "platform/animation/animator.h"
#include "platform/engine/reflect.h"
#include "support/engine_fixture.h"

using namespace platform;

namespace {

class RelayProbe : public Behaviour {
public:
    int hits = 0;
    void Hit() { ++hits; }
};
// The stored listener names Hit as text, so the operation has to be registered here to be found.
REFLECT(RelayProbe) { reflect<RelayProbe>("RelayProbe").base<Behaviour>().op("Hit", &RelayProbe::Hit); }

class AnimationEventsTest : public testing_support::EngineTest {
protected:
    AnimationEventsTest() { frameTime = 0.25f; }
};

// A looping clip's event calls NotifyEvent by name on the relay's object; each one reaches the listeners.
TEST_F(AnimationEventsTest, PassesEachClipEventOnToItsEventList) {
    auto* clip = engine.createAsset<AnimationClip>("Flap");
    clip->length = 1;
    clip->loop = true;
    AnimationEvent notify;
    notify.time = 0.5f;
    notify.operation = "NotifyEvent";
    clip->events.push_back(notify);
    auto* controller = engine.createAsset<AnimatorController>("Wings");
    controller->addState("Flap", clip);

    GameObject* model = make("Butterfly");
    auto* relay = model->AddComponent<AnimationEvents>();
    model->AddComponent<Animator>()->controller = controller;
    auto* probe = make("Controller")->AddComponent<RelayProbe>();
    relay->Event.AddStoredListener({probe, "Hit", {}});
    auto* watcher = make("Watcher")->AddComponent<RelayProbe>();
    relay->Event.AddListener<&RelayProbe::Hit>(watcher);

    step(3);  // 0.75 s of the clip
    EXPECT_EQ(probe->hits, 1);
    EXPECT_EQ(watcher->hits, 1);
    // The clip has now run 1.75 s: the event at 0.5 came round again at 1.5, in the second loop.
    step(4);
    EXPECT_EQ(probe->hits, 2);
}

TEST_F(AnimationEventsTest, EmptyListAndRegistration) {
    auto* relay = make("Relay")->AddComponent<AnimationEvents>();
    relay->NotifyEvent();
    EXPECT_TRUE(log().empty());
    const TypeInfo* type = TypeRegistry::instance().find("AnimationEvents");
    ASSERT_NE(type, nullptr);
    ASSERT_EQ(type->fields.size(), 1u);
    EXPECT_EQ(type->fields[0].name, "Event");
    EXPECT_NE(type->findOperation("NotifyEvent"), nullptr);
}

}  // namespace
