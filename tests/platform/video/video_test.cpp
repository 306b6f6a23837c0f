/*
 * Checks the life of a VideoPlayer: preparing, starting, advancing, pausing, ending, looping and
 * stopping. Each step() runs an engine frame whose media phase prepares and advances the players,
 * and the fixture's listeners count the prepared and end events and note the frame of each end.
 * Timing follows one pattern: a player that plays on awake is prepared and starts at 0 in its
 * first frame, and gains its first frame time in the next. Advance counts are therefore one less
 * than the number of frames stepped.
 */
#include "platform/video/video.h"

#include <gtest/gtest.h>

#include "platform/video/test_video.h"
#include "support/engine_fixture.h"

using namespace platform;

namespace {

// Calls Play from inside a frame's Update, which a test cannot do between steps. Clearing the
// reference makes it happen once, so later frames do not restart or resume the player.
class Starter : public Behaviour {
public:
    Ref<VideoPlayer> vp;
    void Update() override {
        if (vp) vp->Play();
        vp = nullptr;
    }
};

class VideoTest : public testing_support::EngineTest {
protected:
    int prepared = 0;
    int ends = 0;
    std::vector<std::int64_t> endFrames;

    /// A player on a new object, with a clip of `length` seconds, counting its events.
    VideoPlayer* makePlayer(double length, bool playOnAwake, bool loop = false) {
        // The object is left inactive until the listeners are attached, so that nothing raised
        // from its activation onwards is missed.
        VideoPlayer* vp = testing_support::makeVideoPlayer(scene, "screen", length, playOnAwake, loop, false);
        vp->prepareCompleted.AddListener(nullptr, "count", [this](VideoPlayer*) { ++prepared; });
        vp->loopPointReached.AddListener(nullptr, "count", [this](VideoPlayer*) {
            ++ends;
            endFrames.push_back(Time::frameCount());
        });
        vp->gameObject()->SetActive(true);
        return vp;
    }
};

TEST_F(VideoTest, PrepareRaisesThePreparedEventOnALaterFrameWithoutPlaying) {
    VideoPlayer* vp = makePlayer(1, false);
    step();
    vp->Prepare();
    // Prepare only makes the request; the player becomes ready in a later frame's media phase.
    EXPECT_FALSE(vp->isPrepared());
    step();
    EXPECT_EQ(prepared, 1);
    EXPECT_TRUE(vp->isPrepared());
    EXPECT_FALSE(vp->isPlaying());
    vp->Prepare();
    step(3);
    EXPECT_EQ(prepared, 1) << "a prepared player does not prepare again";
    EXPECT_EQ(vp->time(), 0);
}

TEST_F(VideoTest, PlayOnAwakePreparesStartsAndEndsOnceAtTheClipsLength) {
    frameTime = 0.1f;
    VideoPlayer* vp = makePlayer(0.5, true);
    EXPECT_FALSE(vp->isPrepared());
    step();  // frame 0: prepared, starts at 0
    EXPECT_EQ(prepared, 1);
    EXPECT_TRUE(vp->isPlaying());
    EXPECT_EQ(vp->time(), 0);
    step();  // frame 1: the first advance
    EXPECT_DOUBLE_EQ(vp->time(), 0.1f);
    step(3);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(vp->isPlaying());
    step();  // frame 5: the fifth advance reaches 0.5
    // Five advances of 0.1f add up to slightly more than 0.5, yet the time reads exactly 0.5
    // below: the end is reached in the fifth advance and the time is limited to the clip's length.
    EXPECT_EQ(endFrames, std::vector<std::int64_t>{5});
    EXPECT_FALSE(vp->isPlaying());
    EXPECT_TRUE(vp->isPrepared());
    EXPECT_EQ(vp->time(), 0.5);
    step(10);
    EXPECT_EQ(ends, 1);
    vp->Play();
    EXPECT_TRUE(vp->isPlaying());
    EXPECT_EQ(vp->time(), 0) << "a player at its end starts again from 0";
    EXPECT_EQ(prepared, 1) << "still prepared";
}

TEST_F(VideoTest, ALoopingPlayerRaisesTheEndAtEachLoopPointAndGoesOn) {
    frameTime = 0.25f;
    VideoPlayer* vp = makePlayer(1, true, true);
    step(5);  // started in frame 0, four advances
    EXPECT_EQ(endFrames, std::vector<std::int64_t>{4});
    EXPECT_TRUE(vp->isPlaying());
    EXPECT_EQ(vp->time(), 0);
    step(4);
    EXPECT_EQ(endFrames, (std::vector<std::int64_t>{4, 8}));
    // From 0, 2.6 s passes the loop points at 1 and 2 and leaves 0.6. One event covers both, so a
    // handler cannot count loops by counting calls after a long frame.
    frameTime = 2.6f;  // more than two loops in one frame: one end point, the time wraps
    step();
    EXPECT_EQ(ends, 3);
    EXPECT_NEAR(vp->time(), 0.6, 1e-6);
}

TEST_F(VideoTest, StopCancelsAPreparationAndReleasesItSoThatTheNextPlayPreparesAgain) {
    VideoPlayer* vp = makePlayer(1, true);
    // The player was already preparing because it plays on awake. The five quiet frames show that
    // a cancelled preparation neither reports nor starts playback later.
    vp->Stop();  // before the preparation completes
    step(5);
    EXPECT_EQ(prepared, 0);
    EXPECT_FALSE(vp->isPlaying());
    vp->Play();
    step(3);
    EXPECT_EQ(prepared, 1);
    EXPECT_TRUE(vp->isPlaying());
    EXPECT_GT(vp->time(), 0);
    // Stop gives up the preparation as well as the position, which sets it apart from Pause. The
    // next Play has to prepare again and raises the event a second time.
    vp->Stop();
    EXPECT_FALSE(vp->isPrepared());
    EXPECT_EQ(vp->time(), 0);
    vp->Play();
    step(2);
    EXPECT_EQ(prepared, 2);
    EXPECT_TRUE(vp->isPlaying());
}

TEST_F(VideoTest, PlayContinuesAPausedPlayerWhereItStopped) {
    frameTime = 0.1f;
    VideoPlayer* vp = makePlayer(10, true);
    step(3);  // two advances
    vp->Pause();
    EXPECT_TRUE(vp->isPaused());
    EXPECT_FALSE(vp->isPlaying());
    step(5);
    EXPECT_DOUBLE_EQ(vp->time(), 2.0 * 0.1f);
    // Called between frames on a prepared player, Play lets the very next frame advance it, from
    // 0.2 to 0.3.
    vp->Play();
    step();
    EXPECT_DOUBLE_EQ(vp->time(), 3.0 * 0.1f);
}

TEST_F(VideoTest, PlaybackRunsInRealTimeWhateverTheTimeScale) {
    frameTime = 0.5f;
    VideoPlayer* vp = makePlayer(10, true);
    // With a time scale of 0 scaled time stands still, so the 1.0 s read below, two advances of
    // 0.5, can only come from unscaled time.
    Time::setTimeScale(0);
    step(3);
    EXPECT_DOUBLE_EQ(vp->time(), 1.0);
}

TEST_F(VideoTest, PlaybackStartedInsideAFrameAdvancesFromTheNextFrame) {
    frameTime = 0.1f;
    VideoPlayer* vp = makePlayer(10, false);
    vp->Prepare();
    step();
    ASSERT_TRUE(vp->isPrepared());
    // The player is prepared beforehand so that Play takes effect at once, leaving only the
    // question of whether the media phase of that same frame already advances it. It must not, or
    // the first image would be skipped.
    make("starter")->AddComponent<Starter>()->vp = vp;
    step();  // Update plays it, before the media phase of the same frame
    EXPECT_TRUE(vp->isPlaying());
    EXPECT_EQ(vp->time(), 0);
    step();
    EXPECT_DOUBLE_EQ(vp->time(), 0.1f);
}

TEST_F(VideoTest, DisablingStopsThePlayerAndEnablingPlaysItAgainWhenItPlaysOnAwake) {
    VideoPlayer* vp = makePlayer(10, true);
    step(3);
    ASSERT_TRUE(vp->isPlaying());
    vp->setEnabled(false);
    EXPECT_FALSE(vp->isPlaying());
    EXPECT_EQ(vp->time(), 0);
    step(3);
    EXPECT_EQ(prepared, 1) << "a disabled player does not advance";
    // Disabling stopped the player and dropped its preparation, so enabling it with playOnAwake
    // set prepares a second time. With playOnAwake off, the later reactivation does neither.
    vp->setEnabled(true);
    step(2);
    EXPECT_EQ(prepared, 2);
    EXPECT_TRUE(vp->isPlaying());
    vp->playOnAwake = false;
    vp->gameObject()->SetActive(false);
    vp->gameObject()->SetActive(true);
    step(2);
    EXPECT_FALSE(vp->isPlaying());
    EXPECT_EQ(prepared, 2);
}

// Both clips end in the same media phase, and the first player's handler acts on the second before
// its turn. This depends on players being advanced in the order they were made.
TEST_F(VideoTest, HandlersMayDestroyOrStopPlayersWhileTheMediaPhaseRuns) {
    frameTime = 0.5f;
    VideoPlayer* a = makePlayer(0.5, true);
    VideoPlayer* b = makePlayer(0.5, true);
    Ref<VideoPlayer> bRef = b;
    int bEnds = 0;
    a->loopPointReached.AddListener(nullptr, "destroy b", [&](VideoPlayer*) {
        Destroy(b->gameObject());
        // Destroy does not remove the object at once, so b can still be called here. Stopping it
        // is what keeps it from reaching its end later in this same phase.
        b->Stop();
    });
    b->loopPointReached.AddListener(nullptr, "count b", [&](VideoPlayer*) { ++bEnds; });
    step(3);
    EXPECT_EQ(ends, 1) << "only a reached its end: b was stopped first";
    EXPECT_EQ(bEnds, 0);
    EXPECT_FALSE(bRef);
    step(3);
    EXPECT_EQ(ends, 1);
}

TEST_F(VideoTest, APlayerWithoutAClipWarnsAndDoesNothing) {
    auto* vp = make("screen")->AddComponent<VideoPlayer>();
    vp->Play();
    vp->Prepare();
    // Stepping on shows that each refused call warns once and leaves nothing pending that would
    // warn again each frame.
    step(3);
    EXPECT_FALSE(vp->isPrepared());
    EXPECT_EQ(logTexts(LogLevel::Warning), (std::vector<std::string>{"VideoPlayer 'screen' has no clip to play.",
                                                                     "VideoPlayer 'screen' has no clip to prepare."}));
}

}  // namespace
