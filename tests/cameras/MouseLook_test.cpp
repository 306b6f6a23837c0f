#include "cameras/MouseLook.h"

#include <gtest/gtest.h>

#include "cameras/support.h"
#include "support/engine_fixture.h"

using namespace platform;
using testing_support::expectNear;
using testing_support::reflected;

namespace {

class MouseLookTest : public testing_support::EngineTest {
protected:
    Transform* view = make("view")->transform();
    MouseLook* look = make("look")->AddComponent<MouseLook>();

    void SetUp() override {
        look->camera = view;
        frame(0.02f, {0, 0});  // Start runs after the fixed steps: the first frame's step skips the look
    }
    // One frame of `seconds`; fixedDeltaTime is 0.02, so 0.02 runs one fixed step, 0.04 two, 0.01 none or one.
    void frame(float seconds, Vector2 mouse, bool press = false) {
        input().mouseDelta = mouse;
        if (press) input().pressMouse(0);
        frameTime = seconds;
        step();
    }
    float rotation(const char* field) { return reflected(look, field).get<float>(); }
};

TEST_F(MouseLookTest, DefaultsAndMenuEntry) {
    EXPECT_EQ(look->axes, MouseLook::RotationAxes::MouseXAndY);
    EXPECT_EQ(static_cast<int>(MouseLook::RotationAxes::MouseY), 2);
    EXPECT_EQ(look->sensitivityX, 15.0f);
    EXPECT_EQ(look->sensitivityY, 15.0f);
    EXPECT_EQ(look->minimumX, -60.0f);
    EXPECT_EQ(look->maximumX, 60.0f);
    EXPECT_EQ(look->minimumY, -60.0f);
    EXPECT_EQ(look->maximumY, 60.0f);
    EXPECT_EQ(typeOf<MouseLook>().attributes.at("componentMenu"), "Camera-Control/Mouse Look");
}

TEST_F(MouseLookTest, XAndYTurnsOnlyInTheFixedStepsOfThePressFrame) {
    frame(0.02f, {1, 2}, true);
    EXPECT_EQ(rotation("rotationX"), 15.0f);
    EXPECT_EQ(rotation("rotationY"), 30.0f);
    expectNear(view->localEulerAngles(), Vector3(30, 345, 0));

    frame(0.02f, {1, 2});  // held, not pressed
    EXPECT_EQ(rotation("rotationX"), 15.0f);
    input().releaseMouse(0);
    frame(0.01f, {1, 2}, true);  // no fixed step in this frame
    frame(0.01f, {1, 2});        // a fixed step, but not in the press frame
    EXPECT_EQ(rotation("rotationX"), 15.0f);
    input().releaseMouse(0);
    frame(0.04f, {1, 0}, true);  // two fixed steps see the press
    EXPECT_EQ(rotation("rotationX"), 45.0f);
    input().releaseMouse(0);

    // At the limit a further turn changes nothing.
    frame(0.02f, {3, -9}, true);
    EXPECT_EQ(rotation("rotationX"), 60.0f);
    EXPECT_EQ(rotation("rotationY"), -60.0f);
    expectNear(view->localEulerAngles(), Vector3(300, 300, 0));
    input().releaseMouse(0);
    frame(0.02f, {2, 0}, true);
    EXPECT_EQ(rotation("rotationX"), 60.0f);
    expectNear(view->localEulerAngles(), Vector3(300, 300, 0));
}

TEST_F(MouseLookTest, XAloneTurnsAboutTheOwnUpAxisWithoutLimit) {
    look->axes = MouseLook::RotationAxes::MouseX;
    view->setLocalRotation(Quaternion::Euler(0, 0, 90));  // own up is world -x
    frame(0.06f, {10, 5});                                // three steps of 150 degrees: 450 in all
    expectNear(view->forward(), Quaternion::Euler(0, 0, 90) * Quaternion::Euler(0, 90, 0) * Vector3::forward());
    EXPECT_EQ(rotation("rotationX"), 0.0f);
    EXPECT_EQ(rotation("rotationY"), 0.0f);
}

TEST_F(MouseLookTest, YAloneAccumulatesTheLimitedPitchWithTheOppositeSign) {
    frame(0.02f, {0, 1}, true);  // MouseXAndY first: rotationY 15, kept across the switch
    input().releaseMouse(0);
    look->axes = MouseLook::RotationAxes::MouseY;
    frame(0.02f, {4, 1});  // no button needed
    EXPECT_EQ(rotation("rotationY"), 30.0f);
    EXPECT_EQ(rotation("rotationX"), 0.0f);
    expectNear(view->localEulerAngles(), Vector3(330, 0, 0));
    frame(0.04f, {0, 2});
    EXPECT_EQ(rotation("rotationY"), 60.0f);
    expectNear(view->localEulerAngles(), Vector3(300, 0, 0));
}

}  // namespace
