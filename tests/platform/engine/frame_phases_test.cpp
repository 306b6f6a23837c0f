// The frame order beyond the behaviour moments: fixed steps and triggers, tweens, routines, delayed calls,
// animation, rendering and the end of the frame, each seen from a callback that runs in it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/engine/reflect.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/tween/tween.h"
#include "support/engine_fixture.h"

using namespace platform;

namespace {

std::vector<std::string> g_phases;

// Takes part in every phase of every frame; each hook notes the phase it runs in.
class EveryPhase : public Behaviour {
public:
    void Start() override {
        StartCoroutine(NextFrames());
        StartCoroutine(EndsOfFrames());
        Invoke("Delayed", 0);
        tweenOneFrame();
    }
    void FixedUpdate() override { g_phases.push_back("FixedUpdate"); }
    void OnTriggerStay(Collider*) override { g_phases.push_back("OnTriggerStay"); }
    void Update() override { g_phases.push_back("Update"); }
    void LateUpdate() override { g_phases.push_back("LateUpdate"); }
    void Delayed() {
        g_phases.push_back("delayed call");
        Invoke("Delayed", 0);
    }
    void ClipEvent() { g_phases.push_back("animation event"); }
    void OnPreRender() { g_phases.push_back("rendering"); }

private:
    // A tween of one frame whose completion starts the next one.
    void tweenOneFrame() {
        Tween::Value(this, 0, 1, Time::unscaledDeltaTime(), [](float) {})
            .setOnComplete(
                [this] {
                    g_phases.push_back("tween completion");
                    tweenOneFrame();
                },
                this);
    }
    Routine NextFrames() {
        while (true) {
            co_await WaitForNextFrame{};
            g_phases.push_back("routine, next frame");
        }
    }
    Routine EndsOfFrames() {
        while (true) {
            co_await WaitForEndOfFrame{};
            g_phases.push_back("routine, end of frame");
        }
    }
};

REFLECT(EveryPhase) {
    reflect<EveryPhase>("EveryPhase")
        .base<Behaviour>()
        .op("Delayed", &EveryPhase::Delayed)
        .op("ClipEvent", &EveryPhase::ClipEvent)
        .op("OnPreRender", &EveryPhase::OnPreRender);
}

// Notes the local x of its object in Update and in LateUpdate.
class PoseReader : public Behaviour {
public:
    std::vector<float> inUpdate, inLateUpdate;
    void Update() override { inUpdate.push_back(transform()->localPosition().x); }
    void LateUpdate() override { inLateUpdate.push_back(transform()->localPosition().x); }
};

class FramePhasesTest : public testing_support::EngineTest {
protected:
    FramePhasesTest() {
        frameTime = 0.02f;  // one fixed step per frame
        g_phases.clear();
    }
    AnimatorController* playing(AnimationClip* clip) {
        auto* controller = engine.createAsset<AnimatorController>();
        controller->addState("Play", clip);
        return controller;
    }
};

TEST_F(FramePhasesTest, EveryPhaseRunsInItsPlaceInTheFrame) {
    GameObject* go = make("every");
    go->AddComponent<BoxCollider>();
    go->AddComponent<Rigidbody>();
    go->AddComponent<Camera>();
    auto* clip = engine.createAsset<AnimationClip>();
    clip->length = frameTime;  // one loop per frame: its event once in every frame
    clip->loop = true;
    AnimationEvent event;
    event.time = frameTime / 2;
    event.operation = "ClipEvent";
    clip->events = {event};
    go->AddComponent<Animator>()->controller = playing(clip);
    go->AddComponent<EveryPhase>();
    GameObject* zone = make("zone");
    zone->AddComponent<BoxCollider>()->isTrigger = true;

    step(2);  // everything under way
    for (int frame = 0; frame < 3; ++frame) {
        g_phases.clear();
        step();
        EXPECT_EQ(g_phases, (std::vector<std::string>{"FixedUpdate", "OnTriggerStay", "Update", "tween completion",
                                                      "routine, next frame", "delayed call", "animation event",
                                                      "LateUpdate", "rendering", "routine, end of frame"}))
            << "frame " << frame;
    }
}

TEST_F(FramePhasesTest, LateUpdateSeesThePoseTheAnimatorWroteInTheSameFrame) {
    auto* clip = engine.createAsset<AnimationClip>();
    clip->length = 10;
    clip->curves = {{"", CurveProperty::LocalPosition, {{0, {0, 0, 0}}, {10, {10, 0, 0}}}}};
    GameObject* go = make("posed");
    go->AddComponent<Animator>()->controller = playing(clip);
    auto* reader = go->AddComponent<PoseReader>();
    step(6);
    ASSERT_EQ(reader->inUpdate.size(), reader->inLateUpdate.size());
    ASSERT_GE(reader->inUpdate.size(), 4u);
    for (std::size_t i = 0; i + 1 < reader->inUpdate.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_LT(reader->inUpdate[i], reader->inLateUpdate[i]) << "the animator moved it between the two";
        EXPECT_EQ(reader->inLateUpdate[i], reader->inUpdate[i + 1]) << "nothing moves it after LateUpdate";
    }
}

}  // namespace
