/*
 * These tests copy a template with Instantiate and compare the copy with its source, field by
 * field. Holder carries one member for each copying rule: references into and out of the template,
 * plain values, a private counter and both kinds of listener. Its Awake stores the child count, so
 * one number tells both that it woke and how much of the hierarchy existed by then. The REFLECT
 * block matters to the outcome, since fields and operations are registered there by name.
 */
#include <gtest/gtest.h>

#include "platform/engine/reflect.h"
#include "support/engine_fixture.h"

using namespace platform;

namespace {

class Holder : public Behaviour {
public:
    Ref<GameObject> inner;
    Ref<GameObject> outer;
    Ref<Holder> self;
    float speed = 1;
    int runtimeCounter = 0;  // not stored: starts afresh in every copy
    EventList<> onEvent;
    // Stays -1 until Awake runs; any value from 0 up is the child count seen at that moment.
    int awakeAt = -1;
    void Awake() override { awakeAt = static_cast<int>(gameObject()->transform()->childCount()); }
    void Ping() {}
};
REFLECT(Holder) {
    reflect<Holder>("Holder")
        .base<Behaviour>()
        .field("inner", &Holder::inner)
        .field("outer", &Holder::outer)
        .field("self", &Holder::self)
        .field("speed", &Holder::speed)
        .field("runtimeCounter", &Holder::runtimeCounter, Access::Private)
        .field("onEvent", &Holder::onEvent)
        .op("Ping", &Holder::Ping);
}

using InstantiateTest = testing_support::EngineTest;

TEST_F(InstantiateTest, InnerReferencesPointToTheCopyOuterOnesAreKept) {
    GameObject* outside = make("outside");
    GameObject* tpl = GameObject::CreateTemplate("tpl");
    GameObject* child = GameObject::CreateTemplate("child");
    child->transform()->SetParent(tpl->transform(), false);
    auto* h = tpl->AddComponent<Holder>();
    h->inner = child;
    h->outer = outside;
    h->self = h;
    h->speed = 3;
    h->runtimeCounter = 7;
    // A stored listener names its operation as text, so "Ping" must match the .op registration.
    // The copy receives this one, retargeted to itself, while the runtime listener added next is
    // not carried over.
    h->onEvent.AddStoredListener({h, "Ping", {}});
    h->onEvent.AddListener<&Holder::Ping>(h);

    GameObject* copy = Instantiate(tpl, Vector3(1, 2, 3), Quaternion::Euler(0, 90, 0));
    auto* c = copy->GetComponent<Holder>();
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c, h);
    EXPECT_EQ(c->inner.get(), copy->transform()->GetChild(0)->gameObject());
    EXPECT_EQ(c->outer.get(), outside);
    EXPECT_EQ(c->self.get(), c);
    EXPECT_EQ(c->speed, 3);
    EXPECT_EQ(c->runtimeCounter, 0);
    ASSERT_EQ(c->onEvent.storedListenerCount(), 1);
    EXPECT_EQ(c->onEvent.stored()[0].target.get(), c);
    EXPECT_EQ(c->onEvent.runtimeListenerCount(), 0);
    EXPECT_EQ(c->awakeAt, 1) << "awake inside the call, with the hierarchy complete";
    EXPECT_EQ(copy->scene(), scene);
    EXPECT_EQ(copy->transform()->position(), Vector3(1, 2, 3));
    EXPECT_EQ(h->awakeAt, -1) << "the template itself never wakes";
    EXPECT_LT(copy->GetInstanceID(), 0);
}

TEST_F(InstantiateTest, CopyUnderAParentKeepsLocalPlacementUnlessAskedForWorld) {
    GameObject* parent = make("parent");
    parent->transform()->setPosition({10, 0, 0});
    GameObject* tpl = GameObject::CreateTemplate("tpl");
    tpl->transform()->setLocalPosition({1, 0, 0});
    GameObject* local = Instantiate(tpl, parent->transform(), false);
    // Keeping world placement leaves the copy at x = 1 under a parent at x = 10, while the local
    // form gives 10 + 1 = 11.
    GameObject* world = Instantiate(tpl, parent->transform(), true);
    EXPECT_EQ(local->transform()->position(), Vector3(11, 0, 0));
    EXPECT_EQ(world->transform()->position(), Vector3(1, 0, 0));
    EXPECT_TRUE(local->activeInHierarchy());
}

TEST_F(InstantiateTest, InactiveTemplateGivesAnInactiveCopyThatWakesWhenActivated) {
    GameObject* tpl = GameObject::CreateTemplate("tpl");
    // Switched off before the component is added, so Holder has no chance to wake on the template
    // or on the copy.
    tpl->SetActive(false);
    tpl->AddComponent<Holder>();
    GameObject* copy = Instantiate(tpl);
    auto* c = copy->GetComponent<Holder>();
    EXPECT_EQ(c->awakeAt, -1);
    copy->SetActive(true);
    // The copy has no children, so 0 here means that Awake ran, not that nothing happened.
    EXPECT_EQ(c->awakeAt, 0);
}

}  // namespace
