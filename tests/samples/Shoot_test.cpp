/*
 * Checks that letting go of the left mouse button over a collider in reach places a mark there.
 * The fixture sets up a camera, a wall in front of it, a template for the mark and a shooter, with
 * the pointer at the screen's centre. Tests press and release in separate frames and then count
 * the marks among the scene's root objects.
 */
#include "samples/Shoot.h"

#include <gtest/gtest.h>

#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "support/engine_fixture.h"

using namespace platform;

namespace {

class ShootTest : public testing_support::EngineTest {
protected:
    ShootTest() {
        GameObject* cam = make("Main Camera");
        cam->setTag("MainCamera");
        cam->AddComponent<Camera>();
        wall = make("wall");
        wall->transform()->setPosition(Vector3(0, 0, 10));
        // The wall is 1 deep and centred at z = 10, so its near face is at 9.5: within a reach of
        // 20, but out of a reach of 9.
        wall->AddComponent<BoxCollider>()->size = Vector3(4, 4, 1);
        // The template shares the marks' name but is not among the scene's roots, so holes()
        // starts at 0.
        hole = GameObject::CreateTemplate("hole");
        shooter = make("shooter")->AddComponent<Shoot>();
        shooter->bulletHole = hole;
        shooter->shootDistance = 20;
        input().mousePosition = Vector2(960, 540);  // the screen's centre
        step();
    }
    int holes() {
        int n = 0;
        for (GameObject* root : scene->GetRootGameObjects()) n += root->name() == "hole";
        return n;
    }
    // Gives the last match in root order, or null when there is no mark.
    GameObject* lastHole() {
        GameObject* found = nullptr;
        for (GameObject* root : scene->GetRootGameObjects())
            if (root->name() == "hole") found = root;
        return found;
    }
    // Press and release each get a step of their own, so that both are seen as changes in separate
    // frames.
    void click() {
        input().pressMouse(0);
        step();
        input().releaseMouse(0);
        step();
    }
    GameObject* wall = nullptr;
    GameObject* hole = nullptr;
    Shoot* shooter = nullptr;
};

void expectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(ShootTest, AReleasePlacesAMarkAtTheHit) {
    EXPECT_EQ(make("default")->AddComponent<Shoot>()->shootDistance, 0);
    input().pressMouse(0);
    step();
    EXPECT_EQ(holes(), 0);  // pressing is not enough
    input().releaseMouse(0);
    step();
    ASSERT_EQ(holes(), 1);
    GameObject* mark = lastHole();
    EXPECT_EQ(mark->transform()->parent(), nullptr);
    // The hit is at (0, 0, 9.5). The mark is shifted by (-0.02, 0.02, -0.03), which puts it at z =
    // 9.47, just in front of the wall's surface.
    expectNear(mark->transform()->position(), Vector3(-0.02f, 0.02f, 9.5f - 0.03f));
    expectNear(mark->transform()->rotation() * Vector3::up(), Vector3(0, 0, -1));  // up onto the normal
    click();
    EXPECT_EQ(holes(), 2);  // marks stay
}

TEST_F(ShootTest, NothingWithoutAHitInReach) {
    shooter->shootDistance = 9;
    click();
    EXPECT_EQ(holes(), 0);
    shooter->shootDistance = 20;
    input().mousePosition = Vector2(10, 10);  // beside the wall
    click();
    EXPECT_EQ(holes(), 0);
}

}  // namespace
