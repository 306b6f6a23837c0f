/*
 * Checks a component that ends an intro: at the video's loop point it logs a line and destroys the
 * screen and its own object, while SkipIntro does the same without the log line and stops the
 * video. Destroyed objects stay valid until the frame ends, so the tests look at them both before
 * and after a step.
 */
#include "menu/VideoFinished.h"

#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/video/test_video.h"
#include "support/engine_fixture.h"

using namespace platform;

namespace {

class VideoFinishedTest : public testing_support::EngineTest {
protected:
    Ref<VideoPlayer> video;
    Ref<GameObject> screen;
    Ref<GameObject> holder;
    Ref<VideoFinished> finished;

    /// A looping intro of 0.5 s at 0.1 s a frame (it reaches its loop point in frames 5, 10, ...), its screen,
    /// and the component on an object of its own.
    void SetUp() override {
        frameTime = 0.1f;
        video = testing_support::makeVideoPlayer(scene, "Video", 0.5, true, true);
        screen = make("RawImage");
        holder = make("Intro");
        holder->SetActive(false);
        finished = holder->AddComponent<VideoFinished>();
        finished->VideoIntro = video;
        finished->RawImage = screen;
        holder->SetActive(true);
    }
};

TEST_F(VideoFinishedTest, TheEndLogsOnceAndRemovesTheScreenAndItselfButLeavesTheVideoPlaying) {
    // Five steps leave the screen in place; the loop point is met in the sixth.
    step(5);
    EXPECT_TRUE(screen);
    bool stillThereInTheEvent = false;
    // Added after the component's listener, so it runs once destruction has been requested and
    // records that both objects are still valid.
    video->loopPointReached.AddListener(nullptr, "probe",
                                        [&](VideoPlayer*) { stillThereInTheEvent = screen && holder; });
    step();
    EXPECT_TRUE(stillThereInTheEvent) << "destruction waits for the end of the frame";
    EXPECT_FALSE(screen);
    EXPECT_FALSE(holder);
    EXPECT_TRUE(video->isPlaying());
    step(5);  // the next loop point reaches no removed listener
    EXPECT_EQ(logTexts(LogLevel::Info), std::vector<std::string>{"Finished playing"});
    EXPECT_EQ(log().size(), 1u);
}

TEST_F(VideoFinishedTest, SkipIntroFromItsControlRemovesBothAndStopsTheVideoWithoutALogLine) {
    auto* skip = make("SkipButton")->AddComponent<Button>();
    // A stored listener finds its method by name, so this also needs SkipIntro to be registered as
    // an operation.
    skip->onClick.AddStoredListener({finished.get(), "SkipIntro", {}});
    step(2);
    ASSERT_TRUE(skip->Click());
    EXPECT_FALSE(video->isPlaying());
    EXPECT_TRUE(screen) << "gone only after the frame";
    EXPECT_TRUE(holder);
    step();
    EXPECT_FALSE(screen);
    EXPECT_FALSE(holder);
    // Ten frames are twice the length of the video, so a loop point still being raised would show
    // up as a log line.
    step(10);
    EXPECT_FALSE(video->isPlaying());
    EXPECT_TRUE(log().empty());
}

TEST_F(VideoFinishedTest, AnUnsetScreenStillRemovesTheComponentsObject) {
    // Cleared after activation: the component has to read the field when the video ends, and a
    // null screen must not stop it from removing its own object.
    finished->RawImage = nullptr;
    step(6);
    EXPECT_FALSE(holder);
    EXPECT_TRUE(screen);
    EXPECT_EQ(logTexts(), std::vector<std::string>{"Finished playing"});
}

}  // namespace
