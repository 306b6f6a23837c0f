// A topic model as the packaged content describes it: the state machine, its clips and the controller are
// files, loaded through the registry, and the press comes by name.
#include "controller_fixture.h"
#include "platform/content/content_fixture.h"
#include "topics/stomachPLay.h"

using namespace platform;

namespace {

// Builds the whole topic from JSON text, so the names of types, fields and operations are tested
// along with the behaviour.
class ContentStepTest : public testing_support::ContentTest {
protected:
    // The files are written first and mounted last, before the test loads the scene that refers to
    // them.
    void SetUp() override {
        // Enum values: parameter type Bool = 2, event argument String = 1, condition If = 0.
        write("Animations/Idle.json", R"({"type": "AnimationClip", "fields": {"length": 1, "loop": true}})");
        // Digest lasts 1 s, sends its texts at both ends and moves the child "Food" from y 0 down
        // to -2.
        write("Animations/Digest.json", R"({"type": "AnimationClip", "fields": {"length": 1, "events": [
            {"time": 0, "operation": "Alert", "argument": 1, "stringValue": "Started"},
            {"time": 1, "operation": "Alert", "argument": 1, "stringValue": "Ended"}],
            "curves": [{"path": "Food", "property": 0, "keys": [{"time": 0, "value": [0, 0, 0]},
                                                               {"time": 1, "value": [0, -2, 0]}]}]}})");
        // There is only a transition into Digest and none back, so the final pose is still there
        // to check after the clip has ended.
        write("Animations/Stomach.json", R"({"type": "AnimatorController", "fields": {
            "parameters": [{"name": "Start", "type": 2}],
            "states": [{"name": "Idle", "clip": {"asset": "Animations/Idle.json"}},
                       {"name": "Digest", "clip": {"asset": "Animations/Digest.json"}}],
            "transitions": [{"from": "Idle", "to": "Digest", "conditions": [{"parameter": "Start", "mode": 0}]}],
            "entryState": "Idle"}})");
        // The ids "anim" and "play" tie the component's fields to other components. "play" points
        // forward, to an Image under a later root. The control's scale in the file equals the rest
        // scale that the test expects at the end.
        write("Scenes/Stomach.json", R"({"roots": [
            {"name": "Stomach", "components": [
               {"type": "Animator", "id": "anim", "fields": {"controller": {"asset": "Animations/Stomach.json"}}},
               {"type": "stomachPLay", "fields": {"Stomach_Animator": {"id": "anim"}, "button": {"id": "play"}}}],
             "children": [{"name": "Food"}]},
            {"name": "Play", "transform": {"localScale": [0.3054179, 0.3054179, 0.3054179]},
             "components": [{"type": "Image", "id": "play"}]}]})");
        mount();
    }
};

// Follows one press from the message to the end of the clip: state change, pulse, halfway pose,
// then rest.
TEST_F(ContentStepTest, APressByNameRunsTheLoadedStepWithItsPulseAndPose) {
    std::string error;
    Scene* scene = loadScene("Stomach", error);
    ASSERT_NE(scene, nullptr) << error;
    GameObject* stomach = find(scene, "Stomach");
    GameObject* food = find(scene, "Stomach/Food");
    GameObject* play = find(scene, "Play");
    ASSERT_TRUE(stomach && food && play);
    auto* animator = stomach->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->currentStateName(), "Idle");

    // The message only sets the bool; the state changes in the next frame.
    stomach->SendMessage("StartAnimate");
    EXPECT_TRUE(animator->GetBool("Start"));
    // This frame enters Digest, whose event at time 0 starts the pulse.
    step();
    EXPECT_EQ(animator->currentStateName(), "Digest");
    EXPECT_TRUE(Tween::IsTweening(play));
    // Half of the way from 0 to -2 is -1; the tolerance allows for the frame in which the clip
    // started.
    stepSeconds(0.5);
    EXPECT_NEAR(food->transform()->localPosition().y, -1, 0.05f);
    // About 1.1 s in total, which is past the "Ended" event at 1 s.
    stepSeconds(0.6);
    EXPECT_FALSE(Tween::IsTweening(play));
    EXPECT_EQ(play->transform()->localScale(), Vector3(0.3054179f, 0.3054179f, 0.3054179f));
    EXPECT_EQ(food->transform()->localPosition(), Vector3(0, -2, 0));
}

}  // namespace
