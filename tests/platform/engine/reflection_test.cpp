/*
 * Private members of a behaviour are registered for reflection and then reached from outside by
 * name. One test reads back the access and stored flag of each field; the other runs a private
 * operation and a private routine and follows their effect through the public rings() getter.
 */
#include <gtest/gtest.h>

#include "platform/engine/reflect.h"
#include "support/engine_fixture.h"

using namespace platform;

namespace {

// Registered from an anonymous namespace, with private members of every kind.
class Gauge : public Behaviour {
public:
    float speed = 1;
    int rings() const { return rings_; }

private:
    // Opens the private members to the REFLECT block below, which stands outside the class and
    // takes their addresses.
    REFLECT_PRIVATE(Gauge);
    void Ring() { ++rings_; }
    Routine RingNextFrame() {
        co_await WaitForNextFrame{};
        Ring();
    }
    float height = 2;
    int rings_ = 0;
};

REFLECT(Gauge) {
    reflect<Gauge>("Gauge")
        .base<Behaviour>()
        .field("speed", &Gauge::speed)
        .field("height", &Gauge::height, Access::PrivateStored)
        .field("rings", &Gauge::rings_, Access::Private)
        .op("Ring", &Gauge::Ring)
        .routine("RingNextFrame", &Gauge::RingNextFrame);
}

using ReflectionTest = testing_support::EngineTest;

TEST_F(ReflectionTest, FieldsKeepTheAccessTheyAreRegisteredWith) {
    struct Case {
        const char* name;
        Access access;
        bool stored;
    };
    // "height" and "rings" are both private in C++; the access given at registration alone decides
    // that the first is stored and the second is not.
    const Case cases[] = {
        {"speed", Access::Public, true},
        {"height", Access::PrivateStored, true},
        {"rings", Access::Private, false},
    };
    for (const Case& c : cases) {
        const FieldInfo* f = typeOf<Gauge>().findField(c.name);
        ASSERT_NE(f, nullptr) << c.name;
        EXPECT_EQ(f->access, c.access) << c.name;
        EXPECT_EQ(f->stored, c.stored) << c.name;
    }
}

TEST_F(ReflectionTest, PrivateOperationsAndRoutinesAreReachedByName) {
    auto* gauge = make("gauge")->AddComponent<Gauge>();
    EXPECT_TRUE(callByName(gauge, "Ring"));
    // The start call runs the routine only up to its co_await, so the count stays at 1 from the
    // direct call. The next frame resumes it and makes 2.
    gauge->StartCoroutine("RingNextFrame");
    EXPECT_EQ(gauge->rings(), 1);
    step();
    EXPECT_EQ(gauge->rings(), 2);
}

}  // namespace
