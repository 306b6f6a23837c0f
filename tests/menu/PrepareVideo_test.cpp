/*
 * Checks a component that keeps a play button disabled until its video is prepared, then logs a
 * line and gives the button a listener that starts the video. Preparation completes during a
 * frame, so the tests call step() before they expect the button to work. The later tests cover a
 * repeated preparation and the removal of the component.
 */
#include "menu/PrepareVideo.h"

#include <gtest/gtest.h>

#include "platform/video/test_video.h"
#include "support/engine_fixture.h"

using namespace platform;

namespace {

class PrepareVideoTest : public testing_support::EngineTest {
protected:
    Ref<VideoPlayer> video;
    Ref<Button> btn;
    Ref<PrepareVideo> preparer;

    /// A video that does not play by itself, its play button, and the component, made as content would.
    void SetUp() override {
        frameTime = 0.1f;
        video = testing_support::makeVideoPlayer(scene, "Video", 3, false);
        btn = make("Play")->AddComponent<Button>();
        GameObject* holder = make("Preparer");
        // Held inactive while its fields are set, because activation already uses them: the button
        // is disabled before the first frame.
        holder->SetActive(false);
        preparer = holder->AddComponent<PrepareVideo>();
        preparer->videoPlayer = video;
        preparer->btn = btn;
        holder->SetActive(true);
    }
};

TEST_F(PrepareVideoTest, TheButtonPlaysTheVideoOnlyOnceItIsPrepared) {
    EXPECT_FALSE(btn->interactable());
    EXPECT_FALSE(btn->Click()) << "clicked before the video is prepared: nothing happens";
    EXPECT_FALSE(video->isPlaying());
    step();
    EXPECT_TRUE(video->isPrepared());
    EXPECT_EQ(logTexts(), std::vector<std::string>{"Loaded ..."});
    EXPECT_TRUE(btn->interactable());
    EXPECT_EQ(btn->onClick.runtimeListenerCount(), 1);
    EXPECT_FALSE(video->isPlaying()) << "prepared, not played";
    EXPECT_TRUE(btn->Click());
    EXPECT_TRUE(video->isPlaying());
}

TEST_F(PrepareVideoTest, TwoPreparedEventsGiveTwoListenersWithTheEffectOfOne) {
    step();
    video->Stop();  // releases the preparation: the next one raises the event again
    video->Prepare();
    step();
    EXPECT_EQ(logTexts(), (std::vector<std::string>{"Loaded ...", "Loaded ..."}));
    EXPECT_EQ(btn->onClick.runtimeListenerCount(), 2);
    int plays = 0;
    // Added last, so it runs after the two play listeners and counts 1 only if the video is
    // playing by then.
    btn->onClick.AddListener(nullptr, "count", [&] { plays += video->isPlaying() ? 1 : 0; });
    ASSERT_TRUE(btn->Click());
    EXPECT_EQ(plays, 1) << "both listeners ran before the counter";
    EXPECT_EQ(video->time(), 0);
    step();
    // The expected value is 0.1f widened to double, about 0.1000000015; a plain 0.1 would not
    // match.
    EXPECT_DOUBLE_EQ(video->time(), 0.1f) << "one start, one advance per frame";
}

TEST_F(PrepareVideoTest, TheListenersOutliveTheComponent) {
    step();
    // Destruction takes effect in the next step; the click after it must work without the
    // component.
    Destroy(preparer->gameObject());
    step();
    EXPECT_FALSE(preparer);
    EXPECT_TRUE(btn->Click());
    EXPECT_TRUE(video->isPlaying());
}

}  // namespace
