// Runs every scenario of content/scenarios/ on the packaged content and checks it against its expected output.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "player/run_player.h"

namespace {

struct SceneScenario {
    const char* name;       // the file name in content/scenarios/, without .scenario or .expected
    const char* arguments;  // further player arguments
};

// Each entry names a pair, the scenario to play and the output it must print. A new scenario needs
// both files and an entry here, as the folder itself is not searched.
const SceneScenario kScenarios[] = {
    {"life-science", ""},
    {"earth-and-space", ""},
    {"physics", ""},
    {"app", ""},
    {"samples", "--scene Samples"},
};

class SceneScenarios : public ::testing::TestWithParam<SceneScenario> {};

TEST_P(SceneScenarios, PrintTheirExpectedOutput) {
    // The path stays relative because the player is started from the source folder. The test
    // process may stand elsewhere, so reading the expected file below puts LESSONS_SOURCE_DIR in
    // front.
    const std::string file = std::string("content/scenarios/") + GetParam().name;
    testing_support::Outcome run =
        testing_support::player(std::string(GetParam().arguments) + " --scenario '" + file + ".scenario'");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    std::string expected = testing_support::readAll(LESSONS_SOURCE_DIR "/" + file + ".expected");
    // readAll gives an empty string for a file it cannot open, so this stops before a confusing
    // comparison with nothing.
    ASSERT_FALSE(expected.empty()) << file << ".expected is missing";
    EXPECT_EQ(run.out, expected);
}

INSTANTIATE_TEST_SUITE_P(Content, SceneScenarios, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<SceneScenario>& info) {
                             std::string name;
                             // GoogleTest accepts no hyphens in parameter names, so "life-science"
                             // becomes "lifescience". The shortened names must still differ from
                             // each other.
                             for (char c : std::string(info.param.name))
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });

}  // namespace
