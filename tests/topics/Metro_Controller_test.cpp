/*
 * Checks that a press inverts the animator's "explode" bool, and that the control does nothing if
 * its object had no animator when it was created.
 */
#include "topics/Metro_Controller.h"

#include "step_machine.h"
#include "support/engine_fixture.h"

using namespace platform;

namespace {

using MetroControllerTest = testing_support::EngineTest;

TEST_F(MetroControllerTest, InvertsWhateverExplodeHoldsAtThePress) {
    auto* c = engine.createAsset<AnimatorController>();
    c->addBool("explode", true);  // content's default
    c->addState("Whole", engine.createAsset<AnimationClip>());
    GameObject* metro = make("Metro");
    // Must be added before the control, which looks for it at creation.
    auto* animator = metro->AddComponent<Animator>();
    animator->controller = c;
    auto* control = metro->AddComponent<Metro_Controller>();
    EXPECT_NE(testing_support::fieldOf(control, "animator"), nullptr) << "found when created";

    control->ExplodView();
    EXPECT_FALSE(animator->GetBool("explode"));
    control->ExplodView();
    EXPECT_TRUE(animator->GetBool("explode"));
    // The bool was true after two presses. A control that kept its own flag would now write false;
    // reading the current value gives true.
    animator->SetBool("explode", false);  // set by other content
    callByName(control, "ExplodView");
    EXPECT_TRUE(animator->GetBool("explode"));
}

TEST_F(MetroControllerTest, WithoutAStateMachineOnItsObjectAPressDoesNothing) {
    GameObject* metro = make("Metro");
    auto* control = metro->AddComponent<Metro_Controller>();
    auto* later = metro->AddComponent<Animator>();  // added after creation: not picked up
    later->controller = engine.createAsset<AnimatorController>();
    // The bool starts false, so a press that reached this animator would show as true.
    later->controller->addBool("explode");
    control->ExplodView();
    EXPECT_FALSE(later->GetBool("explode"));
}

}  // namespace
