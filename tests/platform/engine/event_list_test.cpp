/*
 * Checks in which order an event list calls its listeners and which ones it calls. Stored
 * listeners name an operation by string and may carry a fixed argument, while run-time listeners
 * are bound in code. Each operation appends a line with its object's name to a shared list, which
 * is cleared before each test, so one comparison covers order, target and argument.
 */
#include <gtest/gtest.h>

#include "platform/engine/reflect.h"
#include "support/engine_fixture.h"

using namespace platform;

namespace {

std::vector<std::string> g_heard;

class Listener : public Behaviour {
public:
    EventList<> event;
    void Hear() { g_heard.push_back(name() + ".Hear"); }
    void Other() { g_heard.push_back(name() + ".Other"); }
    void Value(float v) { g_heard.push_back(name() + ".Value " + str(v)); }
    void Named(std::string s) { g_heard.push_back(name() + ".Named " + s); }
};
// Stored listeners look their operation up by these names. Other is left out, since the tests add
// it only as a member pointer, which needs no lookup.
REFLECT(Listener) {
    reflect<Listener>("Listener")
        .base<Behaviour>()
        .field("event", &Listener::event)
        .op("Hear", &Listener::Hear)
        .op("Value", &Listener::Value)
        .op("Named", &Listener::Named);
}

class EventListTest : public testing_support::EngineTest {
protected:
    void SetUp() override { g_heard.clear(); }
};

using Heard = std::vector<std::string>;

TEST_F(EventListTest, StoredListenersRunFirstThenRunTimeOnesInOrderAdded) {
    auto* a = make("a")->AddComponent<Listener>();
    auto* b = make("b")->AddComponent<Listener>();
    EventList<> list;
    // Added first but heard third, because both stored listeners run before any run-time one.
    list.AddListener<&Listener::Other>(b);
    list.AddStoredListener({a, "Hear", {}});
    list.AddListener<&Listener::Hear>(a);
    list.AddStoredListener({b, "Named", Arg::of("fixed")});
    list.Invoke();
    EXPECT_EQ(g_heard, (Heard{"a.Hear", "b.Named fixed", "b.Other", "a.Hear"}));
    EXPECT_EQ(list.storedListenerCount(), 2);
    EXPECT_EQ(list.runtimeListenerCount(), 2);
}

TEST_F(EventListTest, RemovingARunTimeListenerRemovesEveryOneWithTheSameTargetAndOperation) {
    auto* a = make("a")->AddComponent<Listener>();
    auto* b = make("b")->AddComponent<Listener>();
    EventList<> list;
    list.AddStoredListener({a, "Hear", {}});
    list.AddListener<&Listener::Hear>(a);
    list.AddListener<&Listener::Hear>(a);
    list.AddListener<&Listener::Other>(a);
    list.AddListener<&Listener::Hear>(b);
    // Takes out both entries of a.Hear. The same operation on b and another operation on a stay,
    // as target and operation must both match.
    list.RemoveListener<&Listener::Hear>(a);
    list.Invoke();
    EXPECT_EQ(g_heard, (Heard{"a.Hear", "a.Other", "b.Hear"})) << "the stored listener is not removed";
    g_heard.clear();
    list.RemoveAllListeners();
    list.Invoke();
    EXPECT_EQ(g_heard, (Heard{"a.Hear"})) << "remove-all leaves the stored ones";
    EXPECT_EQ(list.storedListenerCount(), 1);
    EXPECT_EQ(list.runtimeListenerCount(), 0);
}

TEST_F(EventListTest, ListenersChangedFromInsideAnInvokeTakeEffectAtTheNextOne) {
    auto* a = make("a")->AddComponent<Listener>();
    EventList<> list;
    list.AddListener(a, "remover", [&] {
        g_heard.push_back("remover");
        // The running Invoke keeps the listeners it started with: a.Other is still heard although
        // it has just been removed, and the a.Hear added next has to wait.
        list.RemoveAllListeners();
        list.AddListener<&Listener::Hear>(a);
    });
    list.AddListener<&Listener::Other>(a);
    list.Invoke();
    EXPECT_EQ(g_heard, (Heard{"remover", "a.Other"}));
    g_heard.clear();
    // The remover took itself out as well, so only a.Hear is left.
    list.Invoke();
    EXPECT_EQ(g_heard, (Heard{"a.Hear"}));
}

TEST_F(EventListTest, DynamicArgumentsReachStoredListenersWithoutAFixedOne) {
    auto* a = make("a")->AddComponent<Listener>();
    EventList<float> list;
    list.AddStoredListener({a, "Value", {}});
    // A fixed argument wins over the one passed to Invoke: this listener hears 2.5 and the one
    // before it 0.25.
    list.AddStoredListener({a, "Value", Arg::of(2.5f)});
    list.Invoke(0.25f);
    EXPECT_EQ(g_heard, (Heard{"a.Value 0.25", "a.Value 2.5"}));
}

TEST_F(EventListTest, ListenersOfRemovedTargetsAreSkipped) {
    auto* a = make("a")->AddComponent<Listener>();
    EventList<> list;
    list.AddStoredListener({a, "Hear", {}});
    list.AddListener<&Listener::Other>(a);
    Destroy(a->gameObject());
    // The target goes at the end of this frame. The list still holds both listeners and must pass
    // over them without an error or a log entry.
    step();
    list.Invoke();
    EXPECT_TRUE(g_heard.empty());
    EXPECT_TRUE(logTexts().empty());
}

}  // namespace
