/*
 * Plays a short test video over a hidden interface and checks when JSONResponse reveals that
 * interface: at the video's end, on a press of the left mouse button, or in the first frame if the
 * setting DONT_PLAY_INTRO is 1. makeIntro wires the video, the interface and the controller, and
 * the fixture points the settings to a temporary folder, where a test stores the key before the
 * first step. Further tests share the video with VideoFinished and quit through several handlers,
 * which must remove the key as the run ends.
 */
#include "menu/JSONResponse.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "menu/AR_UI.h"
#include "menu/ExitApp.h"
#include "menu/VideoFinished.h"
#include "platform/settings/settings.h"
#include "platform/video/test_video.h"
#include "support/engine_fixture.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

/// The objects of an intro: the video on its own object, the hidden interface and the controller.
struct Intro {
    Ref<VideoPlayer> video;
    Ref<GameObject> ui;
    Ref<JSONResponse> controller;
};

/// An intro in `scene` with a video of `length` seconds that plays by itself, as content would set it up.
Intro makeIntro(Scene* scene, double length = 0.5, bool loop = false) {
    VideoPlayer* video = testing_support::makeVideoPlayer(scene, "Video", length, true, loop, false);
    GameObject* ui = GameObject::Create("UI", scene);
    ui->SetActive(false);
    GameObject* holder = GameObject::Create("Intro", scene);
    // Activated only at the end, when both references are set, so the controller does not start
    // without its video or interface.
    holder->SetActive(false);
    auto* controller = holder->AddComponent<JSONResponse>();
    controller->videoPlayer = video;
    controller->UI = ui;
    video->gameObject()->SetActive(true);
    holder->SetActive(true);
    return {video, ui, controller};
}

/// Runs its action in the first Update.
class OnceInUpdate : public Behaviour {
public:
    std::function<void()> action;
    void Update() override {
        // The action is taken out before it runs. Later frames find it empty, and an action that
        // installs a follow-up does not have it wiped afterwards.
        if (auto run = std::exchange(action, nullptr)) run();
    }
};

std::string readText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    // A file that cannot be opened gives an empty string and no error.
    s << in.rdbuf();
    return s.str();
}

// The settings of these runs live in a temporary folder, never in the user's configuration folder.
class IntroTest : public testing_support::EngineTest {
protected:
    fs::path dir;
    Intro intro;

    void SetUp() override {
        // mkdtemp writes the real name over the six X characters in place, so it needs a writable
        // buffer, and the string holds the created folder afterwards.
        std::string pattern = (fs::temp_directory_path() / "intro-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // The last argument replaces a value already in the environment, so the runs do not touch
        // a folder that was configured there.
        setenv("LESSONS_SETTINGS_DIR", dir.c_str(), 1);
        frameTime = 0.1f;
    }
    void TearDown() override {
        unsetenv("LESSONS_SETTINGS_DIR");
        fs::remove_all(dir);
    }
    fs::path settingsFile() const { return dir / "settings.json"; }
    void storeSkipIntro(const std::string& jsonValue) {
        // The value is pasted in as raw JSON, so "1" becomes a number. The temporary stream closes
        // at the end of the statement, which puts the text on disk before a frame runs.
        std::ofstream(settingsFile()) << "{\"DONT_PLAY_INTRO\": " << jsonValue << "}";
    }
    bool uiActive() const { return intro.ui->activeSelf(); }
};

// A video of 0.5 s at 0.1 s a frame: prepared and started in frame 0, it reaches its end in frame 5.
constexpr int kFramesToEnd = 6;

TEST_F(IntroTest, AnyStoredValueButOnePlaysTheIntroAndRevealsTheInterfaceOnlyAtTheVideosEnd) {
    // The empty string means that no file is written. It has to come first, because each later
    // value leaves its file in the shared folder.
    for (const char* stored : {"", "0", "2", "-1"}) {
        SCOPED_TRACE(*stored ? stored : "absent");
        // Each value gets an engine of its own, so that scenes and log start empty. It has to be
        // stepped through run, as the fixture's step() belongs to the fixture's engine.
        Engine run;
        Scene* main = run.scenes().CreateScene("Main");
        if (*stored) storeSkipIntro(stored);
        intro = makeIntro(main);
        // Five frames, 0 to 4, leave the video just short of its end; the single step below is
        // frame 5.
        for (int frame = 0; frame < kFramesToEnd - 1; ++frame) run.step(frameTime);
        EXPECT_FALSE(uiActive());
        EXPECT_TRUE(intro.video->isPlaying());
        run.step(frameTime);
        EXPECT_TRUE(uiActive());
        EXPECT_FALSE(intro.video->isPlaying());
        EXPECT_EQ(run.log().entries().size(), 0u);
    }
}

TEST_F(IntroTest, StoredOneStopsTheVideoAndRevealsTheInterfaceInTheFirstFrame) {
    storeSkipIntro("1");
    intro = makeIntro(scene);
    step();
    EXPECT_TRUE(uiActive());
    EXPECT_FALSE(intro.video->isPlaying());
    // Two seconds are four times the length of the video, ample time for a start that was still
    // pending to show.
    step(20);
    EXPECT_FALSE(intro.video->isPrepared()) << "the stop cancelled the video's own start";
    // Still subscribed: the same video played again reveals the interface again at its end.
    intro.ui->SetActive(false);
    intro.video->Play();
    step(kFramesToEnd);
    EXPECT_TRUE(uiActive());
}

TEST_F(IntroTest, TheLeftButtonGoingDownSkipsTheIntroAndUnsubscribesTheEnd) {
    intro = makeIntro(scene);
    step(2);
    // The video is already running, so a skip by the wrong button would be seen at once.
    input().pressMouse(1);  // another button does nothing
    step();
    EXPECT_FALSE(uiActive());
    input().releaseMouse(1);
    input().pressMouse(0);
    step();
    EXPECT_TRUE(uiActive());
    EXPECT_FALSE(intro.video->isPlaying());
    // Held: no repeat.
    intro.ui->SetActive(false);
    // What counts is the change from up to down, not the button being down, so holding it does not
    // reveal the interface again.
    step(3);
    EXPECT_FALSE(uiActive());
    // After the skip the end no longer reveals the interface.
    intro.video->Play();
    // Two frames more than a complete playback, so the end has certainly been passed.
    step(kFramesToEnd + 2);
    EXPECT_FALSE(uiActive());
    // Pressed again after the interface was shown (and hidden by someone else): stopped and shown again.
    intro.video->Play();
    step(2);
    ASSERT_TRUE(intro.video->isPlaying());
    // The release gets a frame of its own; without it the next press would not be a new change
    // from up to down.
    input().releaseMouse(0);
    step();
    input().pressMouse(0);
    step();
    EXPECT_TRUE(uiActive());
    EXPECT_FALSE(intro.video->isPlaying());
}

TEST_F(IntroTest, AButtonHeldSinceBeforeTheFirstFrameSkipsOnlyWhenPressedAgain) {
    intro = makeIntro(scene);
    // Sets the held state directly, without the press that pressMouse would report, as if the
    // button had gone down before the run.
    input().mouseHeld[0] = true;
    step(3);
    EXPECT_FALSE(uiActive());
    input().releaseMouse(0);
    step();
    EXPECT_FALSE(uiActive());
    input().pressMouse(0);
    step();
    EXPECT_TRUE(uiActive());
}

TEST_F(IntroTest, AHandheldDeviceWithoutAMouseHasNoSkipAndRevealsAtTheEnd) {
    intro = makeIntro(scene);
    input().deviceType = DeviceType::Handheld;
    // The missing mouse is what blocks the skip: with one present, the press below would reveal
    // the interface in the first frame. The touch and the key are there to show that they do not
    // skip either.
    input().mousePresent = false;
    input().pressMouse(0);  // what a touch-to-mouse emulation would report: no mouse, so no skip
    input().touches.push_back(Touch{0, TouchPhase::Began, {10, 10}, {}, 1});
    input().pressKey("escape");
    step(kFramesToEnd - 1);
    EXPECT_FALSE(uiActive());
    step();
    EXPECT_TRUE(uiActive());
}

TEST_F(IntroTest, ALoopingIntroRevealsTheInterfaceAgainAtEachLoopPoint) {
    intro = makeIntro(scene, 0.5, true);
    step(kFramesToEnd);
    EXPECT_TRUE(uiActive());
    intro.ui->SetActive(false);
    // After the first end a round takes 0.5 / 0.1 = 5 frames, one less than the first playback,
    // since nothing needs to be prepared again. Four frames are therefore too few, and the fifth
    // reveals the interface.
    step(4);
    EXPECT_FALSE(uiActive());
    step();
    EXPECT_TRUE(uiActive());
    EXPECT_TRUE(intro.video->isPlaying());
}

TEST_F(IntroTest, TheEndReachesVideoFinishedAndTheControllerInTheSameEvent) {
    intro = makeIntro(scene);
    GameObject* screen = make("RawImage");
    GameObject* skipper = make("Skip");
    skipper->SetActive(false);
    auto* finished = skipper->AddComponent<VideoFinished>();
    finished->VideoIntro = intro.video.get();
    finished->RawImage = screen;
    skipper->SetActive(true);
    // Listeners are called in the order in which they subscribed, so the probe added after this
    // frame sees what both components did in the same event.
    step();  // both subscribe at start; this probe comes after them
    bool revealedWhenFinished = false;
    intro.video->loopPointReached.AddListener(nullptr, "probe", [&](VideoPlayer*) {
        revealedWhenFinished = uiActive() && logTexts() == std::vector<std::string>{"Finished playing"};
    });
    // The raw pointers dangle once VideoFinished has destroyed its objects; the references can
    // still be tested.
    Ref<GameObject> screenRef = screen, skipperRef = skipper;
    // One frame less than a complete playback, because one was already run for the subscriptions.
    step(kFramesToEnd - 1);
    EXPECT_TRUE(revealedWhenFinished);
    EXPECT_FALSE(screenRef);
    EXPECT_FALSE(skipperRef);
    step(10);
    EXPECT_EQ(logTexts(), std::vector<std::string>{"Finished playing"});
}

TEST_F(IntroTest, SkipIntroOnTheSameVideoLeavesTheInterfaceToTheMouseOrTheSetting) {
    intro = makeIntro(scene);
    GameObject* skipper = make("Skip");
    skipper->SetActive(false);
    auto* finished = skipper->AddComponent<VideoFinished>();
    finished->VideoIntro = intro.video.get();
    finished->RawImage = make("RawImage");
    skipper->SetActive(true);
    step(2);
    finished->SkipIntro();
    // SkipIntro does not count as an end: neither the controller nor the "Finished playing" line
    // is triggered, even after the time of a whole playback. The controller still answers to the
    // mouse.
    step(kFramesToEnd + 2);
    EXPECT_FALSE(uiActive());
    EXPECT_TRUE(logTexts().empty());
    input().pressMouse(0);
    step();
    EXPECT_TRUE(uiActive());
}

/// A quit control of each kind, called by name as a content binding would.
struct QuitCase {
    const char* label;
    // Answers the object that carries the operation. The first case uses the controller of the
    // intro itself, the others create their handler in the given scene.
    std::function<Object*(Intro&, Scene*)> make;
    const char* operation;
};

TEST_F(IntroTest, AfterAQuitThroughAnyQuitHandlerTheKeyIsGoneAtTheNextStart) {
    const QuitCase cases[] = {
        {"JSONResponse", [](Intro& i, Scene*) -> Object* { return i.controller.get(); }, "OnClickExitApp"},
        {"ExitApp", [](Intro&, Scene* s) -> Object* { return GameObject::Create("Exit", s)->AddComponent<ExitApp>(); },
         "OnClickExitApp"},
        {"AR_UI", [](Intro&, Scene* s) -> Object* { return GameObject::Create("AR", s)->AddComponent<AR_UI>(); },
         "ExitApplication"},
    };
    for (const QuitCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The second key shows that quitting removes only DONT_PLAY_INTRO and does not clear the
        // settings.
        std::ofstream(settingsFile()) << "{\"DONT_PLAY_INTRO\": 1, \"other\": 3}";
        {
            // Lives in its own block, so that the first run is completely gone before the file is
            // compared and the next engine is made.
            Engine first;
            Scene* main = first.scenes().CreateScene("Main");
            intro = makeIntro(main);
            Object* handler = c.make(intro, main);
            first.step(frameTime);
            EXPECT_TRUE(uiActive()) << "the stored 1 skipped the intro";
            ASSERT_TRUE(callByName(handler, c.operation));
            EXPECT_FALSE(first.ended()) << "a handler only asks";
            EXPECT_TRUE(Settings::HasKey("DONT_PLAY_INTRO"));
            // The quit takes effect in this step, and the key disappears with it; right after the
            // call above it was still there.
            first.step(frameTime);
            EXPECT_TRUE(first.ended());
            EXPECT_FALSE(Settings::HasKey("DONT_PLAY_INTRO"));
        }
        // An exact comparison, so the layout counts as well: indentation by two spaces and a
        // newline at the end.
        EXPECT_EQ(readText(settingsFile()), "{\n  \"other\": 3\n}\n");
        Engine next;
        Scene* main = next.scenes().CreateScene("Main");
        intro = makeIntro(main);
        next.step(frameTime);
        EXPECT_FALSE(uiActive()) << "the intro plays again";
        EXPECT_TRUE(intro.video->isPlaying());
    }
}

TEST_F(IntroTest, AControllerInASceneThatHasNotJoinedYetLeavesTheKeyAtQuit) {
    storeSkipIntro("1");
    // Stands in for scene files: any requested name yields a scene with one controller, and true
    // reports that the loading succeeded.
    engine.scenes().setSource([](std::string_view, Scene& s, std::string&) {
        GameObject::Create("Intro", &s)->AddComponent<JSONResponse>();
        return true;
    });
    // Loaded and quit inside the same frame: the scene would join only in the next one.
    make("loader")->AddComponent<OnceInUpdate>()->action = [] {
        Engine::current().scenes().LoadSceneAsync("Lab");
        Application::Quit();
    };
    // A single frame both requests the scene and ends the run, so the controller inside it has had
    // no part in the quit and the key survives.
    step();
    ASSERT_TRUE(engine.ended());
    EXPECT_TRUE(Settings::HasKey("DONT_PLAY_INTRO"));
}

TEST_F(IntroTest, ControllerAndHandlersRegisterTheirFieldsAndOperations) {
    const TypeInfo* type = TypeRegistry::instance().find("JSONResponse");
    ASSERT_NE(type, nullptr);
    // An exact count, so a further registered field fails here until the test is extended.
    ASSERT_EQ(type->fields.size(), 2u);
    EXPECT_EQ(type->fields[0].name, "videoPlayer");
    EXPECT_EQ(type->fields[1].name, "UI");
    EXPECT_NE(type->findOperation("OnClickExitApp"), nullptr);
    EXPECT_NE(TypeRegistry::instance().find("ExitApp")->findOperation("OnClickExitApp"), nullptr);
    EXPECT_NE(TypeRegistry::instance().find("AR_UI")->findOperation("ExitApplication"), nullptr);
}

}  // namespace
