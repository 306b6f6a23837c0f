/*
 * Checks how acceleration readings swing an object around its target. Each frame feeds one reading
 * to a filter, and the mean of the filter gives a limited yaw and pitch that are applied to the
 * pose saved at the start. The tests set input().acceleration, run frames and let expectOrbit
 * rebuild the expected pose on a separate reference transform. A last group tests the limiting
 * function by itself, including its order for NaN.
 */
#include "cameras/GravityCamera.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "cameras/support.h"
#include "support/engine_fixture.h"

using namespace platform;
using testing_support::reflected;

namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

class GravityCameraTest : public testing_support::EngineTest {
protected:
    const Vector3 startPosition{0, 2, -10};
    const Quaternion startRotation = Quaternion::Euler(10, 5, 0);
    GameObject* target = make("target");
    GameObject* rig = nullptr;
    GravityCamera* orbit = nullptr;
    Transform* reference = make("reference")->transform();

    void SetUp() override {
        target->transform()->setPosition(Vector3(1, 0, 3));
        makeRig();
    }
    // Builds a new rig with an empty filter and an unsaved start pose. Tests that need a first
    // frame more than once call it again, which redirects rig and orbit to the new object.
    void makeRig() {
        rig = make("rig");
        rig->transform()->SetPositionAndRotation(startPosition, startRotation);
        orbit = rig->AddComponent<GravityCamera>();
        orbit->target = target;
        orbit->centerOffset = Vector3(0, 1, 0);
    }
    // The pose the orbit should give for a yaw and a pitch from the start pose.
    void expectOrbit(float yaw, float pitch) {
        reference->SetPositionAndRotation(startPosition, startRotation);
        const Vector3 pivot = target->transform()->position() + Vector3(0, 1, 0);
        // Yaw about world up comes first and pitch about world right second, both through the
        // target's position plus the centre offset, here (1, 1, 3). Rotations do not commute, so
        // swapping these lines would give another pose. Repeating the same operations allows exact
        // comparison.
        reference->RotateAround(pivot, Vector3::up(), yaw);
        reference->RotateAround(pivot, Vector3::right(), pitch);
        EXPECT_EQ(rig->transform()->position(), reference->position()) << "yaw " << yaw << " pitch " << pitch;
        EXPECT_EQ(rig->transform()->rotation(), reference->rotation()) << "yaw " << yaw << " pitch " << pitch;
    }
    std::size_t readings() { return reflected(orbit, "filter").size(); }
};

TEST_F(GravityCameraTest, Defaults) {
    auto* fresh = make("fresh")->AddComponent<GravityCamera>();
    EXPECT_EQ(fresh->centerOffset, Vector3(0, 0, 0));
    EXPECT_EQ(fresh->horizontalRange, 60.0f);
    EXPECT_EQ(fresh->verticalRange, 30.0f);
    EXPECT_EQ(fresh->filterWindowSize, 5);
}

// In the first frame the mean is the one reading: yaw = -60 x mean x, pitch = 30 x (mean y + 0.5) x 2, limited.
TEST_F(GravityCameraTest, TheFirstReadingSetsYawAndPitch) {
    struct Case {
        Vector3 reading;
        float yaw, pitch;
    };
    const std::vector<Case> cases = {
        {{0, -0.5f, 0}, 0, 0}, {{0.5f, -0.5f, 9}, -30, 0}, {{-2, -0.5f, 0}, 60, 0},        {{0, 0, 0}, 0, 30},
        {{0, -1, 0}, 0, -30},  {{0, 0.2f, 0}, 0, 30},      {{-0.25f, -0.75f, 0}, 15, -15},
    };
    for (const Case& c : cases) {
        // A reading left over from the previous case would enter the mean, so every case gets a
        // new rig.
        Destroy(rig);
        makeRig();
        input().acceleration = c.reading;
        step();
        expectOrbit(c.yaw, c.pitch);
    }
}

TEST_F(GravityCameraTest, TheMeanIsOverTheLastWindowOfReadings) {
    // With the default window of 5 the last five readings average 0.25, a yaw of -15. Had -8
    // stayed in, the mean of six would be -1.125 and the yaw would stop at the limit of 60.
    const std::vector<float> xs = {-8, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f};
    for (float x : xs) {
        input().acceleration = Vector3(x, -0.5f, 0);
        step();
    }
    EXPECT_EQ(readings(), 5u);
    expectOrbit(-15, 0);  // the -8 has left the window
}

TEST_F(GravityCameraTest, ALoweredWindowKeepsTheQueueLength) {
    step(5);
    // Lowering the window does not shorten a filled filter: three more frames still leave five
    // readings, so the mean keeps covering five.
    orbit->filterWindowSize = 2;
    step(3);
    EXPECT_EQ(readings(), 5u);
}

TEST_F(GravityCameraTest, AnEmptyWindowGivesTheLowerLimits) {
    // With no readings there is no usable mean. Both angles end at their lower limits, in line
    // with Clamp placing NaN below every number. The negative window must behave like zero.
    for (int window : {0, -3}) {
        orbit->filterWindowSize = window;
        input().acceleration = Vector3(0.1f, -0.5f, 0);
        step();
        EXPECT_EQ(readings(), 0u);
        expectOrbit(-60, -30);
    }
}

TEST_F(GravityCameraTest, EachFrameStartsFromTheSavedPose) {
    input().acceleration = Vector3(0.5f, -0.5f, 0);
    step();
    rig->transform()->setPosition(Vector3(100, 100, 100));  // moved by other code
    rig->transform()->setRotation(Quaternion::Euler(0, 0, 90));
    // The outside move is discarded because the orbit is applied to the saved pose. Angles
    // therefore do not build up either: the second frame gives -30 again, not -60.
    step();
    expectOrbit(-30, 0);
}

TEST_F(GravityCameraTest, DisablingRestoresTheStartPoseAndEnablingResumes) {
    input().acceleration = Vector3(0.5f, 0, 0);
    step();
    // The restore happens inside this call, so the pose is checked without running a frame.
    orbit->setEnabled(false);
    EXPECT_EQ(rig->transform()->position(), startPosition);
    EXPECT_EQ(rig->transform()->rotation(), startRotation);
    orbit->setEnabled(true);
    step();
    expectOrbit(-30, 30);

    // Disabled before its start: no pose was saved, so nothing moves.
    GameObject* early = make("early");
    early->transform()->setPosition(Vector3(4, 4, 4));
    early->AddComponent<GravityCamera>()->setEnabled(false);
    EXPECT_EQ(early->transform()->position(), Vector3(4, 4, 4));
}

TEST_F(GravityCameraTest, WithoutATargetTheObjectStaysAtItsStartPose) {
    // The first step still saves the start pose, and the second one puts the object back there
    // after it was moved.
    orbit->target = nullptr;
    input().acceleration = Vector3(1, 1, 0);
    step();
    rig->transform()->setPosition(Vector3(5, 5, 5));
    step();
    EXPECT_EQ(rig->transform()->position(), startPosition);
}

// Clamp needs no engine, so this test goes without the fixture.
TEST(GravityCameraClamp, OrdersNotANumberBelowEveryNumber) {
    struct Case {
        float val, min, max, expected;
    };
    // The lower bound is tested first, which decides the cases with swapped bounds. For 3 and 1, a
    // value of 2 is below 3 and gives 3, while 3 is not below 3 but is above 1 and gives 1.
    const std::vector<Case> cases = {
        {5, 0, 10, 5}, {-1, 0, 10, 0}, {11, 0, 10, 10}, {0, 0, 10, 0}, {10, 0, 10, 10}, {NaN, 0, 10, 0},
        {-5, 3, 1, 3}, {2, 3, 1, 3},   {3, 3, 1, 1},    {10, 3, 1, 1}, {5, NaN, 10, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GravityCamera::Clamp(c.val, c.min, c.max), c.expected) << c.val << " " << c.min << " " << c.max;
    EXPECT_TRUE(std::isnan(GravityCamera::Clamp(5.0f, 0.0f, NaN)));  // every number orders above NaN
    EXPECT_TRUE(std::isnan(GravityCamera::Clamp(NaN, NaN, 1.0f)));   // NaN equals NaN
    EXPECT_EQ(GravityCamera::Clamp(7, 1, 4), 4);
    // Strings work too, by their own ordering: "b" sorts before "c" and is raised to it.
    EXPECT_EQ(GravityCamera::Clamp(std::string("b"), std::string("c"), std::string("d")), "c");
}

}  // namespace
