/*
 * Checks the desktop settings asset by calling it directly, without running frames or a
 * controller. Each test writes the held keys, mouse state and frame time into the engine, passes
 * in three direction vectors and compares the returned rotation and translation. The asset's
 * speeds start at zero, so SetUp must fill them in before a move or turn can show.
 */
#include "cameras/DesktopCamera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/engine_fixture.h"

using namespace platform;

namespace {

class DesktopCameraTest : public testing_support::EngineTest {
protected:
    DesktopCamera* settings = engine.createAsset<DesktopCamera>();
    // The directions of an object turned off the world axes, so that swapped arguments show.
    Vector3 right = Vector3(0.8f, 0, -0.6f);
    // This equals world up, so these tests cannot tell whether a result used the argument or the
    // world axis.
    Vector3 up = Vector3(0, 1, 0);
    Vector3 forward = Vector3(0.6f, 0, 0.8f);

    void SetUp() override {
        settings->Camera.MoveSpeed = 4;
        settings->Camera.LookSpeed = 2;
        // No frame is run to set the time, so it is written here. Speed 4 x 0.25 makes each move
        // exactly one unit long.
        engine.time().deltaTime = 0.25f;
    }
};

TEST_F(DesktopCameraTest, RegisteredAsAnAssetWithItsMenuEntry) {
    const TypeInfo* type = TypeRegistry::instance().find("DesktopCamera");
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(type->isA(typeOf<Object>()));
    EXPECT_EQ(type->attributes.at("menuName"), "Cameras/Desktop Camera");
    EXPECT_EQ(type->attributes.at("fileName"), "Desktop Camera");
    EXPECT_EQ(type->attributes.at("order"), "1");
    ASSERT_NE(type->findField("Camera"), nullptr);
    EXPECT_EQ(type->findField("Camera")->get(static_cast<const Object*>(settings)),
              (Json{{"MoveSpeed", 4.0f}, {"LookSpeed", 2.0f}}));
    EXPECT_EQ(engine.createAsset<DesktopCamera>()->Camera.MoveSpeed, 0.0f);  // no default in code
    EXPECT_EQ(engine.createAsset<DesktopCamera>()->Camera.LookSpeed, 0.0f);
}

// Each held key replaces the move; the last in the order W, S, A, D, E, Q wins.
TEST_F(DesktopCameraTest, TheLastHeldKeySetsTheMove) {
    struct Case {
        std::vector<std::string> keys;
        Vector3 direction;
    };
    const std::vector<Case> cases = {
        {{}, Vector3::zero()},
        {{"w"}, forward},
        {{"s"}, -forward},
        {{"a"}, -right},
        {{"d"}, right},
        {{"e"}, Vector3::up()},
        {{"q"}, -Vector3::up()},
        {{"w", "d"}, right},
        {{"w", "s"}, -forward},
        {{"q", "w", "e"}, -Vector3::up()},
        {{"a", "e"}, Vector3::up()},
    };
    for (const Case& c : cases) {
        // The input state outlives a case, so keys from the previous one would otherwise still be
        // held and could win.
        input().keysHeld.clear();
        for (const std::string& k : c.keys) input().keysHeld.insert(k);
        const auto [rotation, translation] = settings->CalculateNextTransform(right, up, forward);
        // The expected value multiplies in the order direction, speed, time, which lets the floats
        // be compared exactly.
        EXPECT_EQ(translation, c.direction * 4.0f * 0.25f) << testing::PrintToString(c.keys);
        EXPECT_EQ(rotation, Quaternion::identity());
    }
}

TEST_F(DesktopCameraTest, MouseTurnsOnlyWhileTheRightButtonIsHeld) {
    input().mouseDelta = Vector2(3, -1.5f);
    // Button 0 is held first to show that it does not turn the view; button 1 is the one that
    // does.
    input().mouseHeld[0] = true;
    EXPECT_EQ(settings->CalculateNextTransform(right, up, forward).first, Quaternion::identity());

    input().mouseHeld[1] = true;
    const Quaternion turn = settings->CalculateNextTransform(right, up, forward).first;
    // Look speed 2 turns the movement (3, -1.5) into a yaw of 6 and, with the sign reversed, a
    // pitch of 3 degrees. The product applies the pitch first and the yaw about world up after it.
    EXPECT_EQ(turn, Quaternion::AngleAxis(6, Vector3::up()) * Quaternion::AngleAxis(3, right));
    // Not scaled by the frame: a longer frame turns alike.
    engine.time().deltaTime = 1;
    EXPECT_EQ(settings->CalculateNextTransform(right, up, forward).first, turn);

    // "Mouse Y" up pitches the view up about the given right axis; "Mouse X" yaws about world up.
    input().mouseDelta = Vector2(0, 5);
    const Vector3 pitched = settings->CalculateNextTransform(Vector3::right(), up, forward).first * Vector3::forward();
    // A movement of 5 gives 10 degrees, and a unit forward vector raised by that angle has a
    // height of sin 10.
    EXPECT_NEAR(pitched.y, std::sin(10 * mathf::Deg2Rad), 1e-6f);
    input().mouseDelta = Vector2(45, 0);
    const Vector3 yawed = settings->CalculateNextTransform(Vector3::right(), up, forward).first * Vector3::forward();
    // 45 x 2 is a quarter turn, which brings forward onto world +x.
    EXPECT_NEAR(yawed.x, 1.0f, 1e-6f);
}

TEST_F(DesktopCameraTest, CyclesInTheFrameKeyCGoesDown) {
    EXPECT_FALSE(settings->CycleCamera());
    input().pressKey("c");
    EXPECT_TRUE(settings->CycleCamera());
    input().endFrame();  // still held
    EXPECT_FALSE(settings->CycleCamera());
}

}  // namespace
