/*
 * Checks that a texture made by the static Create has the requested size, takes pixel writes and
 * is still there after several frames.
 */
#include <gtest/gtest.h>

#include "platform/render/material.h"
#include "support/engine_fixture.h"

using namespace platform;

namespace {

using TextureTest = testing_support::EngineTest;

TEST_F(TextureTest, MadeInCodeAndOwnedByTheEngine) {
    Texture2D* texture = Texture2D::Create(4, 3);
    Ref<Texture2D> ref = texture;
    EXPECT_EQ(texture->width, 4);
    EXPECT_EQ(texture->height, 3);
    EXPECT_EQ(texture->pixels().size(), 12u);
    EXPECT_EQ(&texture->type(), &typeOf<Texture2D>());
    texture->SetPixel(3, 2, Color::red());
    EXPECT_EQ(texture->GetPixel(3, 2), Color::red());
    step(3);
    EXPECT_EQ(ref.get(), texture);
    // A negative width gives a texture without pixels, not a failure.
    EXPECT_EQ(Texture2D::Create(-1, 2)->pixels().size(), 0u);
}

}  // namespace
