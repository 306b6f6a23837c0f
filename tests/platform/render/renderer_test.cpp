/*
 * Checks which material a renderer draws with and how its world bounds follow from the mesh and
 * the transforms. Reading material() gives the renderer its own copy of the shared material, which
 * it draws with from then on. Bounds are asked for again after each change of mesh or rotation and
 * must reflect the current state.
 */
#include "platform/render/renderer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/engine_fixture.h"

using namespace platform;

namespace {

using RendererTest = testing_support::EngineTest;

TEST_F(RendererTest, MakesItsOwnMaterialOnFirstAccess) {
    auto* shared = engine.createAsset<Material>("Skin");
    shared->SetFloat("_Alpha", 1);
    GameObject* a = make("A");
    GameObject* b = make("B");
    auto* ra = a->AddComponent<MeshRenderer>();
    auto* rb = b->AddComponent<Renderer>();
    ra->sharedMaterial = shared;
    rb->sharedMaterial = shared;
    // Asking for the drawn material makes no copy; only the call to material() below does.
    EXPECT_EQ(ra->drawnMaterial(), shared);

    Material* own = ra->material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->name(), "Skin (Instance)");
    EXPECT_EQ(ra->material(), own) << "made once";
    EXPECT_EQ(ra->drawnMaterial(), own);
    // Changes the copy alone: the shared value stays 1, so rb, which still draws the shared
    // material, looks as before.
    own->SetFloat("_Alpha", 0.25f);
    EXPECT_EQ(shared->GetFloat("_Alpha"), 1) << "the shared material and the other renderer are untouched";
    EXPECT_EQ(rb->drawnMaterial(), shared);

    auto* opaque = engine.createAsset<Material>("Opaque");
    rb->setMaterial(opaque);
    EXPECT_EQ(rb->drawnMaterial(), opaque);
    EXPECT_EQ(rb->material(), opaque) << "an assigned material is the renderer's own";

    Renderer* none = make("C")->AddComponent<Renderer>();
    // With nothing to copy the answer is null, not a new material.
    EXPECT_EQ(none->material(), nullptr);
}

TEST_F(RendererTest, BoundsAreTheWorldBoxOfItsObjectsMesh) {
    auto* mesh = engine.createAsset<Mesh>("Wedge");
    mesh->vertices = {{0, 0, 0}, {2, 0, 0}, {0, 1, 0}, {0, 0, 4}};  // 0..2 x 0..1 x 0..4
    GameObject* parent = make("Parent");
    // The parent moves x by 10 and doubles y, so the mesh box 0..2 x 0..1 x 0..4 becomes 10..12 x
    // 0..2 x 0..4 in the world.
    parent->transform()->setPosition({10, 0, 0});
    parent->transform()->setLocalScale({1, 2, 1});
    GameObject* go = make("Model", parent->transform());
    auto* renderer = go->AddComponent<MeshRenderer>();
    EXPECT_EQ(renderer->bounds().center, Vector3(10, 0, 0)) << "without a mesh: empty at the position";
    EXPECT_EQ(renderer->bounds().extents, Vector3::zero());
    go->AddComponent<MeshFilter>()->sharedMesh = mesh;
    EXPECT_EQ(mesh->bounds().center, Vector3(1, 0.5f, 2));
    EXPECT_EQ(renderer->bounds().min(), Vector3(10, 0, 0));
    EXPECT_EQ(renderer->bounds().max(), Vector3(12, 2, 4));
    go->transform()->setLocalEulerAngles({0, 90, 0});  // local z turns to world x, local x to world -z
    Bounds turned = renderer->bounds();
    // Local z 0..4 gives x 10..14, and local x 0..2 gives z -2..0.
    EXPECT_NEAR(turned.min().x, 10, 1e-5f);
    EXPECT_NEAR(turned.max().x, 14, 1e-5f);
    EXPECT_NEAR(turned.min().z, -2, 1e-5f);
    EXPECT_NEAR(turned.max().z, 0, 1e-5f);
    EXPECT_NEAR(turned.size().y, 2, 1e-5f);
    go->transform()->setLocalEulerAngles({0, 45, 0});
    const float diagonal = (2 + 4) * std::sqrt(0.5f);  // both local widths project onto each world axis
    // 6 x 0.7071 is about 4.24. The corners of the mesh's box are what is turned: the corner (2,
    // 0, 4) reaches that far in x, while the vertices alone would span only 2.83.
    EXPECT_NEAR(renderer->bounds().size().x, diagonal, 1e-4f);
    EXPECT_NEAR(renderer->bounds().size().z, diagonal, 1e-4f);
}

}  // namespace
