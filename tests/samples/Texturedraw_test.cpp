/*
 * Checks that a component fills a new 128 by 128 texture with a green and red pattern and gives it
 * to the renderer beside it. The drawing happens within the first step, after which the test reads
 * the pixels back. Without a renderer one error is logged instead.
 */
#include "samples/Texturedraw.h"

#include <gtest/gtest.h>

#include "platform/render/render.h"
#include "support/engine_fixture.h"

using namespace platform;

namespace {

using TexturedrawTest = testing_support::EngineTest;

TEST_F(TexturedrawTest, DrawsTheTriangleIntoTheRendererOwnMaterial) {
    GameObject* go = make("board");
    auto* renderer = go->AddComponent<MeshRenderer>();
    Material* shared = engine.createAsset<Material>("board");
    renderer->sharedMaterial = shared;
    go->AddComponent<Texturedraw>();
    step();

    auto* texture = dynamic_cast<Texture2D*>(renderer->drawnMaterial()->mainTexture());
    ASSERT_NE(texture, nullptr);
    // The texture goes into a material of the renderer's own, so other users of the shared asset
    // do not change.
    EXPECT_NE(renderer->drawnMaterial(), shared);
    EXPECT_EQ(shared->mainTexture(), nullptr);
    EXPECT_EQ(texture->width, 128);
    EXPECT_EQ(texture->height, 128);
    // The pixels are uploaded once, after the whole fill and not per pixel.
    EXPECT_EQ(texture->applyCount(), 1);
    const Color green(0, 1, 0, 1), red(1, 0, 0, 1);
    // The samples fit green where x & y is 0: 1 & 2 is 0, while 3 & 5 is 1. Row 0 and column 0 are
    // therefore green throughout.
    EXPECT_EQ(texture->GetPixel(0, 0), green);
    EXPECT_EQ(texture->GetPixel(1, 1), red);
    EXPECT_EQ(texture->GetPixel(1, 2), green);
    EXPECT_EQ(texture->GetPixel(3, 5), red);
    EXPECT_EQ(texture->GetPixel(127, 127), red);
    for (int i = 0; i < 128; ++i) {
        ASSERT_EQ(texture->GetPixel(i, 0), green) << i;
        ASSERT_EQ(texture->GetPixel(0, i), green) << i;
    }
    int greens = 0;
    for (const Color& c : texture->pixels()) greens += c == green;
    // Each of the 7 bits allows three of four pairs, as only 1 with 1 gives red.
    EXPECT_EQ(greens, 2187);  // 3^7: the triangle's cells
}

TEST_F(TexturedrawTest, WithoutARendererItSaysSo) {
    make("bare")->AddComponent<Texturedraw>();
    step();
    EXPECT_EQ(logTexts(LogLevel::Error).size(), 1u);
}

}  // namespace
