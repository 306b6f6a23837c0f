/*
 * Tests a control whose accepted presses toggle "Start", and whose clip also changes the material
 * of a worm. Presses enter at Animate and are ignored between "Started" and "Ended". The same
 * Alert takes "OP" and "Transparent", which choose what the worm's renderer draws.
 */
#include "topics/Animate_betterFly.h"

#include "controller_fixture.h"

using namespace platform;
using testing_support::fieldOf;

namespace {

class AnimateBetterFlyTest : public testing_support::ControllerTest {
protected:
    Animate_betterFly* fly = model->AddComponent<Animate_betterFly>();
    GameObject* worm = make("Worm");
    Renderer* wormRenderer = worm->AddComponent<MeshRenderer>();
    Renderer* legRenderer = make("Leg", worm->transform())->AddComponent<MeshRenderer>();
    Material* skin = engine.createAsset<Material>("Skin");
    void SetUp() override {
        ControllerTest::SetUp();
        fly->BetterFly_Animator = animator;
        fly->button = button;
        fly->Transparent = engine.createAsset<Material>("Transparent");
        fly->Opaque = engine.createAsset<Material>("Opaque");
        fly->Worm = worm;
        // Worm and leg start with the same material, so a leg that still draws it after "OP" shows
        // that the change stops at the worm's own renderer.
        wormRenderer->sharedMaterial = skin;
        legRenderer->sharedMaterial = skin;
    }
};

TEST_F(AnimateBetterFlyTest, PressesToggleStartUntilAStepStartsAndAfterItEnds) {
    fly->Animate();
    EXPECT_TRUE(animator->GetBool("Start"));
    fly->Animate();  // before "Started": carried out
    EXPECT_FALSE(animator->GetBool("Start"));
    fly->Alert("Started");
    // "Start" is false when the gate shuts, so an accepted press would show as true. The same
    // press after "Ended" does make it true.
    fly->Animate();
    EXPECT_FALSE(animator->GetBool("Start"));
    EXPECT_EQ(fieldOf(fly, "reverse"), false);
    fly->Alert("Ended");
    fly->Animate();
    EXPECT_TRUE(animator->GetBool("Start"));
    EXPECT_EQ(Tween::Count(), 0) << "the butterfly's control does not pulse";
}

TEST_F(AnimateBetterFlyTest, TheClipsMomentsDrawTheWormItselfOpaqueOrTransparent) {
    fly->Alert("OP");
    EXPECT_EQ(wormRenderer->drawnMaterial(), fly->Opaque.get());
    EXPECT_EQ(legRenderer->drawnMaterial(), skin) << "its children keep their material";
    fly->Alert("Transparent");
    EXPECT_EQ(wormRenderer->drawnMaterial(), fly->Transparent.get());
    // Tried while the transparent material is drawn, because a match that ignored case would bring
    // the opaque one back.
    fly->Alert("op");
    fly->Alert("transparent ");
    EXPECT_EQ(wormRenderer->drawnMaterial(), fly->Transparent.get());
}

TEST_F(AnimateBetterFlyTest, SpinsAtSixtyDegreesPerSecondWhileAStepPlays) {
    expectSpinner(60, [&](bool on) { fly->Alert(on ? "Started" : "Ended"); });
}

}  // namespace
