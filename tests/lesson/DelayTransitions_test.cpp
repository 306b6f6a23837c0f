/*
 * Records the times at which two event lists of the relay fire: transitions at start, and
 * DelayAniamtion some time after each DelayAnimation call. The fixture attaches one probe to each
 * list and runs the first frame, so a test begins with the start already behind it. Tests then
 * call DelayAnimation, step in quarter seconds and compare the recorded times exactly.
 */
#include "lesson/DelayTransitions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/reflect.h"
#include "support/engine_fixture.h"

using namespace platform;

namespace {

// Records the scaled time of each call.
class DelayProbe : public Behaviour {
public:
    std::vector<double> times;
    void Hit() { times.push_back(Time::timeAsDouble()); }
};
REFLECT(DelayProbe) { reflect<DelayProbe>("DelayProbe").base<Behaviour>().op("Hit", &DelayProbe::Hit); }

class DelayTransitionsTest : public testing_support::EngineTest {
protected:
    DelayTransitionsTest() {
        frameTime = 0.25f;  // exact in binary: times compare exactly
        relay = make("Relay")->AddComponent<DelayTransitions>();
        started = make("Started")->AddComponent<DelayProbe>();
        delayed = make("Delayed")->AddComponent<DelayProbe>();
        relay->transitions.AddStoredListener({started, "Hit", {}});
        relay->DelayAniamtion.AddListener<&DelayProbe::Hit>(delayed);
        // The listeners must be attached before this frame, because transitions fires in it and
        // does not fire again.
        step();
    }
    DelayTransitions* relay = nullptr;
    DelayProbe* started = nullptr;
    DelayProbe* delayed = nullptr;
};

TEST_F(DelayTransitionsTest, TransitionsRunOnceAtStart) {
    // These 2 s outlast the default delay of 1.0 s, so an empty delayed list shows that starting
    // alone does not begin a delay.
    step(8);
    EXPECT_EQ(started->times.size(), 1u);
    EXPECT_TRUE(delayed->times.empty());
}

TEST_F(DelayTransitionsTest, EachCallWaitsItsOwnDelay) {
    const double t0 = Time::timeAsDouble();
    relay->DelayAnimation();
    step(2);
    relay->DelayAnimation();
    step(8);
    // The second call comes two frames, or 0.5 s, after the first, so it is due at 0.5 + 1.0 =
    // 1.5.
    EXPECT_EQ(delayed->times, (std::vector<double>{t0 + 1.0, t0 + 1.5}));
}

TEST_F(DelayTransitionsTest, DelayIsReadAtTheCall) {
    const double t0 = Time::timeAsDouble();
    relay->DelayAnimation();
    relay->DelayTime = 0.25f;  // the waiting routine keeps 1.0
    relay->DelayAnimation();
    step(8);
    // Times appear in the order they fall due, so the second call comes first.
    EXPECT_EQ(delayed->times, (std::vector<double>{t0 + 0.25, t0 + 1.0}));
}

TEST_F(DelayTransitionsTest, ZeroDelayRunsAtALaterResumptionNeverInsideTheCall) {
    relay->DelayTime = 0;
    relay->DelayAnimation();
    EXPECT_TRUE(delayed->times.empty());
    step();
    EXPECT_EQ(delayed->times.size(), 1u);
    step(4);
    EXPECT_EQ(delayed->times.size(), 1u) << "once per call";
}

TEST_F(DelayTransitionsTest, RegisteredWithItsDefault) {
    const TypeInfo* type = TypeRegistry::instance().find("DelayTransitions");
    ASSERT_NE(type, nullptr);
    std::vector<std::string> names;
    for (const FieldInfo& f : type->fields) names.push_back(f.name);
    EXPECT_EQ(names, (std::vector<std::string>{"transitions", "DelayTime", "DelayAniamtion"}));
    auto* fresh = make("Fresh")->AddComponent<DelayTransitions>();
    EXPECT_EQ(type->findField("DelayTime")->get(fresh), 1.0);
    EXPECT_TRUE(callByName(relay, "DelayAnimation"));
    step(4);
    // The four frames so far began 0, 0.25, 0.5 and 0.75 s after the call, all too early.
    EXPECT_TRUE(delayed->times.empty());
    step();  // the frame that begins 1.0 s after the call
    EXPECT_EQ(delayed->times.size(), 1u);
}

}  // namespace
