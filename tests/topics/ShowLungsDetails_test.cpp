/*
 * Checks a press-and-hold button that fades a lung model to half opacity and back on release. The
 * button messages flip `isDown`; the frame update then interpolates the alpha with
 * `Interpolation_time` and stops once that has reached 1. The first write gives the renderer its
 * own material instance, so the shared one must stay untouched throughout.
 */
#include "topics/ShowLungsDetails.h"

#include "step_machine.h"
#include "support/engine_fixture.h"

using namespace platform;
using testing_support::fieldOf;

namespace {

class ShowLungsDetailsTest : public testing_support::EngineTest {
protected:
    Material* shared = engine.createAsset<Material>("Lungs");
    GameObject* lungs = make("Lungs");
    MeshRenderer* renderer = lungs->AddComponent<MeshRenderer>();
    GameObject* holder = make("Details");
    ShowLungsDetails* details = nullptr;

    void SetUp() override {
        renderer->sharedMaterial = shared;
        holder->SetActive(false);  // fields are set before it is created, as content does
        details = holder->AddComponent<ShowLungsDetails>();
        details->lungs = lungs;
        holder->SetActive(true);
    }
    // Reads the material the renderer draws with, which is the shared one until the first write.
    float alpha() { return renderer->drawnMaterial()->GetColor("_Color").a; }
    void press() { holder->SendMessage("HandleVirtualButtonPressed"); }
    void release() { holder->SendMessage("HandleVirtualButtonReleased"); }
    /// Frames until the alpha written reaches `end`; checks each step moves towards it.
    int framesTo(float end) {
        float last = alpha();
        for (int frames = 1; frames < 200; ++frames) {
            step();
            // The product is negative only if the step moved away from the end. Going from 0.8 to
            // 0.7 towards 0.5 gives -0.1 × -0.3, which is positive.
            EXPECT_GE((alpha() - last) * (end - last), 0) << "towards the end";
            last = alpha();
            if (alpha() == end) return frames;
        }
        // The end was not reached within 199 frames; -1 makes the caller's comparison fail instead
        // of looping on.
        return -1;
    }
};

TEST_F(ShowLungsDetailsTest, AtRestNothingIsWritten) {
    step(10);
    // The very same material: at rest not even an instance is made.
    EXPECT_EQ(renderer->drawnMaterial(), shared);
    EXPECT_FALSE(shared->HasProperty("_Color"));
}

TEST_F(ShowLungsDetailsTest, APressFadesToHalfIn39FramesAndAReleaseBackToOne) {
    press();
    EXPECT_EQ(fieldOf(details, "isDown"), true);
    step();
    EXPECT_EQ(renderer->drawnMaterial()->GetColor("_Color"), Color(1, 1, 1, 1)) << "the fade starts from 1";
    EXPECT_EQ(framesTo(0.5f), 38);  // 39 with the first
    EXPECT_GE(fieldOf(details, "Interpolation_time").get<float>(), 1);
    // The time stops somewhere at or past 1, so the value is recorded to show that holding does
    // not advance it.
    const float time = fieldOf(details, "Interpolation_time").get<float>();
    step(10);
    EXPECT_EQ(alpha(), 0.5f);
    EXPECT_EQ(fieldOf(details, "Interpolation_time").get<float>(), time) << "held: no step";

    release();
    // As on the way down, the first frame writes the starting value, here 0.5.
    step();
    EXPECT_EQ(alpha(), 0.5f);
    EXPECT_EQ(framesTo(1), 38);
    EXPECT_EQ(renderer->drawnMaterial()->GetColor("_Color"), Color(1, 1, 1, 1));
    EXPECT_FALSE(shared->HasProperty("_Color"));
}

TEST_F(ShowLungsDetailsTest, APressDuringTheFadeUpRestartsTheFadeDownFromOne) {
    press();
    // More than the 39 frames of a fade, so the release starts from a settled 0.5.
    step(50);
    release();
    step(10);
    const float midway = alpha();
    EXPECT_GT(midway, 0.5f);
    EXPECT_LT(midway, 1);
    press();
    step();
    // The alpha jumps from its midway value to 1, because a press starts the fade afresh and does
    // not continue from the level reached.
    EXPECT_EQ(alpha(), 1);
    EXPECT_EQ(framesTo(0.5f), 38);
}

TEST_F(ShowLungsDetailsTest, IsDownSetByContentStartsAFadeDown) {
    details->isDown = true;
    step();
    EXPECT_EQ(alpha(), 1);
    step();
    EXPECT_LT(alpha(), 1);
}

}  // namespace
