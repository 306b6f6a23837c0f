/*
 * Drives GpsNavigation through a simulated location service and checks the one message it logs:
 * the fix, a failure or a timeout. The fixture fills in the location and a test changes the
 * service's status between frames, because the probe looks at it again only after each wait of one
 * second. What counts is therefore the status when a wait ends, not when it changes.
 */
#include "samples/GpsNavigation.h"

#include <gtest/gtest.h>

#include "samples/GpsLocation.h"
#include "support/engine_fixture.h"

using namespace platform;

namespace {

class GpsNavigationTest : public testing_support::EngineTest {
protected:
    GpsNavigationTest() {
        // A quarter of a second is exact in binary, so frame times add up without rounding and can
        // be compared with ==.
        frameTime = 0.25f;
        input().locationEnabledByUser = true;
        // These values are exact in binary too, so they print just as kFix spells them.
        input().location = LocationData{1.5, -2.25, 30.125, 4, 1700000000.5};
    }
    void startProbe() { make("probe")->AddComponent<GpsNavigation>(); }
    /// Sets the status at `at` seconds, then runs to `until` seconds.
    void statusAt(double at, LocationStatus status, double until) {
        stepSeconds(at);
        input().locationStatus = status;
        stepSeconds(until - at);
    }
    static constexpr const char* kFix = "Location: 1.5 -2.25 30.125 4 1700000000.5";
};

TEST_F(GpsNavigationTest, NotEnabledByTheUserEndsSilently) {
    input().locationEnabledByUser = false;
    startProbe();
    stepSeconds(25);
    EXPECT_TRUE(log().empty());
    // The user's setting is checked before the service is switched on.
    EXPECT_FALSE(input().locationServiceStarted);
}

TEST_F(GpsNavigationTest, AReadyServiceGivesTheFixWithoutWaiting) {
    input().locationStatus = LocationStatus::Running;
    startProbe();
    step();
    EXPECT_EQ(logTexts(LogLevel::Info), std::vector<std::string>{kFix});
    EXPECT_TRUE(input().locationServiceStarted);
}

TEST_F(GpsNavigationTest, WaitsWholeSecondsWhileInitializing) {
    startProbe();
    step();                                                           // the frame at 0 s
    EXPECT_EQ(input().locationStatus, LocationStatus::Initializing);  // switched on
    statusAt(2.25, LocationStatus::Running, 2.75);  // ready from the frame at 2.5 s; frames up to 2.75 s
    EXPECT_TRUE(log().empty());
    step();  // the frame at 3 s ends the third wait
    EXPECT_EQ(logTexts(), std::vector<std::string>{kFix});
    EXPECT_EQ(input().locationStatus, LocationStatus::Running);  // left on
}

TEST_F(GpsNavigationTest, OutcomesAfterTheWait) {
    struct Case {
        double at;
        LocationStatus status;
        const char* message;
    };
    // Of the two statuses set at 5 s only Failed gives an error; a service that has stopped still
    // yields the fix. The probe gives up at 20 s, so a change at 19.5 s comes within the twentieth
    // wait and no longer helps.
    for (Case c : {Case{5, LocationStatus::Failed, "Unable to determine device location"},
                   Case{5, LocationStatus::Stopped, kFix},
                   Case{19.5, LocationStatus::Running, "Timed out"},  // ready during the last wait: too late
                   Case{30, LocationStatus::Running, "Timed out"}}) {
        SCOPED_TRACE(c.message);
        clearLog();
        // The previous case leaves its status behind, and each probe must find the service
        // switched off.
        input().locationStatus = LocationStatus::Stopped;
        startProbe();
        // The two extra seconds exceed one wait, so the probe gets to see the new status and log.
        statusAt(c.at, c.status, c.at + 2);  // seconds after this probe started
        EXPECT_EQ(logTexts(LogLevel::Info), std::vector<std::string>{c.message});
    }
}

TEST_F(GpsNavigationTest, TimesOutAfterExactlyTwentyOneSecondWaits) {
    startProbe();
    step();                                                 // the probe starts and switches the service on
    // The step has already moved the clock on to the next frame, so one frame is taken off.
    const double started = engine.time().time - frameTime;  // the time of that frame
    while (log().empty() && engine.time().time < 30) step();
    ASSERT_EQ(logTexts(), std::vector<std::string>{"Timed out"});
    EXPECT_EQ(log()[0].time - started, 20.0);
}

TEST_F(GpsNavigationTest, TheLocationComponentAlwaysGivesZero) {
    auto* gps = make("gps")->AddComponent<GpsLocation>();
    const Location p = gps->Position();
    EXPECT_EQ(p.latitude, 0);
    EXPECT_EQ(p.longitude, 0);
    EXPECT_EQ(p.altitude, 0);
    // Reading by name through the type's properties must agree with the direct call above.
    EXPECT_EQ(typeOf<GpsLocation>().findProperty("Position")->get(gps),
              (Json{{"latitude", 0}, {"longitude", 0}, {"altitude", 0}}));
}

}  // namespace
