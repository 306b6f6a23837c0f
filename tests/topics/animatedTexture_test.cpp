/*
 * Checks which texture of a flipbook a renderer draws in each second, for several frame counts and
 * rates. The fixture sets frames of 0.5 s, so two steps make one whole second, and compares the
 * drawn texture with the component's own list. The parameterised cases cover rates of 0 and above,
 * while the last test covers an empty list and a negative rate. In all of them the shared material
 * has to stay untouched.
 */
#include "topics/animatedTexture.h"

#include "support/engine_fixture.h"

using namespace platform;

namespace {

class AnimatedTextureTest : public testing_support::EngineTest {
protected:
    Material* shared = engine.createAsset<Material>("Flipbook");
    GameObject* screen = make("Screen");
    MeshRenderer* renderer = screen->AddComponent<MeshRenderer>();
    animatedTexture* flipbook = screen->AddComponent<animatedTexture>();

    void SetUp() override {
        renderer->sharedMaterial = shared;
        frameTime = 0.5f;
    }
    // Each frame is a texture object of its own, since the frames are told apart by pointer.
    void makeFrames(int count) {
        flipbook->frames.clear();
        for (int i = 0; i < count; ++i) flipbook->frames.push_back(Texture2D::Create(1, 1));
    }
    /// The frame shown in each whole second from 0.
    std::vector<int> shownPerSecond(int seconds) {
        std::vector<int> shown;
        for (int s = 0; s < seconds; ++s) {
            step(2);
            // Stays -1 when the drawn texture is none of the frames, which no expected list
            // contains.
            int index = -1;
            for (std::size_t i = 0; i < flipbook->frames.size(); ++i)
                if (renderer->drawnMaterial()->mainTexture() == flipbook->frames[i].get()) index = static_cast<int>(i);
            shown.push_back(index);
        }
        return shown;
    }
};

struct FlipCase {
    int frames;
    int rate;
    std::vector<int> shown;
};

class AnimatedTextureCases : public AnimatedTextureTest, public ::testing::WithParamInterface<FlipCase> {};

TEST_P(AnimatedTextureCases, TheFrameJumpsByTheRateEachWholeSecond) {
    makeFrames(GetParam().frames);
    flipbook->framesPerSecond = GetParam().rate;
    EXPECT_EQ(shownPerSecond(static_cast<int>(GetParam().shown.size())), GetParam().shown);
    EXPECT_EQ(shared->mainTexture(), nullptr) << "the shared material stays as it is";
}

// The index is second times rate, modulo the frame count. With 3 frames at rate 10, seconds 0 to 4
// give 0, 10, 20, 30, 40 and so 0, 1, 2, 0, 1; with 10 frames at rate 10 the picture never
// changes.
INSTANTIATE_TEST_SUITE_P(Rates, AnimatedTextureCases,
                         ::testing::Values(FlipCase{10, 10, {0, 0, 0, 0}}, FlipCase{3, 10, {0, 1, 2, 0, 1}},
                                           FlipCase{4, 10, {0, 2, 0, 2}}, FlipCase{5, 1, {0, 1, 2, 3, 4, 0}},
                                           FlipCase{1, 0, {0, 0}}));

// The C++ remainder keeps the sign of the dividend, so a negative rate gives a usable index only
// when the product divides evenly.
TEST_F(AnimatedTextureTest, NoFramesShowNothingAndNegativeIndicesAreSkipped) {
    step(4);
    EXPECT_EQ(renderer->drawnMaterial(), shared) << "no frames: the material is not touched";
    makeFrames(3);
    flipbook->framesPerSecond = -1;
    step(2);  // second 2: frame -2 mod 3 = -2 is skipped
    EXPECT_EQ(renderer->drawnMaterial(), shared);
    step(2);  // second 3: -3 mod 3 = 0
    EXPECT_EQ(renderer->drawnMaterial()->mainTexture(), flipbook->frames[0].get());
}

}  // namespace
