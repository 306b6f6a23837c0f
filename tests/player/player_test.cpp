// Runs the player program on content and scenarios under tests/player/ and checks its output and status.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "player/run_player.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Outcome;
using testing_support::player;
using testing_support::readAll;

// The path is relative to the source folder, where the helper starts the player, and the trailing
// space separates the next option. It must stay above kFaults, whose strings are built from it:
// objects of one file are initialised from top to bottom.
const std::string kContent = "--content tests/player/content ";

TEST(Player, RunsAScenarioAndPrintsTheStoryFrameByFrame) {
    Outcome run = player(kContent + "--scenario tests/player/scenarios/story.scenario");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The whole text is compared, so a change in the frame numbers, the times or the order of the
    // lines fails as well.
    EXPECT_EQ(run.out, readAll(LESSONS_SOURCE_DIR "/tests/player/scenarios/story.expected"));
}

TEST(Player, PlaysTheContentsOwnScenarioByDefault) {
    // The example of docs/content.md: a lesson spawned from its template, played, and removed.
    Outcome run = player("--content tests/player/example");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, readAll(LESSONS_SOURCE_DIR "/tests/player/example.expected"));
}

TEST(Player, WithoutOptionsPlaysTheDemoApplication) {
    // The content folder of the repository and its demo.scenario: intro, both books, a lesson and its controls.
    Outcome run = player("");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, readAll(LESSONS_SOURCE_DIR "/tests/player/demo.expected"));
}

TEST(Player, ReadsTheScenarioFromStandardInputAndTakesTheFrameTime) {
    // At 1/10 s a frame, waiting 0.5 s takes five frames, so the click is printed in frame 5 at
    // 0.500 s. Neither command after the wait takes a frame of its own, hence the same stamp on
    // both lines.
    Outcome run = player(kContent + "--scenario - --frame-time 1/10", "wait 0.5\nclick Menu/Show\nquit\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "[frame 5, 0.500 s] > click Menu/Show\n[frame 5, 0.500 s] > quit\n");
}

TEST(Player, TheFrameLimitEndsTheRun) {
    // No frame time is given, so the expected line also fixes the default: 12 frames in 0.200 s
    // are 1/60 s each. This is also the test that writes an option with an equals sign instead of
    // a space.
    Outcome run = player(kContent + "--scenario tests/player/scenarios/long.scenario --frames=12");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "[frame 12, 0.200 s] stopped at the frame limit (12 frames)\n");
}

TEST(Player, HelpDescribesTheOptions) {
    Outcome run = player("--help");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind("Usage: player [options]\n", 0), 0u) << run.out;
    // Only the mention of each option is checked, so its description can be reworded freely.
    for (const char* option : {"--content", "--scenario", "--scene", "--frame-time", "--frames", "--settings"})
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
}

// The helper already passes a settings folder ahead of these arguments. The warning names the
// second one, so the later option must win.
TEST(Player, AFailedSaveAtTheEndIsReported) {
    // The settings folder cannot be made: a regular file stands in its path.
    Outcome run =
        player(kContent + "--scenario - --settings tests/player/demo.expected/settings", "setting int X 1\nquit\n");
    // A failed save does not change the status. It shows up as a warning on standard output, which
    // is why the text is looked for there.
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(
        run.out.find("warning: Settings could not be saved to 'tests/player/demo.expected/settings/settings.json'"),
        std::string::npos)
        << run.out;
}

TEST(Player, TheDefaultScenarioMustLieInsideTheContentFolder) {
    fs::path dir = fs::temp_directory_path() / ("lessons-player-outside-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(LESSONS_SOURCE_DIR "/tests/player/content", dir / "content", fs::copy_options::recursive);
    // The scenario itself is valid, so a refusal can only come from where it lies.
    std::ofstream(dir / "outside.scenario") << "quit\n";
    // The link has the default name and sits inside the content folder, while its target is
    // outside, so comparing names is not enough and the player has to follow it. Creating the link
    // fails if the copied content already has a demo.scenario, so tests/player/content must not
    // gain one.
    fs::create_symlink(dir / "outside.scenario", dir / "content" / "demo.scenario");
    Outcome run = player("--content '" + (dir / "content").string() + "'");
    // The outcome already holds the output, so the folder can go before the checks.
    fs::remove_all(dir);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "player: the path \"demo.scenario\" leaves the content folder\n");
}

// One bad command line and what it must print. The name becomes part of the test's name, so it may
// hold only letters, digits and underscores and must be unique.
struct Fault {
    const char* name;
    std::string arguments;
    std::string message;  // the whole of standard error
};

// Faults in the options point to the help or the type list, while faults in content and scenarios
// name the file and the place in it. The two "AsAFloat" entries are above zero as doubles, but
// 1e-50 and 1/1e300 lie below the smallest float, about 1.4e-45, and become 0, so the range must
// be checked after the conversion.
const Fault kFaults[] = {
    {"UnknownOption", "--bogus", "player: unknown option \"--bogus\" (see player --help)\n"},
    {"OptionWithoutValue", "--content", "player: --content needs a value (see player --help)\n"},
    {"BadFrameCount", "--frames many",
     "player: --frames wants a whole number of frames, not \"many\" (see player --help)\n"},
    {"BadFrameTime", "--frame-time 0",
     "player: --frame-time wants seconds between 0 and 10, such as 0.02 or 1/60, not \"0\" (see player --help)\n"},
    {"MissingContentFolder", "--content tests/player/nowhere",
     "player: the content folder \"tests/player/nowhere\" does not exist\n"},
    {"BadContent", "--content tests/player/bad_content --scenario tests/player/scenarios/long.scenario",
     "player: Scenes/Main.json at /roots/0/components/0/fields/volume: expected a number\n"},
    {"UnknownScene", kContent + "--scene Nowhere --scenario tests/player/scenarios/long.scenario",
     "player: no scene \"Nowhere\" (Scenes/Nowhere.json does not exist)\n"},
    {"BadScenarioLine", kContent + "--scenario tests/player/scenarios/bad_line.scenario",
     "player: tests/player/scenarios/bad_line.scenario:3: unknown command \"clik\"\n"},
    {"MissingScenario", kContent + "--scenario tests/player/scenarios/none.scenario",
     "player: tests/player/scenarios/none.scenario: the scenario file cannot be read\n"},
    {"UnknownTypeToList", "--list-types Animatr",
     "player: no type \"Animatr\" (did you mean \"Animator\"?) (see player --list-types)\n"},
    {"FrameTimeZeroAsAFloat", "--frame-time 1e-50",
     "player: --frame-time wants seconds between 0 and 10, such as 0.02 or 1/60, not \"1e-50\" (see player --help)\n"},
    {"FractionZeroAsAFloat", "--frame-time 1/1e300",
     "player: --frame-time wants seconds between 0 and 10, such as 0.02 or 1/60, not \"1/1e300\" (see player "
     "--help)\n"},
    {"ScenarioIsAFolder", kContent + "--scenario tests/player/scenarios",
     "player: tests/player/scenarios: the scenario file cannot be read\n"},
    {"CommandThatCannotAct", kContent + "--scenario tests/player/scenarios/missing_object.scenario",
     "player: tests/player/scenarios/missing_object.scenario:2: no object at \"Menu/Hide\" in the loaded scenes\n"},
};

class PlayerFaults : public ::testing::TestWithParam<Fault> {};

TEST_P(PlayerFaults, GiveOneMessageAndStatusTwo) {
    Outcome run = player(GetParam().arguments);
    EXPECT_EQ(run.status, 2);
    // Comparing all of standard error also shows that no second message follows the first.
    EXPECT_EQ(run.err, GetParam().message);
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Fault.
// Without it a failing parameter is printed as raw bytes.
void PrintTo(const Fault& f, std::ostream* os) { *os << f.name; }

// The names are used as they are, without the filtering that a hyphen would need.
INSTANTIATE_TEST_SUITE_P(Player, PlayerFaults, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

}  // namespace
