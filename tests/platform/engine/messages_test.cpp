/*
 * Operations registered by name are called through SendMessage, and each Receiver notes what
 * arrived, so the tests can tell delivery from silence or a logged error. The same registrations
 * are then looked up directly in the TypeRegistry. The remaining tests cover number and bool
 * formatting and calls made with null.
 */
#include <gtest/gtest.h>

#include "platform/engine/reflect.h"
#include "support/engine_fixture.h"

using namespace platform;

namespace {

class Receiver : public Behaviour {
public:
    std::vector<std::string> got;
    void Alert(std::string s) { got.push_back("Alert " + s); }
    void Count(int n) { got.push_back("Count " + str(n)); }
    void Poke() { got.push_back("Poke"); }
};
REFLECT(Receiver) {
    // Registered under a short and a full name; both find the same TypeInfo, and the error texts
    // below use the short one.
    reflect<Receiver>("Receiver", "tests.Receiver")
        .base<Behaviour>()
        .op("Alert", &Receiver::Alert)
        .op("Count", &Receiver::Count)
        .op("Poke", &Receiver::Poke);
}

// Registers no operations, so a message passes it by without an error while the Receivers on
// either side still get it.
class Bystander : public Behaviour {};

using MessagesTest = testing_support::EngineTest;

TEST_F(MessagesTest, AMessageReachesEveryBehaviourOfTheObjectThatRegisteredIt) {
    GameObject* go = make("o");
    auto* r1 = go->AddComponent<Receiver>();
    go->AddComponent<Bystander>();
    auto* r2 = go->AddComponent<Receiver>();
    go->SendMessage("Alert", Arg::of("Started"));
    // A name that no behaviour registered is dropped silently, as the empty log at the end
    // confirms.
    go->SendMessage("Unknown", Arg::of("x"));
    go->SendMessage("Poke", Arg::of(3));  // an argument to an operation without one is ignored
    EXPECT_EQ(r1->got, (std::vector<std::string>{"Alert Started", "Poke"}));
    EXPECT_EQ(r2->got, r1->got);
    EXPECT_TRUE(logTexts().empty());
}

TEST_F(MessagesTest, AnArgumentOfTheWrongKindLogsAnErrorNamingTypeAndOperation) {
    auto* r = make("o")->AddComponent<Receiver>();
    r->SendMessage("Count", Arg::of("five"));
    // Leaving out a required argument is an error, whereas a surplus one is ignored. The call is
    // not made with a default, so got stays empty.
    r->SendMessage("Alert");
    EXPECT_TRUE(r->got.empty());
    ASSERT_EQ(log().size(), 2u);
    EXPECT_EQ(log()[0].level, LogLevel::Error);
    EXPECT_EQ(log()[0].text, "Cannot call Receiver.Count: it takes int argument, given string");
    EXPECT_EQ(log()[1].text, "Cannot call Receiver.Alert: it takes string argument, given no");
    EXPECT_EQ(log()[0].contextId, r->GetInstanceID());
}

TEST_F(MessagesTest, RegistryFindsTypesByShortAndFullName) {
    const TypeInfo* t = TypeRegistry::instance().find("Receiver");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t, TypeRegistry::instance().find("tests.Receiver"));
    EXPECT_EQ(t->base, &typeOf<Behaviour>());
    EXPECT_TRUE(t->isA(typeOf<Component>()));
    ASSERT_NE(t->findOperation("Count"), nullptr);
    EXPECT_EQ(t->findOperation("Count")->arg, ArgKind::Int);
    const PropertyInfo* enabled = t->findProperty("enabled");
    ASSERT_NE(enabled, nullptr);
    // The lookup on Receiver reaches inherited properties, and declaringType still names the base
    // that registered them.
    EXPECT_EQ(enabled->declaringType, &typeOf<Behaviour>());
    EXPECT_TRUE(enabled->writable);
    EXPECT_FALSE(t->findProperty("isActiveAndEnabled")->writable);
    GameObject* go = make("o");
    // Creates the component from its TypeInfo alone, with no C++ type at the call site.
    Component* made = go->AddComponent(*t);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(&made->type(), t);
}

TEST_F(MessagesTest, TextOfNumbersAndBools) {
    EXPECT_EQ(str(0.9916667f), "0.9916667");
    // Has to keep its digits: fixed rounding to fewer places would turn it into 12.
    EXPECT_EQ(str(11.999999f), "11.999999");
    EXPECT_EQ(str(1e-7f), "1e-07");
    EXPECT_EQ(str(12.0f), "12");
    EXPECT_EQ(cat("a ", true, " ", false, " ", 3, " ", 0.5f), "a True False 3 0.5");
}

TEST_F(MessagesTest, UnsetReferencesNeverCrash) {
    Ref<GameObject> none;
    EXPECT_FALSE(none);
    EXPECT_EQ(none.get(), nullptr);
    EXPECT_FALSE(callByName(nullptr, "Poke"));
    Destroy(nullptr);
    // The cast gives the null a type, so this is the GameObject form of the call.
    EXPECT_EQ(Instantiate(static_cast<GameObject*>(nullptr)), nullptr);
    // Runs a frame after Destroy(nullptr), so that a null left waiting for removal would show up
    // here.
    step();
}

}  // namespace
