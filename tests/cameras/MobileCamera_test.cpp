/*
 * Checks how the mobile settings asset turns touches into a rotation, a translation and a camera
 * change. One finger turns the view and may fly, two fingers pan and zoom, and three or more stop
 * the flight. The helper next() replaces the touches and asks for one result without running a
 * frame. The flight is remembered in the asset's Moving field between those calls, so the order of
 * calls within a test matters.
 */
#include "cameras/MobileCamera.h"

#include <gtest/gtest.h>

#include <vector>

#include "cameras/support.h"
#include "support/engine_fixture.h"

using namespace platform;
using testing_support::expectNear;
using testing_support::reflected;

namespace {

// The position is where the finger is now and the delta is how it got there, so the position minus
// the delta is where it was before.
Touch touch(Vector2 position, Vector2 delta, int tapCount = 1, TouchPhase phase = TouchPhase::Moved) {
    Touch t;
    t.phase = phase;
    t.position = position;
    t.deltaPosition = delta;
    t.tapCount = tapCount;
    return t;
}

class MobileCameraTest : public testing_support::EngineTest {
protected:
    MobileCamera* settings = engine.createAsset<MobileCamera>();
    Vector3 right = Vector3(0.8f, 0, -0.6f);
    // The tilt tells the two apart: panning follows this given vector, while a one-finger yaw
    // turns about world up.
    Vector3 up = Vector3(0, 0.6f, 0.8f);  // deliberately not world up
    Vector3 forward = Vector3(0.6f, 0, 0.8f);

    void SetUp() override {
        settings->Camera.MoveSpeed = 3;
        settings->Camera.LookSpeed = 0.5f;
        // The time is set by hand because no frame runs. Flight covers 3 x 0.5 = 1.5 units per
        // call.
        engine.time().deltaTime = 0.5f;
    }
    // Each call stands for one frame, and an empty list means that all fingers were lifted.
    std::pair<Quaternion, Vector3> next(std::vector<Touch> touches) {
        input().touches = std::move(touches);
        return settings->CalculateNextTransform(right, up, forward);
    }
    bool moving() { return reflected(settings, "Moving").get<bool>(); }
};

TEST_F(MobileCameraTest, RegisteredWithItsMenuEntryAndDefaults) {
    const TypeInfo* type = TypeRegistry::instance().find("MobileCamera");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->attributes.at("menuName"), "Cameras/Mobile Camera");
    EXPECT_EQ(type->attributes.at("fileName"), "Mobile Camera");
    EXPECT_EQ(type->attributes.at("order"), "1");
    auto* fresh = engine.createAsset<MobileCamera>();
    EXPECT_EQ(fresh->PanSpeed, 1.0f);
    EXPECT_EQ(fresh->ZoomSpeed, 1.0f);
    ASSERT_NE(type->findField("Moving"), nullptr);
    // Moving can be read by reflection but is not stored with the asset, and a new asset starts
    // without a flight.
    EXPECT_FALSE(type->findField("Moving")->stored);
    EXPECT_FALSE(reflected(fresh, "Moving").get<bool>());
}

TEST_F(MobileCameraTest, OneFingerTurnsAndADoubleTapFliesForward) {
    const Vector3 flight = forward * 3.0f * 0.5f;
    auto [turn, move] = next({touch({100, 100}, {4, -6})});
    // Look speed 0.5 turns the movement (4, -6) into a yaw of 2 and, with the sign reversed, a
    // pitch of 3 degrees. There is no factor for the frame time.
    EXPECT_EQ(turn, Quaternion::AngleAxis(2, Vector3::up()) * Quaternion::AngleAxis(3, right));
    EXPECT_EQ(move, Vector3::zero());

    EXPECT_EQ(next({touch({100, 100}, {0, 0}, 2, TouchPhase::Began)}).second, flight);  // second tap lands
    EXPECT_TRUE(moving());
    EXPECT_EQ(next({touch({100, 100}, {0, 0}, 1)}).second, flight);  // the latch holds
    // Two fingers pan and zoom without flight and keep the latch; one finger again resumes the flight.
    EXPECT_EQ(next({touch({0, 0}, {0, 0}), touch({10, 0}, {0, 0})}).second, Vector3::zero());
    EXPECT_TRUE(moving());
    EXPECT_EQ(next({touch({100, 100}, {1, 1})}).second, flight);
    // Lifting the finger ends it.
    EXPECT_EQ(next({}).second, Vector3::zero());
    EXPECT_FALSE(moving());
    // A tap count of 1 continues a flight but cannot start one, so after the lift the same touch
    // as before no longer moves.
    EXPECT_EQ(next({touch({100, 100}, {0, 0}, 1)}).second, Vector3::zero());
}

TEST_F(MobileCameraTest, ThreeOrMoreFingersStopTheFlightAndDoNothing) {
    // The flight has to be running first, or the later check that it stopped would prove nothing.
    next({touch({0, 0}, {0, 0}, 2)});
    ASSERT_TRUE(moving());
    auto [turn, move] = next({touch({0, 0}, {5, 5}), touch({9, 0}, {5, 5}), touch({0, 9}, {5, 5})});
    EXPECT_EQ(turn, Quaternion::identity());
    EXPECT_EQ(move, Vector3::zero());
    EXPECT_FALSE(moving());
}

// h and v take the smaller movement on each axis when both fingers go the same way (zero counts as positive);
// the change of their distance moves along forward.
TEST_F(MobileCameraTest, TwoFingersPanAndZoom) {
    settings->PanSpeed = 2;
    settings->ZoomSpeed = 0.5f;
    struct Case {
        const char* name;
        Vector2 from0, d0, from1, d1;  // previous positions and movements
        float h, v, prev, cur;
    };
    // The figures give whole distances. In the second case the fingers go from (0, 0) and (30,
    // 40), 50 apart, to (2, 1) and (38, 49), 60 apart, and the smaller movements are 2 and 1. In
    // the fifth, the resting finger counts as positive against -6 and -8, so neither axis pans.
    const std::vector<Case> cases = {
        {"at rest", {10, 10}, {0, 0}, {40, 50}, {0, 0}, 0, 0, 50, 50},
        {"dragged together, spreading", {0, 0}, {2, 1}, {30, 40}, {8, 9}, 2, 1, 50, 60},
        {"spread apart sideways", {100, 0}, {-10, 0}, {200, 0}, {10, 0}, 0, 0, 100, 120},
        {"pinched", {0, 0}, {3, 4}, {36, 48}, {-3, -4}, 0, 0, 60, 50},
        {"one at rest, one left and down", {0, 0}, {0, 0}, {36, 48}, {-6, -8}, 0, 0, 60, 50},
        {"both left", {0, 0}, {-7, 2}, {30, 40}, {-1, 10}, -1, 2, 50, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto [turn, move] = next({touch(c.from0 + c.d0, c.d0), touch(c.from1 + c.d1, c.d1)});
        EXPECT_EQ(turn, Quaternion::identity());
        // Pan speed 2 scales the sideways part and zoom speed 0.5 the change in distance. Going
        // from 50 to 60 adds 5 units along forward. Neither move speed nor frame time enters.
        const Vector3 expected = 2.0f * (right * c.h + up * c.v) - forward * (c.prev - c.cur) * 0.5f;
        expectNear(move, expected);
    }
    // Spreading moves forward, pinching backward.
    EXPECT_GT(Vector3::Dot(next({touch({90, 0}, {-10, 0}), touch({210, 0}, {10, 0})}).second, forward), 9.99f);
    // The gap shrinks from 120 to 100, and at zoom speed 0.5 that is 10 units backward.
    EXPECT_LT(Vector3::Dot(next({touch({100, 0}, {10, 0}), touch({200, 0}, {-10, 0})}).second, forward), -9.99f);
}

TEST_F(MobileCameraTest, CyclesWhenExactlyThreeTouchesBeganThisFrame) {
    const Touch began = touch({0, 0}, {0, 0}, 1, TouchPhase::Began);
    const Touch held = touch({0, 0}, {0, 0}, 1, TouchPhase::Stationary);
    struct Case {
        std::vector<Touch> touches;
        bool cycles;
    };
    // Just the touches that began now are counted. A finger already resting on the screen does not
    // spoil the tap, but a fourth new one does.
    const std::vector<Case> cases = {
        {{began, began, began}, true},
        {{began, began, began, began}, false},
        {{held, began, began, began}, true},
        {{held, began, began}, false},
        {{}, false},
    };
    for (const Case& c : cases) {
        input().touches = c.touches;
        EXPECT_EQ(settings->CycleCamera(), c.cycles) << c.touches.size() << " touches";
    }
}

}  // namespace
