/*
 * Checks the life cycle of a particle system: playing, pausing, stopping, clearing, and starting
 * or ending with the activation of its object. Time moves only through step(), by frameTime per
 * frame, so ages and particle counts can be worked out by hand. Emitting and playing are separate
 * states, because a finished cycle keeps playing until its last particles die.
 */
#include "platform/render/particle_system.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

using namespace platform;

namespace {

class ParticleSystemTest : public testing_support::EngineTest {
protected:
    // Adds the component while the object is inactive, so that playOnAwake is set before
    // activation reads it. The object is left active, whatever it was before.
    ParticleSystem* system(GameObject* go, bool playOnAwake = false) {
        go->SetActive(false);
        auto* p = go->AddComponent<ParticleSystem>();
        p->playOnAwake = playOnAwake;
        go->SetActive(true);
        return p;
    }
};

TEST_F(ParticleSystemTest, PlayEmitsStopLetsParticlesLiveOutAndClearRemovesThem) {
    ParticleSystem* p = system(make("Rain"));
    p->rateOverTime = 10;
    p->startLifetime = 1;
    EXPECT_FALSE(p->isPlaying());
    frameTime = 0.1f;
    p->Play();
    step(5);
    EXPECT_TRUE(p->isPlaying());
    EXPECT_TRUE(p->isEmitting());
    // 5 frames of 0.1 s at 10 particles per second give about 5; the margin of 1 allows for
    // rounding at frame edges.
    EXPECT_NEAR(p->particleCount(), 5, 1);
    p->Stop();
    EXPECT_FALSE(p->isPlaying());
    EXPECT_FALSE(p->isEmitting());
    int alive = p->particleCount();
    EXPECT_GT(alive, 0);
    // At 0.6 s no particle has reached its lifetime of 1 s, so an unchanged count means that none
    // was born.
    step();
    EXPECT_EQ(p->particleCount(), alive) << "no new particles after stop";
    p->Clear();
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_TRUE(p->isStopped());

    p->Play();
    step(3);
    p->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(p->particleCount(), 0);
}

TEST_F(ParticleSystemTest, PauseHoldsAndPlayContinues) {
    ParticleSystem* p = system(make("Smoke"));
    frameTime = 0.25f;
    p->Play();
    step(2);
    p->Pause();
    step(2);
    EXPECT_TRUE(p->isPaused());
    EXPECT_FALSE(p->isPlaying());
    // Two frames of 0.25 s count and the two paused ones do not. Resuming goes on from 0.5 s and
    // is not a new play, so playCount stays 1.
    EXPECT_FLOAT_EQ(p->time(), 0.5f);
    p->Play();
    step();
    EXPECT_FLOAT_EQ(p->time(), 0.75f);
    EXPECT_EQ(p->playCount(), 1);
}

TEST_F(ParticleSystemTest, ANonLoopingCycleEndsOnceItsParticlesDie) {
    ParticleSystem* p = system(make("Burst"));
    p->looping = false;
    p->duration = 0.5f;
    p->startLifetime = 0.5f;
    frameTime = 0.25f;
    p->Play();
    // 0.5 s reaches the duration and ends emission, but the youngest particles still have time
    // left. Three more frames, 0.75 s, outlast their 0.5 s lifetime.
    step(2);
    EXPECT_FALSE(p->isEmitting());
    EXPECT_TRUE(p->isPlaying()) << "particles still alive";
    step(3);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_EQ(p->particleCount(), 0);
}

TEST_F(ParticleSystemTest, WithChildrenReachesTheActiveDescendants) {
    GameObject* root = make("Rain");
    ParticleSystem* top = system(root);
    ParticleSystem* child = system(make("Drops", root->transform()));
    GameObject* hidden = make("Mist", root->transform());
    ParticleSystem* off = system(hidden);
    // This has to follow system(), which activates the object.
    hidden->SetActive(false);
    ParticleSystem* deep = system(make("Spray", child->transform()));

    top->Play();
    EXPECT_TRUE(top->isPlaying());
    EXPECT_TRUE(child->isPlaying());
    EXPECT_TRUE(deep->isPlaying());
    EXPECT_FALSE(off->isPlaying());
    // Passing false stops this system alone. The default also reaches the descendants, even though
    // top itself has already stopped.
    top->Stop(false);
    EXPECT_FALSE(top->isPlaying());
    EXPECT_TRUE(child->isPlaying());
    top->Stop();
    EXPECT_FALSE(deep->isPlaying());
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsWhenActivatedAndDeactivationClears) {
    GameObject* go = make("Fountain");
    ParticleSystem* p = system(go, true);
    EXPECT_TRUE(p->isPlaying());
    step(10);
    EXPECT_GT(p->particleCount(), 0);
    go->SetActive(false);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_EQ(p->particleCount(), 0);
    go->SetActive(true);
    EXPECT_TRUE(p->isPlaying());
    // Unlike resuming from a pause, reactivation counts as a second play.
    EXPECT_EQ(p->playCount(), 2);
}

}  // namespace
