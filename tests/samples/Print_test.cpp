/*
 * Checks that a key or mouse button going down raises a stored event, and that a listener turns
 * the event into a log line. The fixture puts the event source and the listener on separate
 * objects, links them by operation name and runs one frame. Tests then set input and read the log
 * a frame at a time, or call the listener directly or by name.
 */
#include "samples/Print.h"

#include <gtest/gtest.h>

#include "samples/handler.h"
#include "support/engine_fixture.h"

using namespace platform;

namespace {

class PrintTest : public testing_support::EngineTest {
protected:
    PrintTest() {
        auto* print = make("player")->AddComponent<Print>();
        auto* h = make("handler")->AddComponent<handler>();
        print->m_MyEvent.AddStoredListener(StoredListener{h, "HandleDeath", {}});
        step();
    }
    // Clears the log before the step, so the result holds the texts of this one frame only.
    std::vector<std::string> frame() {
        clearLog();
        step();
        return logTexts();
    }
};

using Texts = std::vector<std::string>;

TEST_F(PrintTest, AnyKeyOrButtonGoingDownRaisesTheEventOnce) {
    input().pressKey("space");
    input().pressKey("w");
    input().pressMouse(1);
    // Three inputs go down in the same frame, yet the event is raised once.
    EXPECT_EQ(frame(), Texts{"player die :( False"});
    EXPECT_EQ(frame(), Texts{});  // held, not going down
    input().releaseKey("space");
    EXPECT_EQ(frame(), Texts{});
    // A new press counts although "w" and mouse button 1 are still held.
    input().pressMouse(0);
    EXPECT_EQ(frame(), Texts{"player die :( False"});
}

TEST_F(PrintTest, HandleDeathWritesIsDead) {
    make("h")->AddComponent<handler>()->HandleDeath(HitEventArgs(0, true));
    EXPECT_EQ(logTexts(LogLevel::Info), Texts{"player die :( True"});
}

TEST_F(PrintTest, TheEventListIsStoredContent) {
    const FieldInfo* f = typeOf<Print>().findField("m_MyEvent");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->stored);
    const OperationInfo* op = typeOf<handler>().findOperation("HandleDeath");
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->arg, ArgKind::Record);
    // A record of another type is refused by name.
    auto* h = make("h")->AddComponent<handler>();
    clearLog();
    // Vector3 is passed as a record too, so the argument kind fits and the refusal must come from
    // the record's type: one error, no call.
    callByName(h, "HandleDeath", Arg::ofRecord(Vector3(1, 2, 3)));
    EXPECT_EQ(logTexts(LogLevel::Info), Texts{});
    EXPECT_EQ(logTexts(LogLevel::Error).size(), 1u);
    callByName(h, "HandleDeath", Arg::ofRecord(HitEventArgs(1, true)));
    EXPECT_EQ(logTexts(LogLevel::Info), Texts{"player die :( True"});
}

}  // namespace
