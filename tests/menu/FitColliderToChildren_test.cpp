/*
 * Checks the box that FitColliderToChildren derives from the active mesh renderers on its object
 * and below it. The tests place unit cubes under a scaled root, then fit() adds the component,
 * runs one frame and returns the collider, whose centre and size are compared in the root's local
 * space. Everything to be enclosed has to exist before fit(), since the box is computed once.
 */
#include "menu/FitColliderToChildren.h"

#include <gtest/gtest.h>

#include "cameras/support.h"
#include "platform/physics/physics.h"
#include "platform/render/renderer.h"
#include "support/engine_fixture.h"

using namespace platform;

namespace {

using testing_support::expectNear;

class FitColliderToChildrenTest : public testing_support::EngineTest {
protected:
    Mesh* cube = nullptr;  // the unit cube around the origin
    Ref<GameObject> root;

    void SetUp() override {
        cube = engine.createAsset<Mesh>("Cube");
        // Eight corners at plus or minus 0.5 give edges of 1, so without rotation the world size
        // of a renderer equals its world scale.
        for (float x : {-0.5f, 0.5f})
            for (float y : {-0.5f, 0.5f})
                for (float z : {-0.5f, 0.5f}) cube->vertices.push_back({x, y, z});
        root = make("Model");
        root->transform()->setPosition({10, 0, 0});
        root->transform()->setLocalScale({2, 2, 2});
    }
    // Position and scale are in the parent's units: under the root at x 10 with scale 2, a local x
    // of 2 lands at 10 + 2 * 2 = 14.
    GameObject* meshObject(const char* name, Transform* parent, Vector3 localPosition, Vector3 localScale = {1, 1, 1}) {
        GameObject* go = make(name, parent);
        go->transform()->setLocalPosition(localPosition);
        go->transform()->setLocalScale(localScale);
        go->AddComponent<MeshFilter>()->sharedMesh = cube;
        go->AddComponent<MeshRenderer>();
        return go;
    }
    BoxCollider* fit() {
        root->AddComponent<FitColliderToChildren>();
        step();
        return root->GetComponent<BoxCollider>();
    }
};

TEST_F(FitColliderToChildrenTest, TheBoxEnclosesTheActiveDescendantsMeshesInLocalSpace) {
    GameObject* a = meshObject("A", root->transform(), {2, 0, 0});    // world x 13..15, y and z -1..1
    meshObject("B", a->transform(), {-2, 3, 0}, {0.5f, 0.5f, 0.5f});  // world 9.5..10.5, 5.5..6.5, -0.5..0.5
    // At world x 10 + 50 * 2 = 110 it would stretch the box far to the right if inactive objects
    // counted.
    meshObject("Hidden", root->transform(), {50, 0, 0})->SetActive(false);
    BoxCollider* collider = fit();
    ASSERT_NE(collider, nullptr);
    // The world box 9.5..15 x -1..6.5 x -1..1, under the root at (10, 0, 0) with scale 2.
    expectNear(collider->center, {1.125f, 1.375f, 0});
    // The world centre (12.25, 2.75, 0) less the root position is (2.25, 2.75, 0), halved by the
    // scale to the centre above; the world size (5.5, 7.5, 2) is halved in the same way.
    expectNear(collider->size, {2.75f, 3.75f, 1});
    EXPECT_TRUE(log().empty());
}

TEST_F(FitColliderToChildrenTest, OneTurnedRendererGivesItsWorldBoundsUndoneByRotationAndScale) {
    root->transform()->setPosition({1, 2, 3});
    root->transform()->setLocalScale({2, 1, 1});
    root->transform()->setLocalEulerAngles({0, 90, 0});
    root->AddComponent<MeshFilter>()->sharedMesh = cube;
    auto* renderer = root->AddComponent<MeshRenderer>();
    // The quarter turn about up lays the x edge, scaled to 2, along world z.
    expectNear(renderer->bounds().size(), {1, 1, 2});
    BoxCollider* collider = fit();
    ASSERT_NE(collider, nullptr);
    expectNear(collider->center, {0, 0, 0});
    // World size (1, 1, 2) as a direction: turned back by -90 degrees about up gives (-2, 1, 1), then / (2, 1, 1).
    expectNear(collider->size, {-1, 1, 1});
    // The negative x size does not show in the world bounds: its magnitude 1 times scale 2 is
    // again the extent of 2 along z.
    expectNear(collider->bounds().size(), {1, 1, 2});
}

TEST_F(FitColliderToChildrenTest, AnExistingBoxColliderIsReusedAndOverwrittenOnceAtStart) {
    GameObject* a = meshObject("A", root->transform(), {0, 0, 0});
    auto* existing = root->AddComponent<BoxCollider>();
    existing->center = {9, 9, 9};
    existing->size = {7, 7, 7};
    existing->isTrigger = true;
    BoxCollider* collider = fit();
    EXPECT_EQ(collider, existing);
    EXPECT_EQ(root->GetComponents<BoxCollider>().size(), 1u);
    expectNear(collider->center, {0, 0, 0});
    expectNear(collider->size, {1, 1, 1});
    // Only the centre and the size are overwritten; other settings of the collider stay as they
    // were.
    EXPECT_TRUE(collider->isTrigger);
    a->transform()->setLocalPosition({5, 5, 5});  // later moves are not followed
    step(3);
    expectNear(collider->center, {0, 0, 0});
}

TEST_F(FitColliderToChildrenTest, WithoutAnActiveMeshRendererItWarnsAndLeavesTheObjectAsItIs) {
    meshObject("Hidden", root->transform(), {0, 0, 0})->SetActive(false);
    make("Plain", root->transform());
    EXPECT_EQ(fit(), nullptr);
    auto* existing = root->AddComponent<BoxCollider>();
    existing->center = {1, 2, 3};
    root->AddComponent<FitColliderToChildren>();
    step();
    EXPECT_EQ(existing->center, Vector3(1, 2, 3));
    EXPECT_EQ(logTexts(LogLevel::Warning), (std::vector<std::string>{"No meshes found! Collider not added.",
                                                                     "No meshes found! Collider not added."}));
    // Two components now sit on the root, and two entries in all mean that the first did not warn
    // again in the second frame.
    EXPECT_EQ(log().size(), 2u);
}

}  // namespace
