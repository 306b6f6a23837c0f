/*
 * Checks the playback state and position of AudioSource as engine frames pass. Commands such as
 * Play, Pause and Stop change the state at once, and step() then moves a playing source on by the
 * scaled frame time, so the tests alternate commands with steps and read the result in between.
 * Sources sit on separate objects but advance together, which is why one that ends or is destroyed
 * is checked beside another that keeps playing.
 */
#include "platform/audio/audio.h"

#include <gtest/gtest.h>

#include "support/audio.h"
#include "support/engine_fixture.h"

using namespace platform;

namespace {

class AudioTest : public testing_support::EngineTest {
protected:
    AudioTest() { frameTime = 0.25f; }  // exact in binary: times compare exactly

    AudioClip* clip(float length, std::string name = "clip") {
        return testing_support::makeClip(engine, std::move(name), length);
    }
    // Passes false for playOnAwake, although a new component has it on, so that a source stays
    // silent until the test calls Play.
    AudioSource* source(AudioClip* c, bool playOnAwake = false) {
        return testing_support::addSource(make("speaker"), c, playOnAwake);
    }
};

TEST_F(AudioTest, PlayPauseContinueStop) {
    AudioSource* s = source(clip(10));
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0);
    step(2);
    EXPECT_EQ(s->time(), 0.5f);

    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isPaused());
    step(3);
    EXPECT_EQ(s->time(), 0.5f);

    s->Play();  // continues where it was paused
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.5f);
    step(1);
    EXPECT_EQ(s->time(), 0.75f);

    s->Play();  // on a playing source: from the start
    EXPECT_EQ(s->time(), 0);
    step(1);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FALSE(s->isPaused());
    EXPECT_EQ(s->time(), 0);
    step(1);
    EXPECT_EQ(s->time(), 0);

    s->Pause();  // nothing plays: nothing to hold
    EXPECT_FALSE(s->isPaused());
    // Starts from 0, reaches 0.25 before the pause and 0.5 one frame after UnPause, so the
    // position is kept across the pair.
    s->Play();
    step(1);
    s->Pause();
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    step(1);
    EXPECT_EQ(s->time(), 0.5f);
}

TEST_F(AudioTest, NonLoopingSourceStopsAtTheEndLoopingOneWraps) {
    AudioSource* once = source(clip(1));
    AudioSource* looped = source(clip(1));
    looped->setLoop(true);
    once->Play();
    looped->Play();
    step(3);
    EXPECT_TRUE(once->isPlaying());
    EXPECT_EQ(once->time(), 0.75f);
    // The fourth quarter lands exactly on the length. That already counts as the end: one source
    // stops and rewinds, while the other wraps to 0 and does not rest at 1.
    step(1);  // reaches 1.0, the end
    EXPECT_FALSE(once->isPlaying());
    EXPECT_EQ(once->time(), 0);
    EXPECT_TRUE(looped->isPlaying());
    EXPECT_EQ(looped->time(), 0);
    step(1);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_EQ(looped->time(), 0.25f);
}

TEST_F(AudioTest, MutedSourcePlaysOnUnheard) {
    AudioSource* s = source(clip(10));
    // Muting affects audible() but neither isPlaying() nor the clock.
    s->setMute(true);
    s->Play();
    step(2);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FALSE(s->audible());
    EXPECT_EQ(s->time(), 0.5f);
    s->setMute(false);
    EXPECT_TRUE(s->audible());
    // Volume is clamped to the range 0 to 1, and a source at 0 is not audible even when unmuted.
    s->setVolume(-1);
    EXPECT_EQ(s->volume(), 0);
    EXPECT_FALSE(s->audible());
    s->setVolume(3);
    EXPECT_EQ(s->volume(), 1);
}

TEST_F(AudioTest, TimeAdvancesByTheScaledFrameDelta) {
    AudioSource* s = source(clip(10));
    s->Play();
    Time::setTimeScale(0.5f);
    // Two frames of 0.25 at half scale add 0.25 in total.
    step(2);
    EXPECT_EQ(s->time(), 0.25f);
}

TEST_F(AudioTest, PlayWithoutClipAndChangingTheClip) {
    AudioSource* s = source(nullptr);
    s->Play();
    EXPECT_FALSE(s->isPlaying());

    AudioClip* first = clip(10, "first");
    s->setClip(first);
    s->Play();
    step(2);
    s->setClip(first);  // the same clip: nothing changes
    EXPECT_EQ(s->time(), 0.5f);
    // A different clip stops playback and rewinds, so an old position cannot carry over into the
    // new clip.
    s->setClip(clip(4, "second"));
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0);
    EXPECT_EQ(s->clip()->name(), "second");

    s->setTime(9);  // clamped to the clip's length
    EXPECT_EQ(s->time(), 4);
}

TEST_F(AudioTest, PlayOnAwakeAndSwitchingOff) {
    GameObject* tpl = GameObject::CreateTemplate("speaker");
    auto* t = tpl->AddComponent<AudioSource>();
    EXPECT_TRUE(t->playOnAwake());  // construction value
    t->setClip(clip(2));
    t->setVolume(0.5f);
    t->setLoop(true);
    t->setMute(true);
    EXPECT_FALSE(t->isPlaying());  // a template runs no moments

    // Copies the settings made on the template and starts playing during Instantiate, before any
    // frame has run. The clip is shared, as the pointer comparison shows.
    auto* s = Instantiate(tpl)->GetComponent<AudioSource>();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->clip().get(), t->clip().get());
    EXPECT_EQ(s->volume(), 0.5f);
    EXPECT_TRUE(s->loop());
    EXPECT_TRUE(s->mute());
    step(1);
    EXPECT_EQ(s->time(), 0.25f);

    s->setEnabled(false);  // falls silent
    EXPECT_FALSE(s->isPlaying());
    step(1);
    EXPECT_EQ(s->time(), 0);
    s->setEnabled(true);  // plays from the start again
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0);

    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    // Coming back on starts playback through the same setting as the first awakening, so with it
    // off the source stays silent.
    s->setPlayOnAwake(false);
    s->gameObject()->SetActive(true);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, OneShotsOverlapTheClipUntilTheirEnd) {
    AudioSource* s = source(nullptr);
    AudioClip* blip = clip(0.5f, "blip");
    s->PlayOneShot(blip);
    // A null clip is ignored and adds nothing to the count.
    s->PlayOneShot(nullptr);
    EXPECT_EQ(s->oneShotCount(), 1);
    EXPECT_TRUE(s->isPlaying());
    s->Pause();
    // Four frames last 1 second, twice the clip's length, yet the paused one-shot does not run
    // out. After UnPause it still needs two frames of 0.25 to end.
    step(4);
    EXPECT_EQ(s->oneShotCount(), 1);
    s->UnPause();
    step(1);
    EXPECT_TRUE(s->isPlaying());
    step(1);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->oneShotCount(), 0);

    s->PlayOneShot(blip);
    s->Stop();
    EXPECT_EQ(s->oneShotCount(), 0);
}

TEST_F(AudioTest, DestroyedSourceLeavesTheServiceSound) {
    AudioSource* a = source(clip(10));
    AudioSource* b = source(clip(10));
    a->Play();
    b->Play();
    // Destroyed while it is still playing. The frames that follow must drop it and still advance b
    // by the full 0.5.
    Destroy(a->gameObject());
    step(2);
    EXPECT_EQ(b->time(), 0.5f);
}

TEST_F(AudioTest, RegisteredForContentAndCalls) {
    const TypeInfo* type = TypeRegistry::instance().find("AudioSource");
    ASSERT_NE(type, nullptr);
    std::vector<std::string> names;
    for (const FieldInfo& f : type->fields) {
        EXPECT_TRUE(f.stored) << f.name;
        names.push_back(f.name);
    }
    // The order of the names is compared too, so adding or moving a registered field changes this
    // result.
    EXPECT_EQ(names, (std::vector<std::string>{"clip", "volume", "mute", "loop", "playOnAwake"}));
    ASSERT_NE(TypeRegistry::instance().find("AudioClip"), nullptr);
    EXPECT_NE(TypeRegistry::instance().find("AudioClip")->findField("length"), nullptr);

    AudioSource* s = source(clip(10));
    // callByName returns true when the operation was found; the state checks show that it also
    // ran.
    EXPECT_TRUE(callByName(s, "Play"));
    EXPECT_TRUE(s->isPlaying());
    EXPECT_TRUE(callByName(s, "Pause"));
    EXPECT_TRUE(s->isPaused());
    EXPECT_TRUE(callByName(s, "Stop"));
    EXPECT_FALSE(s->isPaused());
    EXPECT_FALSE(s->isPlaying());
}

}  // namespace
