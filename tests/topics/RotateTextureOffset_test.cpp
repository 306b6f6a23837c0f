/*
 * Checks that a texture scrolls by total time multiplied by speed, on the renderer's own material
 * instance.
 */
#include "topics/RotateTextureOffset.h"

#include "support/engine_fixture.h"

using namespace platform;

namespace {

class RotateTextureOffsetTest : public testing_support::EngineTest {};

TEST_F(RotateTextureOffsetTest, TheBaseMapOffsetIsTimeTimesSpeedWithoutWrapping) {
    frameTime = 0.5f;
    Material* shared = engine.createAsset<Material>("Water");
    GameObject* water = make("Water");
    auto* r = water->AddComponent<MeshRenderer>();
    r->sharedMaterial = shared;
    auto* scroller = water->AddComponent<RotateTextureOffset>();
    EXPECT_EQ(scroller->scrollSpeed, 0.1f);
    step(21);  // the last frame began at 10 s
    EXPECT_EQ(r->drawnMaterial()->GetTextureOffset("_BaseMap"), Vector2(1, 0));
    scroller->scrollSpeed = 0.25f;
    // 20 s × 0.25 gives 5. Adding up per frame would give 1 + 10 × 0.25 = 3.5, so a new speed
    // applies to the whole elapsed time.
    step(20);  // at 20 s
    EXPECT_EQ(r->drawnMaterial()->GetTextureOffset("_BaseMap"), Vector2(5, 0));
    EXPECT_EQ(shared->GetTextureOffset("_BaseMap"), Vector2(0, 0));
}

}  // namespace
