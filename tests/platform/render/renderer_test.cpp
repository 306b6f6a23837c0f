#include "platform/render/renderer.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(ra->drawnMaterial(), shared);

    Material* own = ra->material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->name(), "Skin (Instance)");
    EXPECT_EQ(ra->material(), own) << "made once";
    EXPECT_EQ(ra->drawnMaterial(), own);
    own->SetFloat("_Alpha", 0.25f);
    EXPECT_EQ(shared->GetFloat("_Alpha"), 1) << "the shared material and the other renderer are untouched";
    EXPECT_EQ(rb->drawnMaterial(), shared);

    auto* opaque = engine.createAsset<Material>("Opaque");
    rb->setMaterial(opaque);
    EXPECT_EQ(rb->drawnMaterial(), opaque);
    EXPECT_EQ(rb->material(), opaque) << "an assigned material is the renderer's own";

    Renderer* none = make("C")->AddComponent<Renderer>();
    EXPECT_EQ(none->material(), nullptr);
}

}  // namespace
