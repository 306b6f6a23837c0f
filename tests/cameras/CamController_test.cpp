/*
 * Checks, over whole engine frames, how the controller moves and turns its object and which camera
 * it leaves enabled. SetUp gives it a main camera, one settings asset for desktop and one for
 * mobile, and a pose turned 90 degrees. A test then sets keys, mouse or touches through input(),
 * calls step() and compares the pose, the enabled cameras and the cycle index. The device type
 * decides which input counts: the fixture's initial type takes keys and mouse, Handheld takes
 * touches, and Console and Unknown take neither.
 */
#include "cameras/CamController.h"

#include <gtest/gtest.h>

#include <vector>

#include "cameras/support.h"
#include "support/engine_fixture.h"

using namespace platform;
using testing_support::expectNear;
using testing_support::reflected;

namespace {

// The position is the same for every finger because these tests steer by movement, tap count and
// phase. The defaults describe a finger that is already down: a tap count of 2 makes it start a
// flight, and Began makes it count towards the three-finger tap.
Touch touch(Vector2 delta, int tapCount = 1, TouchPhase phase = TouchPhase::Moved) {
    Touch t;
    t.phase = phase;
    t.position = Vector2(200, 200);
    t.deltaPosition = delta;
    t.tapCount = tapCount;
    return t;
}

class CamControllerTest : public testing_support::EngineTest {
protected:
    // Members are initialized in declaration order, so the rig must stay above the two components
    // that are added to it.
    GameObject* rig = make("rig");
    Camera* mainCamera = rig->AddComponent<Camera>();
    CamController* controller = rig->AddComponent<CamController>();
    DesktopCamera* desktop = engine.createAsset<DesktopCamera>();
    MobileCamera* mobile = engine.createAsset<MobileCamera>();

    void SetUp() override {
        // With a quarter-second frame the desktop speed of 2 gives 0.5 units per frame and the
        // mobile speed of 4 gives 1 unit. Look speeds of 3 and 0.5 turn mouse and finger movement
        // into degrees without the frame time.
        frameTime = 0.25f;
        desktop->Camera = {2, 3};
        mobile->Camera = {4, 0.5f};
        controller->MainCamera = mainCamera;
        controller->DesktopCamera = desktop;
        controller->MobileCamera = mobile;
        // The 90-degree yaw separates local from world directions: forward becomes world +x and
        // right becomes world -z.
        rig->transform()->SetPositionAndRotation(Vector3(1, 2, 3), Quaternion::Euler(0, 90, 0));
    }
    // Portal cameras start switched off, so that the main camera at index 0 is the one showing
    // before the first cycle. The returned order is the cycle order after the main camera. The
    // tests call this before their first step.
    std::vector<Camera*> addPortals(int count) {
        std::vector<Camera*> portals;
        for (int i = 0; i < count; ++i) {
            Camera* c = make("portal")->AddComponent<Camera>();
            c->setEnabled(false);
            controller->PortalCameras.push_back(c);
            portals.push_back(c);
        }
        return portals;
    }
    int cameraIndex() { return reflected(controller, "CameraIndex").get<int>(); }
    // The release after the frame lets the next call count as a new press; a key that stays down
    // does not cycle again.
    void pressC() {
        input().pressKey("c");
        step();
        input().releaseKey("c");
    }
};

TEST_F(CamControllerTest, DesktopKeysMoveTheObjectAtMoveSpeedAndPreviousPositionIsBeforeTheMove) {
    input().pressKey("w");
    input().pressKey("d");
    step();  // turned 90 degrees: right is world -z
    expectNear(controller->PreviousPosition(), Vector3(1, 2, 3));
    expectNear(rig->transform()->position(), Vector3(1, 2, 3 - 0.5f));
    input().releaseKey("d");
    // Two frames of 0.5 take x from 1 to 1.5 to 2. The previous position is therefore 1.5, from
    // before the second move, and not the 1 from before both.
    step(2);  // forward is world +x
    expectNear(controller->PreviousPosition(), Vector3(1.5f, 2, 2.5f));
    expectNear(rig->transform()->position(), Vector3(2, 2, 2.5f));
    const PropertyInfo* previous = typeOf<CamController>().findProperty("PreviousPosition");
    ASSERT_NE(previous, nullptr);
    EXPECT_FALSE(previous->writable);
}

TEST_F(CamControllerTest, RightMouseDragTurnsTheObjectInTheSameFrame) {
    input().mouseHeld[1] = true;
    // A movement of 10 at look speed 3 is a yaw of 30 degrees, added to the starting 90 to give
    // 120.
    input().mouseDelta = Vector2(10, 0);
    step();
    expectNear(rig->transform()->forward(), Quaternion::Euler(0, 120, 0) * Vector3::forward());
    input().mouseDelta = Vector2(0, 5);  // 15 degrees up about the object's own right
    step();
    expectNear(rig->transform()->forward(), Quaternion::Euler(-15, 120, 0) * Vector3::forward());
    expectNear(rig->transform()->position(), Vector3(1, 2, 3));
}

TEST_F(CamControllerTest, WithoutPortalsKeyCSwitchesTheMainCameraOffAndOnAgain) {
    pressC();
    // With one camera in the cycle the next index is again 0. The camera is switched off as the
    // old entry and then on as the new one, so it must end enabled.
    EXPECT_TRUE(mainCamera->enabled());
    EXPECT_EQ(cameraIndex(), 0);
    EXPECT_EQ(reflected(controller, "AllCameras").size(), 1u);
}

TEST_F(CamControllerTest, CyclesThroughTheMainAndPortalCamerasInOrder) {
    std::vector<Camera*> portals = addPortals(2);
    Camera* other = make("other")->AddComponent<Camera>();  // not in the cycle: never touched
    step();
    input().pressKey("c");
    input().endFrame();  // held, not going down: no cycle
    step();
    EXPECT_EQ(cameraIndex(), 0);
    input().releaseKey("c");
    const std::vector<std::vector<bool>> expected = {{false, true, false}, {false, false, true}, {true, false, false}};
    for (int i = 0; i < 3; ++i) {
        pressC();
        // The index starts at 0 for the main camera and wraps after the last portal: three cameras
        // give 1, 2 and then 0.
        EXPECT_EQ(cameraIndex(), (i + 1) % 3);
        EXPECT_EQ((std::vector<bool>{mainCamera->enabled(), portals[0]->enabled(), portals[1]->enabled()}),
                  expected[static_cast<std::size_t>(i)]);
        EXPECT_TRUE(other->enabled());
    }
    // The cycle keeps no record of the others: it only switches off the camera at its index.
    portals[1]->setEnabled(true);
    pressC();
    EXPECT_TRUE(portals[0]->enabled());
    EXPECT_FALSE(mainCamera->enabled());
    EXPECT_TRUE(portals[1]->enabled());
}

TEST_F(CamControllerTest, HandheldThreeFingerTapCyclesAndStopsEverythingElse) {
    std::vector<Camera*> portals = addPortals(1);
    input().deviceType = DeviceType::Handheld;
    input().touches = {touch({0, 0}, 2)};  // start the flight
    step();
    const Vector3 flown = rig->transform()->position();
    expectNear(flown, Vector3(1 + 4 * 0.25f, 2, 3));

    // A movement of 30 would yaw the object 15 degrees if one of these fingers were treated as a
    // turn, so the exact pose comparisons below prove that the cycle frame does nothing else.
    input().touches = {touch({30, 0}, 1, TouchPhase::Began), touch({30, 0}, 1, TouchPhase::Began),
                       touch({30, 0}, 1, TouchPhase::Began)};
    const Quaternion before = rig->transform()->rotation();
    step();
    EXPECT_TRUE(portals[0]->enabled());
    EXPECT_FALSE(mainCamera->enabled());
    EXPECT_EQ(rig->transform()->position(), flown);
    EXPECT_EQ(rig->transform()->rotation(), before);
    // The flight stopped with the three-finger frame: one finger alone only turns now.
    input().touches = {touch({0, 0})};
    step();
    EXPECT_EQ(rig->transform()->position(), flown);
}

TEST_F(CamControllerTest, HandheldDoubleTapHoldFliesWhileTheFingerTurns) {
    input().deviceType = DeviceType::Handheld;
    // Began with a tap count of 2 is the second tap landing, and flight starts in that same frame.
    // The yaw is 20 x 0.5 = 10 degrees.
    input().touches = {touch({20, 0}, 2, TouchPhase::Began)};  // a 10-degree yaw each frame
    step();
    expectNear(rig->transform()->position(), Vector3(2, 2, 3));  // forward taken before the turn
    expectNear(rig->transform()->forward(), Quaternion::Euler(0, 100, 0) * Vector3::forward());
    input().touches = {touch({20, 0}, 2)};
    step();
    // The second move follows the heading left by the first frame, 90 + 10 degrees, and is one
    // unit long (4 x 0.25). The turn made in the second frame does not bend it yet.
    const Vector3 step2 = Quaternion::Euler(0, 100, 0) * Vector3::forward();
    expectNear(rig->transform()->position(), Vector3(2, 2, 3) + step2);
}

TEST_F(CamControllerTest, OtherDeviceTypesNeverMoveTurnOrCycle) {
    addPortals(1);
    // Keys, mouse and a three-finger tap are all given at once, so a device type that fell through
    // to either kind of control would show up in the pose or the index.
    for (DeviceType type : {DeviceType::Console, DeviceType::Unknown}) {
        input().deviceType = type;
        input().pressKey("c");
        input().pressKey("w");
        input().pressMouse(1);
        input().mouseDelta = Vector2(5, 5);
        input().touches = {touch({1, 1}, 1, TouchPhase::Began), touch({1, 1}, 1, TouchPhase::Began),
                           touch({1, 1}, 1, TouchPhase::Began)};
        step();
        EXPECT_EQ(rig->transform()->position(), Vector3(1, 2, 3));
        EXPECT_EQ(rig->transform()->rotation(), Quaternion::Euler(0, 90, 0));
        EXPECT_EQ(cameraIndex(), 0);
        EXPECT_TRUE(mainCamera->enabled());
        EXPECT_EQ(controller->PreviousPosition(), Vector3(1, 2, 3));
    }
}

TEST_F(CamControllerTest, MissingSettingsOrCamerasAreSkipped) {
    controller->DesktopCamera = nullptr;
    controller->MainCamera = nullptr;
    std::vector<Camera*> portals = addPortals(1);
    // The null entry still takes a place in the cycle, which becomes unset main, portal, unset
    // entry. The index therefore reaches 2 after two presses, although just one real camera
    // exists.
    controller->PortalCameras.push_back(nullptr);
    input().pressKey("w");
    step();
    EXPECT_EQ(rig->transform()->position(), Vector3(1, 2, 3));
    controller->DesktopCamera = desktop;
    pressC();  // from the unset main camera to the portal
    EXPECT_TRUE(portals[0]->enabled());
    pressC();  // to the unset entry
    EXPECT_FALSE(portals[0]->enabled());
    EXPECT_EQ(cameraIndex(), 2);
}

}  // namespace
