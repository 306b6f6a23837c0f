/*
 * Runs small text scripts against a real engine and compares the output line by line, then checks
 * the parser on its own. Probe components in the scenes log what reaches them, so a line shows
 * both that a command ran and in which frame its effect was seen. A script is parsed first, then
 * run on a named scene; the status is 0 on success and 2 on a fault, with the text in error().
 * Commands take effect in the frame they are stamped with, before the components update. Tables of
 * cases cover location readings, faults during a run and faults in the script.
 */
#include "scenario/scenario_runner.h"

#include "platform/content/content_fixture.h"
#include "platform/content/inspect.h"
#include "platform/engine/reflect.h"
#include "platform/settings/settings.h"
#include "platform/ui/pointer_events.h"

using namespace platform;
using namespace scenario;

namespace {

/// Logs the input it sees each frame, when there is any, and the stored setting "Level" when it wakes.
class ScenarioProbe : public Behaviour {
public:
    std::string template_;  // loaded in Start when set

    // The -1 is the fallback for a missing setting, so the line also tells whether a script's
    // setting was stored before the object woke.
    void Awake() override { Debug::Log(cat("awake, Level ", Settings::GetInt("Level", -1))); }
    void Start() override {
        // Loading from Start brings bad content to light in the middle of a frame and not while
        // the scene itself is read.
        if (!template_.empty()) Resources::Load(template_);
    }
    // Gathers what happened in the frame into one line and logs nothing in a quiet frame, so
    // expected outputs list only the frames with input.
    void Update() override {
        std::string seen;
        // The phase is printed as its number: 0 for a touch that begins, 1 for one that moves, 2
        // for one at rest and 3 for one that ends.
        for (const Touch& t : Input::touches())
            seen += cat(" touch ", t.fingerId, " ", static_cast<int>(t.phase), " at ", t.position.x, ",", t.position.y,
                        " moved ", t.deltaPosition.x, ",", t.deltaPosition.y, " taps ", t.tapCount, ";");
        // In the frame of a press both the edge and the held state are true, which gives "space
        // down; space held;". The frame of the release gives the "up" edge alone.
        if (Input::GetKeyDown("space")) seen += " space down;";
        if (Input::GetKey("space")) seen += " space held;";
        if (Input::GetKeyUp("space")) seen += " space up;";
        if (Input::GetMouseButtonDown(1)) seen += " right down;";
        if (Input::GetMouseButtonUp(1)) seen += " right up;";
        // The axes hold the movement of this frame, so a resting pointer is not reported even when
        // it is away from the origin.
        if (Input::GetAxis("Mouse X") != 0 || Input::GetAxis("Mouse Y") != 0)
            seen += cat(" mouse ", Input::mousePosition().x, ",", Input::mousePosition().y, " axes ",
                        Input::GetAxis("Mouse X"), ",", Input::GetAxis("Mouse Y"), ";");
        if (!seen.empty()) Debug::Log("input:" + seen);
    }
    void OnApplicationQuit() override { Debug::Log("quitting"); }
};

REFLECT(ScenarioProbe) {
    // Content uses the name "template", which C++ reserves as a keyword; hence the underscore on
    // the member.
    reflect<ScenarioProbe>("ScenarioProbe").base<Behaviour>().field("template", &ScenarioProbe::template_);
}

/// Logs the pointer events that reach it, and values given to Value.
class ScenarioPointerProbe : public Behaviour,
                             public IPointerDownHandler,
                             public IPointerUpHandler,
                             public IPointerClickHandler,
                             public IBeginDragHandler,
                             public IDragHandler,
                             public IEndDragHandler {
public:
    void OnPointerDown(PointerEventData& d) override { say("down", d); }
    void OnPointerUp(PointerEventData& d) override { say("up", d); }
    void OnPointerClick(PointerEventData& d) override { say("click", d); }
    void OnBeginDrag(PointerEventData& d) override { say("begin drag", d); }
    void OnDrag(PointerEventData& d) override { say("drag", d); }
    void OnEndDrag(PointerEventData& d) override { say("end drag", d); }
    void Value(float v) { Debug::Log(cat("value ", v)); }

private:
    // The " held" suffix records whether the left button already counts as down while the handler
    // runs. It does for the down and drag events and no longer does for up, click and end drag.
    void say(const char* what, const PointerEventData& d) {
        Debug::Log(cat(what, " at ", d.position.x, ",", d.position.y, Input::GetMouseButton(0) ? " held" : ""));
    }
};

REFLECT(ScenarioPointerProbe) {
    // Registering Value as an operation lets a scene name it as the listener of a slider.
    reflect<ScenarioPointerProbe>("ScenarioPointerProbe").base<Behaviour>().op("Value", &ScenarioPointerProbe::Value);
}

/// Logs the left mouse button's edges and held state, when there is any.
class HeldProbe : public Behaviour {
public:
    void Update() override {
        std::string seen;
        if (Input::GetMouseButtonDown(0)) seen += " left down;";
        if (Input::GetMouseButton(0)) seen += " left held;";
        if (Input::GetMouseButtonUp(0)) seen += " left up;";
        if (!seen.empty()) Debug::Log("mouse:" + seen);
    }
};

REFLECT(HeldProbe) { reflect<HeldProbe>("HeldProbe").base<Behaviour>(); }

class ScenarioRun : public testing_support::ContentTest {
protected:
    void SetUp() override {
        // Panel starts inactive and Show's listener calls SetActive(true) on it, which makes a
        // click visible in a dump. Locked has a button that is not interactable, for a click that
        // must not get through.
        write("Scenes/Start.json", R"({"roots": [
  {"name": "Probe", "components": [{"type": "ScenarioProbe"}]},
  {"name": "Panel", "active": false, "transform": {"localPosition": [0.1, 2, 0]}},
  {"name": "Menu", "children": [{"name": "Show", "components": [{"type": "Button", "fields": {"onClick": [
     {"target": {"path": "Panel"}, "operation": "SetActive", "bool": true}]}}]},
                                {"name": "Locked", "components": [{"type": "Button",
                                                                   "fields": {"interactable": false}}]}]}
]})");
        // Scenes that a test writes after this call are still found when a runner starts on them.
        mount();
        // Settings are kept below the test's base folder. One test relies on "Level" being absent
        // at the start and expects the fallback -1.
        Settings::SetFolder(base / "settings");
    }

    /// Runs `script` on the start scene; the output lines go to `lines`.
    int run(const std::string& script, std::int64_t limit = -1) {
        // Parsing happens before the run, so a malformed script throws out of this helper and is
        // not reported through the status.
        ScenarioRunner runner(engine, Scenario::Parse(script, "test.scenario"));
        // With the default of -1 the run goes on until the script ends.
        runner.frameLimit = limit;
        runner.out = [this](const std::string& line) { lines.push_back(line); };
        int status = runner.run("Start");
        // The runner is gone once the helper returns, so its error text is copied out for the
        // assertions.
        error = runner.error();
        return status;
    }

    std::vector<std::string> lines;
    std::string error;
};

TEST_F(ScenarioRun, CommandsActOnTheNextFrameAndEveryLineHasItsFrameAndTime) {
    // A frame lasts 1/60 s, so frame 2 is stamped 0.033 and frame 4 is stamped 0.067. "wait 0.5"
    // takes 30 frames, which puts the quit in frame 34, at 0.567 s.
    int status = run(R"(setting int Level 3
dump Panel
click Menu/Show   # shows the panel
click Menu/Locked
wait 2 frames
dump Panel
key down space
wait 1 frame
key up space
mouse down right
wait 1 frame
mouse up right
say half a second in
wait 0.5
quit
)");
    EXPECT_EQ(status, 0) << error;
    // Commands are echoed after ">", text from say follows "--", and a dump is its own output
    // without an echo. The setting comes before "awake, Level 3" because it is stored before the
    // scene's objects wake. A click that meets a disabled button is noted in the output but does
    // not stop the run. Key up and mouse down fall in the same frame, so the probe reports both in
    // one line.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "[frame 0, 0.000 s] > setting int Level 3",
                         "[frame 0, 0.000 s] awake, Level 3",
                         "[frame 0, 0.000 s] dump Panel {\"name\":\"Panel\",\"active\":false,\"activeInHierarchy\":"
                         "false,\"tag\":\"Untagged\",\"layer\":0,\"transform\":{\"type\":\"Transform\","
                         "\"localPosition\":[0.1,2.0,0.0],\"localRotation\":[0.0,0.0,0.0,1.0],\"localScale\":[1.0,"
                         "1.0,1.0],\"localEulerAngles\":[0.0,0.0,0.0],\"position\":[0.1,2.0,0.0]},\"components\":[],"
                         "\"children\":[]}",
                         "[frame 0, 0.000 s] > click Menu/Show",
                         "[frame 0, 0.000 s] > click Menu/Locked",
                         "[frame 0, 0.000 s] (the click did not reach \"Menu/Locked\": not interactable)",
                         "[frame 2, 0.033 s] dump Panel {\"name\":\"Panel\",\"active\":true,\"activeInHierarchy\":"
                         "true,\"tag\":\"Untagged\",\"layer\":0,\"transform\":{\"type\":\"Transform\","
                         "\"localPosition\":[0.1,2.0,0.0],\"localRotation\":[0.0,0.0,0.0,1.0],\"localScale\":[1.0,"
                         "1.0,1.0],\"localEulerAngles\":[0.0,0.0,0.0],\"position\":[0.1,2.0,0.0]},\"components\":[],"
                         "\"children\":[]}",
                         "[frame 2, 0.033 s] > key down space",
                         "[frame 2, 0.033 s] input: space down; space held;",
                         "[frame 3, 0.050 s] > key up space",
                         "[frame 3, 0.050 s] > mouse down right",
                         "[frame 3, 0.050 s] input: space up; right down;",
                         "[frame 4, 0.067 s] > mouse up right",
                         "[frame 4, 0.067 s] -- half a second in",
                         "[frame 4, 0.067 s] input: right up;",
                         "[frame 34, 0.567 s] > quit",
                         "[frame 34, 0.567 s] quitting",
                     }));
    EXPECT_TRUE(engine.ended());
}

TEST_F(ScenarioRun, PointerPressesDragsAndSlidersReachTheirHandlers) {
    // With pivot (0, 0) the card reaches from (100, 200) to (140, 220), so the pointer aims at its
    // centre, (120, 210). The slider's listener calls the card's probe by id and its range ends at
    // 10.
    write("Scenes/Pointer.json", R"({"roots": [
  {"name": "Card", "transform": {"type": "RectTransform", "localPosition": [100, 200, 0], "sizeDelta": [40, 20],
                                  "pivot": [0, 0]},
   "components": [{"type": "ScenarioPointerProbe", "id": "probe"}]},
  {"name": "Volume", "transform": {"type": "RectTransform"},
   "components": [{"type": "Slider", "fields": {"maxValue": 10, "onValueChanged": [
                    {"target": {"id": "probe"}, "operation": "Value"}]}}]}
]})");
    // The runner is built here because the fixture's helper starts on the scene "Start".
    ScenarioRunner runner(engine,
                          Scenario::Parse("click Card\npress Card\nwait 1 frame\nrelease Card\n"
                                          "drag Card 30 0 3\nslider Volume 4\nslider Volume 12\nslider Volume 10\n",
                                          "test.scenario"));
    runner.out = [this](const std::string& line) { lines.push_back(line); };
    EXPECT_EQ(runner.run("Pointer"), 0) << runner.error();
    // A drag of 30 over 3 frames moves 10 per frame: 130, 140, 150. The drag begins in the frame
    // of the press, with the first movement, and the release comes a frame after the last one. A
    // drag ends without a click, unlike press and release on the spot. The slider limits 12 to 10;
    // asking for 10 afterwards changes nothing, so no value is sent.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "[frame 0, 0.000 s] > click Card",
                         "[frame 0, 0.000 s] down at 120,210 held",
                         "[frame 0, 0.000 s] up at 120,210",
                         "[frame 0, 0.000 s] click at 120,210",
                         "[frame 0, 0.000 s] > press Card",
                         "[frame 0, 0.000 s] down at 120,210 held",
                         "[frame 1, 0.017 s] > release Card",
                         "[frame 1, 0.017 s] up at 120,210",
                         "[frame 1, 0.017 s] click at 120,210",
                         "[frame 1, 0.017 s] > drag Card 30 0 3",
                         "[frame 1, 0.017 s] down at 120,210 held",
                         "[frame 1, 0.017 s] begin drag at 130,210 held",
                         "[frame 1, 0.017 s] drag at 130,210 held",
                         "[frame 2, 0.033 s] drag at 140,210 held",
                         "[frame 3, 0.050 s] drag at 150,210 held",
                         "[frame 4, 0.067 s] up at 150,210",
                         "[frame 4, 0.067 s] end drag at 150,210",
                         "[frame 4, 0.067 s] > slider Volume 4",
                         "[frame 4, 0.067 s] value 4",
                         "[frame 4, 0.067 s] > slider Volume 12",
                         "[frame 4, 0.067 s] value 10",
                         "[frame 4, 0.067 s] > slider Volume 10",
                     }));
}

TEST_F(ScenarioRun, TouchesBeginMoveRestAndEndAcrossFrames) {
    // The last two waits leave a frame without a touch after finger 0 has ended, which would show
    // a touch that lingers.
    int status = run(R"(touch begin 0 10 20
touch tap 1 300 400 2
wait 1 frame
touch move 0 15 18
wait 1 frame
wait 1 frame
touch end 0
wait 1 frame
wait 1 frame
)");
    EXPECT_EQ(status, 0) << error;
    // Drops the echoed commands and the probe's other lines, so only the touches of each frame are
    // compared.
    std::vector<std::string> input;
    for (const std::string& l : lines)
        if (l.find("input:") != std::string::npos) input.push_back(l);
    // The move from (10, 20) to (15, 18) gives the difference (5, -2). A tap begins in one frame
    // and ends in the next by itself. Finger 0 gets no command in frame 2 and is reported at rest,
    // and in frame 4 no touch is left, so there is no line.
    EXPECT_EQ(input, (std::vector<std::string>{
                         "[frame 0, 0.000 s] input: touch 0 0 at 10,20 moved 0,0 taps 1; touch 1 0 at 300,400 moved "
                         "0,0 taps 2;",
                         "[frame 1, 0.017 s] input: touch 0 1 at 15,18 moved 5,-2 taps 1; touch 1 3 at 300,400 "
                         "moved 0,0 taps 2;",
                         "[frame 2, 0.033 s] input: touch 0 2 at 15,18 moved 0,0 taps 1;",
                         "[frame 3, 0.050 s] input: touch 0 3 at 15,18 moved 0,0 taps 1;",
                     }));
}

TEST_F(ScenarioRun, InputHeldSinceBeforeTheFirstFrameHasNoEdgeUntilItIsLetGoAndPressedAgain) {
    // Both probes sit on one object: the first reports the touch and the space key, the second the
    // left button.
    write("Scenes/Held.json", R"({"roots": [{"name": "Probe", "components": [{"type": "ScenarioProbe"},
                                                                           {"type": "HeldProbe"}]}]})");
    // Three stages, one frame apart: held from the start, let go, pressed again. Only the last may
    // give a "down" edge.
    ScenarioRunner runner(engine, Scenario::Parse("mouse held\nkey held space\ntouch held 0 10 20\nwait 1 frame\n"
                                                  "mouse up\nkey up space\ntouch end 0\nwait 1 frame\n"
                                                  "mouse down\nkey down space\nwait 1 frame\n",
                                                  "test.scenario"));
    // Leaves out echoed commands, which contain "> ", so what the components log stands alone.
    runner.out = [this](const std::string& line) {
        if (line.find("> ") == std::string::npos) lines.push_back(line);
    };
    EXPECT_EQ(runner.run("Held"), 0) << runner.error();
    // In frame 0 the key and the button are held without "down", and the touch starts at rest
    // (phase 2) instead of beginning. The release still gives its "up" edge, and the later press
    // gives "down" as usual.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "[frame 0, 0.000 s] awake, Level -1",
                         "[frame 0, 0.000 s] input: touch 0 2 at 10,20 moved 0,0 taps 1; space held;",
                         "[frame 0, 0.000 s] mouse: left held;",
                         "[frame 1, 0.017 s] input: touch 0 3 at 10,20 moved 0,0 taps 1; space up;",
                         "[frame 1, 0.017 s] mouse: left up;",
                         "[frame 2, 0.033 s] input: space down; space held;",
                         "[frame 2, 0.033 s] mouse: left down; left held;",
                         "[frame 3, 0.050 s] input: space held;",
                         "[frame 3, 0.050 s] mouse: left held;",
                         "[frame 3, 0.050 s] quitting",
                     }));
}

// One script for the location service and what must remain of the output after the echoed commands
// are dropped.
struct LocationCase {
    const char* name;
    const char* script;
    std::vector<std::string> lines;
};

// The component looks at the service once a second. In "ReadyAfterThreeSeconds" the status changes
// at 2.5 s, so the reading appears at 3.000 s, in frame 180. Twenty such waits end at frame 1200,
// which is why that script waits 25 s. Values that a position leaves out are printed as 0: "1 2"
// becomes "1 2 0 0 0".
const LocationCase kLocationCases[] = {
    {"NotEnabledByTheUser", "location status running\nwait 25\n", {}},
    {"NeverReadyTimesOutAfterTwentyWaits", "location enabled yes\nwait 25\n", {"[frame 1200, 20.000 s] Timed out"}},
    {"ReadyBeforeItStarts",
     "location enabled yes\nlocation status running\nlocation position 51.5 -0.125 30 5 1234.5\nwait 1\n",
     {"[frame 0, 0.000 s] Location: 51.5 -0.125 30 5 1234.5"}},
    {"Failed",
     "location enabled yes\nlocation status failed\nwait 1\n",
     {"[frame 0, 0.000 s] Unable to determine device location"}},
    {"ReadyAfterThreeSeconds",
     "location enabled yes\nwait 2.5\nlocation position 1 2\nlocation status running\nwait 2\n",
     {"[frame 180, 3.000 s] Location: 1 2 0 0 0"}},
    {"StoppedCountsAsAFix",
     "location enabled yes\nwait 1.5\nlocation status stopped\nwait 1\n",
     {"[frame 120, 2.000 s] Location: 0 0 0 0 0"}},
};

// ScenarioRun already brings a test base class, so only the parameter interface is added.
// TestWithParam would bring a second one and make the calls ambiguous.
class LocationProbe : public ScenarioRun, public ::testing::WithParamInterface<LocationCase> {};

TEST_P(LocationProbe, LogsWhatTheServiceGives) {
    // This scene has no ScenarioProbe, so there are no "awake" or "quitting" lines, and an empty
    // list means that the component said nothing.
    write("Scenes/Gps.json", R"({"roots": [{"name": "Gps", "components": [{"type": "GpsNavigation"}]}]})");
    ScenarioRunner runner(engine, Scenario::Parse(GetParam().script, "test.scenario"));
    runner.out = [this](const std::string& line) {
        if (line.find("> ") == std::string::npos) lines.push_back(line);
    };
    EXPECT_EQ(runner.run("Gps"), 0) << runner.error();
    EXPECT_EQ(lines, GetParam().lines);
}

// The case name becomes part of the test's name, so it must be unique in the table and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Scenario, LocationProbe, ::testing::ValuesIn(kLocationCases),
                         [](const ::testing::TestParamInfo<LocationCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ScenarioRun, ApplicationPrintsTheApplicationState) {
    EXPECT_EQ(run("application\nwait 1 frame\n"), 0) << error;
    // The first line is the probe waking. The scene is loaded beside "Main", which stays the
    // active one.
    EXPECT_EQ(lines.at(1),
              "[frame 0, 0.000 s] application {\"activeScene\":\"Main\",\"loadedScenes\":[\"Main\",\"Start\"],"
              "\"targetFrameRate\":-1,\"quitRequested\":false}");
}

TEST_F(ScenarioRun, MouseMovesSpreadOverFrames) {
    // The second move goes from (100, 50) to (140, 30) in 2 frames, so each frame moves by (20,
    // -10). Without a frame count the whole way is covered at once.
    EXPECT_EQ(run("mouse move 100 50\nwait 1 frame\nmouse move 140 30 2\n"), 0) << error;
    std::vector<std::string> input;
    for (const std::string& l : lines)
        if (l.find("input:") != std::string::npos) input.push_back(l);
    EXPECT_EQ(input, (std::vector<std::string>{
                         "[frame 0, 0.000 s] input: mouse 100,50 axes 100,50;",
                         "[frame 1, 0.017 s] input: mouse 120,40 axes 20,-10;",
                         "[frame 2, 0.033 s] input: mouse 140,30 axes 20,-10;",
                     }));
}

TEST_F(ScenarioRun, TheScriptEndsWithAQuitAndTheFrameLimitStopsTheRun) {
    EXPECT_EQ(run("wait 1\n"), 0) << error;
    // One second is 60 frames, numbered 0 to 59. The quit comes in frame 60, which still runs to
    // its end, so 61 frames are counted.
    EXPECT_EQ(engine.time().frameCount, 61);
    EXPECT_EQ(lines.back(), "[frame 60, 1.000 s] quitting");
}

TEST_F(ScenarioRun, TheFrameLimitStopsTheRun) {
    // Frames 0 to 4 run, and the stop is reported at frame 5, 0.083 s. Reaching the limit is not a
    // failure, so the status is 0. It is not a quit either: the engine has not ended and no
    // "quitting" line follows.
    EXPECT_EQ(run("wait 10\n", 5), 0) << error;
    EXPECT_EQ(engine.time().frameCount, 5);
    EXPECT_EQ(lines.back(), "[frame 5, 0.083 s] stopped at the frame limit (5 frames)");
    EXPECT_FALSE(engine.ended());
}

// A script that parses but cannot be carried out, with the full error text including the script's
// name and line.
struct RunFault {
    const char* name;
    const char* script;
    const char* error;
};

// Which objects and fingers exist is known only while running, so these faults appear when their
// line is reached. Indices in a path count from 0: "Menu/Show[1]" asks for a second child of that
// name, and there is only one. Held input is accepted only before the first wait, since later it
// would have to start with an edge.
const RunFault kRunFaults[] = {
    {"NoSuchObject", "wait 1 frame\nclick Menu/Nope\n",
     "test.scenario:2: no object at \"Menu/Nope\" in the loaded scenes"},
    {"IndexPastTheSameNamedChildren", "click Menu/Show[1]\n",
     "test.scenario:1: no object at \"Menu/Show[1]\" in the loaded scenes"},
    {"NothingTakesTheClick", "click Panel\n",
     "test.scenario:1: nothing on \"Panel\" takes a click (no Button or click handler)"},
    {"NoSlider", "slider Menu/Show 0.5\n", "test.scenario:1: \"Menu/Show\" has no Slider"},
    {"FingerAlreadyDown", "touch begin 2 0 0\ntouch begin 2 5 5\n", "test.scenario:2: finger 2 is already touching"},
    {"FingerNotDown", "touch move 1 0 0\n", "test.scenario:1: finger 1 is not touching"},
    {"HeldAfterTheFirstFrame", "wait 1 frame\nkey held space\n",
     "test.scenario:2: held input is held since before the first frame: put it before the first wait"},
};

class ScenarioFaults : public ScenarioRun, public ::testing::WithParamInterface<RunFault> {};

TEST_P(ScenarioFaults, StopTheRunWithTheLine) {
    // Status 2 marks a run that a fault has stopped, as opposed to one that reached its end or its
    // limit.
    EXPECT_EQ(run(GetParam().script), 2);
    EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Scenario, ScenarioFaults, ::testing::ValuesIn(kRunFaults),
                         [](const ::testing::TestParamInfo<RunFault>& info) { return std::string(info.param.name); });

TEST_F(ScenarioRun, BadContentMetDuringTheRunStopsIt) {
    // The scene itself is well formed. The probe's Start loads the broken resource, whose child
    // has the number 3 for a name.
    write("Scenes/Loader.json", R"({"roots": [{"name": "P", "components": [{"type": "ScenarioProbe",
                                     "fields": {"template": "Broken"}}]}]})");
    write("Resources/Broken.json", R"({"root": {"name": "B", "children": [{"name": 3}]}})");
    ScenarioRunner runner(engine, Scenario::Parse("wait 1\n", "test.scenario"));
    EXPECT_EQ(runner.run("Loader"), 2);
    // The message names the content file and the place within it, not a script line, since no
    // command caused the fault.
    EXPECT_EQ(runner.error(), "Resources/Broken.json at /root/children/0/name: expected a non-empty string");
    // The run stops after the frame in which the load failed, well before the one second the
    // script asks for.
    EXPECT_EQ(engine.time().frameCount, 1);

    // A second runner on the same engine: the missing scene is reported even though the script is
    // empty.
    ScenarioRunner missing(engine, Scenario::Parse("", "test.scenario"));
    EXPECT_EQ(missing.run("Nowhere"), 2);
    EXPECT_EQ(missing.error(), "no scene \"Nowhere\" (Scenes/Nowhere.json does not exist)");
}

// A script that is refused before anything runs, with the message that parsing must throw.
struct ParseFault {
    const char* name;
    const char* script;
    const char* error;
};

const ParseFault kParseFaults[] = {
    {"UnknownCommand", "wait 1\n\n  clik Play\n", "s:3: unknown command \"clik\""},
    {"NotANumber", "wait soon\n", "s:1: \"soon\" is not a number"},
    {"NegativeWait", "wait -1\n", "s:1: a wait cannot be negative"},
    {"UnknownUnit", "wait 3 hours\n", "s:1: unknown unit \"hours\": give s or frames"},
    {"FractionalFrames", "wait 1.5 frames\n", "s:1: \"1.5\" is not a whole number"},
    {"MissingPath", "click\n", "s:1: expected click PATH"},
    {"DragWithoutFrames", "drag Card 10 0 0\n", "s:1: \"0\" must be at least 1"},
    {"DragTooShort", "drag 10 0\n", "s:1: expected drag PATH DX DY FRAMES"},
    {"KeyWithoutName", "key down\n", "s:1: expected key down NAME or key up NAME"},
    {"UnknownButton", "mouse down thumb\n", "s:1: unknown mouse button \"thumb\": give left, right or middle"},
    {"UnknownTouch", "touch lift 0\n", "s:1: unknown touch command \"lift\": give begin, move, rest, end or tap"},
    {"NegativeFinger", "touch end -1\n", "s:1: \"-1\" must be at least 0"},
    {"UnknownDevice", "device phone\n",
     "s:1: unknown device type \"phone\": give unknown, handheld, console or desktop"},
    {"UnknownOrientation", "screen 800 600 sideways\n",
     "s:1: unknown orientation \"sideways\": give portrait, portrait-upside-down, landscape-left or landscape-right"},
    {"UnknownSettingKind", "setting bool A yes\n", "s:1: unknown setting kind \"bool\": give int, float or string"},
    {"SettingAfterStart", "device handheld\nwait 1\nsetting int A 1\n",
     "s:3: stored settings are set before the application starts: put setting lines before every command but "
     "device, screen, orientation, mouse present, accelerometer and say"},
    {"UnclosedQuote", "click \"Menu/Play\n", "s:1: a quote is not closed"},
    {"QuitWithArguments", "quit now\n", "s:1: expected quit"},
    {"UnknownLocationStatus", "location status lost\n",
     "s:1: unknown location status \"lost\": give stopped, initializing, running or failed"},
    {"LocationPositionWithoutLongitude", "location position 51\n",
     "s:1: expected location position LATITUDE LONGITUDE [ALTITUDE [ACCURACY [TIMESTAMP]]]"},
    {"UnknownLocationCommand", "location speed 3\n",
     "s:1: unknown location command \"speed\": give enabled, status or position"},
    {"BeyondAFloat", "wait 1\ndrag Card 1e308 1e308 5\n", "s:2: \"1e308\" is too large"},
    {"BeyondAFloatNegative", "setting float A -3.5e38\n", "s:1: \"-3.5e38\" is too large"},
};

// Parsing needs no engine and no content, so the plain parameterized test is enough here.
class ScenarioParse : public ::testing::TestWithParam<ParseFault> {};

TEST_P(ScenarioParse, NamesTheLineAndTheFault) {
    try {
        Scenario::Parse(GetParam().script, "s");
        // Reached only when nothing was thrown; without this line a script that parses would pass
        // the test unnoticed.
        ADD_FAILURE() << "parsed";
    } catch (const ScenarioError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().error);
    }
}

INSTANTIATE_TEST_SUITE_P(Scenario, ScenarioParse, ::testing::ValuesIn(kParseFaults),
                         [](const ::testing::TestParamInfo<ParseFault>& info) { return std::string(info.param.name); });

TEST(ScenarioParseForms, PathsKeepTheirBlanksAndCommentsGo) {
    // A "#" starts a comment at the beginning of a line or after a blank, but not inside a word,
    // so "A#1" stays whole. Names may contain blanks without quotes, since the numbers are taken
    // from the end of the line: "Sliders/Lava speed 0.5" gives the path "Sliders/Lava speed".
    Scenario s = Scenario::Parse(
        "setting string Name Ada Lovelace\nclick UI/Play Button   # the play control\n"
        "drag \"Books/Life science\" -40 0 10\n#only a comment\nslider Sliders/Lava speed 0.5\nkey down left shift\n"
        "dump A#1\n",
        "s");
    // Seven lines give six commands, because the line with only a comment yields none.
    ASSERT_EQ(s.commands.size(), 6u);
    EXPECT_EQ(s.commands[0].argument, "Ada Lovelace");
    s.commands.erase(s.commands.begin());
    EXPECT_EQ(s.commands[0].name, "UI/Play Button");
    // The text kept for the echo has lost the comment and the blanks before it.
    EXPECT_EQ(s.commands[0].text, "click UI/Play Button");
    EXPECT_EQ(s.commands[1].name, "Books/Life science");
    // The two distances are kept as numbers, and the frame count is kept apart as a whole number.
    EXPECT_EQ(s.commands[1].numbers, (std::vector<double>{-40, 0}));
    EXPECT_EQ(s.commands[1].count, 10);
    EXPECT_EQ(s.commands[1].line, 3);
    EXPECT_EQ(s.commands[2].name, "Sliders/Lava speed");
    EXPECT_EQ(s.commands[2].line, 5);
    EXPECT_EQ(s.commands[3].name, "left shift");
    EXPECT_EQ(s.commands[4].name, "A#1");
}

}  // namespace
