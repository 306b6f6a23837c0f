/*
 * Moves a thermometer between tagged trigger zones and reads the height of its column. Inside a
 * hot or cold zone a physics step moves the column towards the zone's level by the fraction in
 * `time`, and the frame update then raises `time`. Leaving clears `temp` and starts a return to
 * the middle that steps at the end of frames. The tests rely on that order within a frame: trigger
 * events, update, then the return.
 */
#include "topics/Thermometer.h"

#include "platform/physics/physics.h"
#include "step_machine.h"
#include "support/engine_fixture.h"

using namespace platform;
using testing_support::fieldOf;

namespace {

class ThermometerTest : public testing_support::EngineTest {
protected:
    GameObject* body = make("Thermometer");
    GameObject* column = make("Mercury", body->transform());
    Thermometer* thermometer = body->AddComponent<Thermometer>();

    void SetUp() override {
        frameTime = 0.02f;  // one physics step per frame
        body->AddComponent<BoxCollider>();
        body->AddComponent<Rigidbody>();
        // x and z differ from 1 on purpose: an approach step writes 1 to both, so an untouched
        // column can be told apart.
        column->transform()->setLocalScale({0.3f, 0.7f, 0.5f});
        thermometer->mercry = column;
        // The zones lie far from each other and from the origin, so the thermometer starts in none
        // of them.
        zone("hot", {10, 0, 0});
        zone("cold", {-10, 0, 0});
        zone("water", {20, 0, 0});
        step();  // Start, and `time` at 0.01
    }
    void zone(std::string tag, Vector3 at) {
        GameObject* z = make(tag);
        z->setTag(std::move(tag));
        z->transform()->setPosition(at);
        z->AddComponent<BoxCollider>()->isTrigger = true;
    }
    void moveTo(Vector3 at) { body->transform()->setPosition(at); }
    float level() { return column->transform()->localScale().y; }
    float time() { return fieldOf(thermometer, "time").get<float>(); }
};

struct Zone {
    Vector3 at;
    float target;
};

TEST_F(ThermometerTest, AZoneDrawsTheColumnToItsLevelAndLeavingItReturnsToTheMiddleIn10Seconds) {
    for (Zone z : {Zone{{10, 0, 0}, 0.98f}, Zone{{-10, 0, 0}, 0.4f}}) {
        SCOPED_TRACE(z.target);
        const float start = level();
        moveTo(z.at);
        step();  // entering: no step yet
        EXPECT_EQ(level(), start);
        EXPECT_EQ(fieldOf(thermometer, "temp"), false);
        EXPECT_EQ(time(), 0.01f);
        step();  // the first step inside closes 0.01 of the distance
        // `time` is the fraction of the remaining distance. From 0.7 towards 0.98 the first step
        // adds 0.28 × 0.01 and gives 0.7028.
        EXPECT_EQ(level(), start + (z.target - start) * 0.01f);
        EXPECT_EQ(column->transform()->localScale().x, 1);
        EXPECT_EQ(column->transform()->localScale().z, 1);
        EXPECT_EQ(time(), 0.01f + 0.02f * 0.1f);
        // `time` grows by 0.002 per frame, so going from 0.01 to 1 takes 495 frames, or 9.9 s.
        // Past 1 the next step lands exactly on the target.
        stepSeconds(9.9);
        EXPECT_GT(time(), 1);
        step();
        EXPECT_EQ(level(), z.target);

        moveTo({0, 0, 0});
        // 250 frames are 5 s of a 10 s return, so the level is near the mean of the target and
        // 0.7.
        step(250);  // halfway back
        EXPECT_EQ(fieldOf(thermometer, "temp"), false);
        EXPECT_EQ(time(), 0.01f);
        EXPECT_NEAR(level(), (z.target + 0.7f) / 2, 1e-3f);
        step(260);
        const float end = level();
        // The return may stop up to one frame's share short: 0.1 × 0.02 × 0.28 is 0.00056 for the
        // hot zone.
        EXPECT_NEAR(end, 0.7f, 0.1f * frameTime * std::abs(0.7f - z.target) + 1e-6f);
        // A product that is not negative means the column is still on the zone's side of the
        // middle, whether it came from above or below.
        EXPECT_GE((end - 0.7f) * (z.target - 0.7f), -1e-7f) << "short of the middle, never past it";
        step(10);
        EXPECT_EQ(level(), end) << "the return has ended";
    }
}

TEST_F(ThermometerTest, ThePhysicsStepAtEntryFollowsTheFormulaFromTheMiddle) {
    column->transform()->setLocalScale({1, 0.7f, 1});
    moveTo({10, 0, 0});
    // The first frame enters the zone and the second makes the first approach step.
    step(2);
    EXPECT_NEAR(level(), 0.7028f, 1e-6f);
}

TEST_F(ThermometerTest, EnteringAZoneDuringAReturnEndsItAndTheApproachStartsFromTheLevelReached) {
    moveTo({10, 0, 0});
    stepSeconds(11);
    moveTo({0, 0, 0});
    step(100);
    moveTo({-10, 0, 0});
    step();  // entering: the return still steps at the end of this frame
    const float reached = level();
    EXPECT_LT(reached, 0.98f);
    step();
    EXPECT_EQ(level(), reached + (0.4f - reached) * 0.01f);
    for (int i = 0; i < 5; ++i) {
        const float before = level();
        // Read before the frame, because the physics step uses `time` before the update raises it.
        const float rate = time();
        step();
        EXPECT_EQ(level(), before + (0.4f - before) * rate) << "no return step overwrites it";
    }
}

TEST_F(ThermometerTest, OtherTagsDoNothingWhileOverlapping) {
    moveTo({20, 0, 0});
    step(50);
    EXPECT_EQ(level(), 0.7f);
    EXPECT_EQ(column->transform()->localScale().x, 0.3f) << "nothing written";
    EXPECT_EQ(fieldOf(thermometer, "temp"), false);
}

TEST_F(ThermometerTest, LeavingAZoneOfAnyTagClearsTheFlagAndStartsAReturnWhileAHotZoneStillOverlaps) {
    moveTo({10, 0, 0});
    // Eleven seconds bring `time` past 1, so the column is settled at the hot zone's level.
    stepSeconds(11);
    for (const char* tag : {"water", "Untagged", "cold"}) {
        SCOPED_TRACE(tag);
        GameObject* other = make("Other");
        other->setTag(tag);
        auto* collider = other->AddComponent<BoxCollider>();
        collider->isTrigger = true;
        // Called directly, so the exit comes without the body moving and the hot zone keeps
        // overlapping.
        thermometer->OnTriggerExit(collider);
        EXPECT_EQ(fieldOf(thermometer, "temp"), false);
        // Moves the column off its level. The exit left `time` above 1, and the hot zone sets the
        // flag before the update could reset it, so one step goes straight back to 0.98.
        column->transform()->setLocalScale({1, 0.9f, 1});
        step();  // the hot zone sets the flag again; the return sees it at its first end-of-frame step
        EXPECT_EQ(fieldOf(thermometer, "temp"), true);
        EXPECT_EQ(level(), 0.98f);
    }
}

TEST_F(ThermometerTest, LeavingOneOfTwoOverlappingZonesRestartsTheReturnUntilTheNextPhysicsStep) {
    zone("water", {10.8f, 0, 0});  // overlaps the hot zone
    // With unit boxes the body spans 9.9 to 10.9, touching the hot zone up to 10.5 and the water
    // from 10.3. At 9.7 it ends at 10.2 and has left the water.
    moveTo({10.4f, 0, 0});         // in both
    stepSeconds(11);
    ASSERT_EQ(level(), 0.98f);
    moveTo({9.7f, 0, 0});  // out of the water, still in the hot zone
    step();                // the hot zone's stay, then the water's exit
    EXPECT_EQ(fieldOf(thermometer, "temp"), false);
    EXPECT_EQ(time(), 0.01f) << "Update saw the flag cleared";
    const float reached = level();
    EXPECT_LT(reached, 0.98f) << "the return took its step at the end of the frame";
    // The update reset `time` to 0.01 in the previous frame, so this step closes a hundredth of
    // the distance instead of jumping to the target.
    step();  // the hot zone sets the flag again and the approach starts over from the level reached
    EXPECT_EQ(fieldOf(thermometer, "temp"), true);
    EXPECT_EQ(level(), reached + (0.98f - reached) * 0.01f);
}

}  // namespace
