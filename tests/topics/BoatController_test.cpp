/*
 * Checks two controls against an animator whose controller carries the bools "friction" and
 * "without_friction". The fixture builds that controller; the boat test then calls the control
 * directly and fires its end event by name, while the wood test delivers the end event as a
 * message to the object. Results are read straight from the animator's parameters and the button,
 * so no frame is stepped.
 */
#include "topics/BoatController.h"

#include "step_machine.h"
#include "support/engine_fixture.h"
#include "topics/WoodController.h"

using namespace platform;

namespace {

class FrictionTest : public testing_support::EngineTest {
protected:
    AnimatorController* controller() {
        auto* c = engine.createAsset<AnimatorController>();
        c->addBool("friction").addBool("without_friction");
        c->addState("Rest", engine.createAsset<AnimationClip>());
        return c;
    }
};

TEST_F(FrictionTest, BoatChoosesFrictionAndEnablesTheOtherControlAtTheEndOfTheRun) {
    GameObject* boat = make("Boat");
    auto* animator = boat->AddComponent<Animator>();
    animator->controller = controller();
    auto* control = boat->AddComponent<BoatController>();
    auto* other = make("WithoutFriction")->AddComponent<Button>();
    // Starts switched off, so the true seen at the end can only come from the end event.
    other->setInteractable(false);
    control->without_friction = other;

    control->withFriction();
    EXPECT_TRUE(animator->GetBool("friction"));
    control->withFriction();  // not gated, no toggle
    EXPECT_TRUE(animator->GetBool("friction"));
    control->withoutFriction();
    EXPECT_FALSE(animator->GetBool("friction"));
    EXPECT_FALSE(other->interactable());
    callByName(control, "AnimationWithFrictionEnd");
    EXPECT_TRUE(other->interactable());
}

TEST_F(FrictionTest, WoodEndOfFallLetsTheRunWithoutFrictionGo) {
    GameObject* wood = make("Wood");
    // The animator sits on a different object from the control, so it is reached through the field
    // set below.
    auto* animator = make("Scene animator")->AddComponent<Animator>();
    animator->controller = controller();
    auto* control = wood->AddComponent<WoodController>();
    control->animator = animator;
    wood->SendMessage("WoodFallingEnd");
    EXPECT_TRUE(animator->GetBool("without_friction"));
    EXPECT_FALSE(animator->GetBool("friction"));
}

}  // namespace
