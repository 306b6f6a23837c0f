/*
 * Checks that settings survive from one run of the application to the next through a JSON file,
 * and that a damaged file, a failed write or an unusable value does no harm to what is already
 * stored. Each run() builds an engine, performs some calls and destroys the engine, which writes
 * pending changes. Tests therefore compare the file and the collected warnings after run()
 * returns, and use a second run() to see what was really stored. The fixture's folder reaches the
 * settings through an environment variable, so it must be set before the first run.
 */
#include "platform/settings/settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as they are for exact comparison. A file that cannot be opened reads
// as an empty text.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Makes the parent folders first, since opening a stream does not. The stream is a temporary, so
// the text is flushed and the file closed when the statement ends.
void writeText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Every test keeps its settings in a fresh temporary folder, also through the environment, so that nothing
// here can reach the user's own configuration folder.
class SettingsTest : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override {
        // mkdtemp replaces the six X in place, so it needs a writable string, and dir may be taken
        // from it only after the call.
        std::string pattern = (fs::temp_directory_path() / "settings-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        setenv("LESSONS_SETTINGS_DIR", dir.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("LESSONS_SETTINGS_DIR");
        fs::remove_all(dir);
    }
    fs::path file() const { return dir / "settings.json"; }

    /// One run of the application: an engine that lives for `body`; returns the warnings it logged.
    std::vector<std::string> run(const std::function<void()>& body) {
        // Declared outside the inner block because the sink refers to it until the engine is gone.
        // The engine ends before the return, so the final save is done and its warnings are
        // included.
        std::vector<std::string> warnings;
        {
            Engine engine;
            engine.log().addSink([&](const LogEntry& e) {
                if (e.level == LogLevel::Warning) warnings.push_back(e.text);
            });
            body();
        }
        return warnings;
    }
};

TEST_F(SettingsTest, ValuesOfEveryKindComeBackInTheNextRunFromAReadableFile) {
    auto warnings = run([] {
        Settings::SetInt("DONT_PLAY_INTRO", 1);
        // Written as a subtraction because 2147483648 does not fit an int and so cannot simply be
        // negated.
        Settings::SetInt("low", -2147483647 - 1);
        Settings::SetFloat("volume", 0.1f);
        Settings::SetFloat("whole", 2.0f);
        Settings::SetString("name", "Zoë \"quoted\"");
    });
    EXPECT_TRUE(warnings.empty());
    // Keys come out sorted, not in the order they were set. A whole float keeps its ".0", which is
    // how the next run tells 2.0 from an integer.
    EXPECT_EQ(readText(file()),
              "{\n  \"DONT_PLAY_INTRO\": 1,\n  \"low\": -2147483648,\n  \"name\": \"Zoë \\\"quoted\\\"\",\n"
              "  \"volume\": 0.1,\n  \"whole\": 2.0\n}\n");
    run([] {
        EXPECT_EQ(Settings::GetInt("DONT_PLAY_INTRO"), 1);
        EXPECT_EQ(Settings::GetInt("low"), -2147483647 - 1);
        EXPECT_EQ(Settings::GetFloat("volume"), 0.1f);
        EXPECT_EQ(Settings::GetFloat("whole"), 2.0f);
        EXPECT_EQ(Settings::GetString("name"), "Zoë \"quoted\"");
        // A getter of another kind answers its default; the key is still there.
        EXPECT_EQ(Settings::GetInt("whole", 7), 7);
        EXPECT_EQ(Settings::GetFloat("DONT_PLAY_INTRO", 0.5f), 0.5f);
        EXPECT_EQ(Settings::GetString("DONT_PLAY_INTRO", "none"), "none");
        EXPECT_TRUE(Settings::HasKey("whole"));
    });
}

TEST_F(SettingsTest, AbsentKeysAnswerTheirDefaultsAndNothingIsWrittenWithoutAChange) {
    run([] {
        EXPECT_FALSE(Settings::HasKey("DONT_PLAY_INTRO"));
        EXPECT_EQ(Settings::GetInt("DONT_PLAY_INTRO"), 0);
        EXPECT_EQ(Settings::GetInt("DONT_PLAY_INTRO", -3), -3);
        EXPECT_EQ(Settings::GetFloat("f", 1.5f), 1.5f);
        EXPECT_EQ(Settings::GetString("s", "fallback"), "fallback");
        // Deleting what is not there is no change, so Save succeeds without creating a file.
        Settings::DeleteKey("DONT_PLAY_INTRO");
        Settings::DeleteAll();
        EXPECT_TRUE(Settings::Save());
    });
    EXPECT_FALSE(fs::exists(file()));
}

TEST_F(SettingsTest, DeletingAKeyOrEverythingLastsIntoTheNextRun) {
    run([] {
        Settings::SetInt("a", 1);
        Settings::SetInt("b", 2);
        Settings::SetString("c", "three");
    });
    run([] {
        Settings::DeleteKey("a");
        EXPECT_FALSE(Settings::HasKey("a"));
        EXPECT_EQ(Settings::GetInt("b"), 2);
    });
    run([] {
        EXPECT_FALSE(Settings::HasKey("a"));
        EXPECT_TRUE(Settings::HasKey("c"));
        Settings::DeleteAll();
    });
    // Deleting everything leaves an empty object in the file; the file itself stays.
    EXPECT_EQ(readText(file()), "{}\n");
    run([] { EXPECT_FALSE(Settings::HasKey("b")); });
}

TEST_F(SettingsTest, SaveWritesAtOnceAndLeavesNoTemporaryFileBehind) {
    run([&] {
        Settings::SetInt("a", 5);
        EXPECT_TRUE(Settings::Save());
        EXPECT_EQ(readText(file()), "{\n  \"a\": 5\n}\n");
        // Changed after the save, so the file still says 5 until the engine ends.
        Settings::SetInt("a", 6);
        EXPECT_EQ(readText(file()), "{\n  \"a\": 5\n}\n") << "unsaved changes stay in memory";
    });
    EXPECT_EQ(readText(file()), "{\n  \"a\": 6\n}\n") << "the end of the run writes them";
    std::vector<std::string> names;
    // Lists the whole folder, so a leftover under any name would show up.
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"settings.json"});
}

// One damaged file: text is its content, and problem is a phrase the warning must contain. Since
// text is a C string, the content cannot include a zero byte.
struct DamagedCase {
    const char* label;
    const char* text;
    const char* problem;
};

TEST_F(SettingsTest, ADamagedFileReadsAsEmptyWithOneWarningAndIsReplacedByTheNextWrite) {
    // One bad value discards the whole file: in "array value" the valid DONT_PLAY_INTRO is lost as
    // well. The integer cases lie just one beyond either limit. 1e300 fits a double but not a
    // float, while 1e400 overflows even a double and already fails in the parser.
    const DamagedCase cases[] = {
        {"empty", "", "is empty"},
        {"cut off", "{\"DONT_PLAY_INTRO\": 1", "is not valid JSON"},
        {"binary", "\x01\xff\xfe", "is not valid JSON"},
        {"not an object", "[1, 2]", "does not hold a JSON object"},
        {"array value", "{\"DONT_PLAY_INTRO\": 1, \"a\": [1]}", "which is not an integer, a float or a text"},
        {"bool value", "{\"a\": true}", "which is not an integer, a float or a text"},
        {"too large", "{\"a\": 2147483648}", "out of the 32-bit integer range"},
        {"too small", "{\"a\": -2147483649}", "out of the 32-bit integer range"},
        {"float too large", "{\"a\": 1e300}", "out of the float range"},
        {"double overflow", "{\"DONT_PLAY_INTRO\": 1e400}", "is not valid JSON"},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.label);
        writeText(file(), c.text);
        // Three lookups but a single warning: the file is not judged again for each access.
        auto warnings = run([] {
            EXPECT_FALSE(Settings::HasKey("DONT_PLAY_INTRO"));
            EXPECT_EQ(Settings::GetInt("DONT_PLAY_INTRO"), 0);
            EXPECT_FALSE(Settings::HasKey("a"));
        });
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(file().string()), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find(c.problem), std::string::npos) << warnings[0];
        EXPECT_EQ(readText(file()), c.text) << "reading never changes the file";
        fs::path aside = dir / "settings.json.damaged";
        // An empty file has no bytes worth keeping, so a copy is expected only for the others.
        if (*c.text) {
            EXPECT_NE(warnings[0].find("kept in '" + aside.string() + "'"), std::string::npos) << warnings[0];
            EXPECT_EQ(readText(aside), c.text) << "the damaged bytes outlive the next write";
        }
        // The write replaces the damaged file, so the run after it must load without a warning.
        run([] { Settings::SetInt("b", 1); });
        EXPECT_TRUE(run([] { EXPECT_EQ(Settings::GetInt("b"), 1); }).empty());
    }
}

TEST_F(SettingsTest, EveryFloatThatCanBeStoredReadsBackBitForBit) {
    // The largest, the smallest normal and the smallest denormal values in both signs, negative
    // zero, and a fraction that binary cannot hold exactly.
    const float edges[] = {std::numeric_limits<float>::max(),
                           -std::numeric_limits<float>::max(),
                           std::numeric_limits<float>::min(),
                           -std::numeric_limits<float>::min(),
                           std::numeric_limits<float>::denorm_min(),
                           -std::numeric_limits<float>::denorm_min(),
                           -0.0f,
                           0.1f};
    for (float f : edges) {
        SCOPED_TRACE(f);
        auto warnings = run([&] {
            Settings::SetInt("keep", 1);
            // Stores positive zero first: -0.0f compares equal to it, so a setter that skipped
            // equal values would lose the sign.
            Settings::SetFloat("edge", 0.0f);
            Settings::SetFloat("edge", f);
        });
        EXPECT_TRUE(warnings.empty());
        warnings = run([&] {
            EXPECT_EQ(Settings::GetInt("keep"), 1);
            // The default is NaN, so a missing key cannot pass for any of the tested values. The
            // bytes are compared because == does not tell -0.0f from 0.0f.
            float back = Settings::GetFloat("edge", std::nanf(""));
            EXPECT_EQ(std::memcmp(&back, &f, sizeof f), 0) << back << " from " << readText(file());
        });
        // The message is built only when the check fails, and then there is a first warning to
        // show.
        EXPECT_TRUE(warnings.empty()) << warnings[0];
    }
    // The shortest text of the largest float lies above it; older files hold it so.
    writeText(file(), "{\"big\": 3.4028235e+38, \"keep\": 1}");
    // 3.4028235e+38 is slightly more than the largest float, about 3.40282347e+38, but rounds to
    // it. A range check on the unrounded number would refuse the file.
    EXPECT_TRUE(run([] { EXPECT_EQ(Settings::GetFloat("big"), std::numeric_limits<float>::max()); }).empty());
}

TEST_F(SettingsTest, AFifoInTheFilesPlaceIsRefusedWithoutWaitingForAWriter) {
    // Opening a FIFO for reading normally blocks until a writer appears, so a plain open would
    // hang this test.
    ASSERT_EQ(mkfifo(file().c_str(), 0600), 0);
    auto warnings = run([] { EXPECT_FALSE(Settings::HasKey("a")); });
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("is not a regular file"), std::string::npos) << warnings[0];
}

TEST_F(SettingsTest, ASuccessfulSaveRemovesTheStaleTemporaryFilesOfKilledWriters) {
    // Stale means the settings file's own name, ".tmp-" and exactly six characters, with an age of
    // an hour. Each kept file misses one condition: the first is new, the second belongs to
    // another file, and the third has an eight-character ending.
    const fs::path stale[] = {dir / "settings.json.tmp-abc123", dir / "settings.json.tmp-Zz09xy"};
    const fs::path kept[] = {dir / "settings.json.tmp-recent", dir / "other.json.tmp-abc123",
                             dir / "settings.json.tmp-toolong1"};
    for (const fs::path& p : stale) {
        writeText(p, "{\"k\": ");
        fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::hours(1));
    }
    for (const fs::path& p : kept) {
        writeText(p, "{\"k\": ");
        // The recent file keeps its current time, as another process could still be writing it.
        if (p.filename() != "settings.json.tmp-recent")
            fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::hours(1));
    }
    // Cleaning up is part of a real write; a Save without changes leaves even the stale files.
    run([] { EXPECT_TRUE(Settings::Save()) << "nothing to write, nothing removed"; });
    EXPECT_TRUE(fs::exists(stale[0]));
    // The write at the end of this run does the cleaning.
    run([] { Settings::SetInt("k", 1); });
    for (const fs::path& p : stale) EXPECT_FALSE(fs::exists(p)) << p;
    for (const fs::path& p : kept) EXPECT_TRUE(fs::exists(p)) << p;
}

TEST_F(SettingsTest, AMissingFolderReadsAsEmptyWithoutWarningAndIsMadeOnWrite) {
    fs::path nested = dir / "not" / "yet";
    auto warnings = run([&] {
        // The folder set here takes precedence over the fixture's environment variable. Reading
        // does not need it to exist; the write creates both missing levels.
        Settings::SetFolder(nested);
        EXPECT_EQ(Settings::GetInt("k", 4), 4);
        Settings::SetInt("k", 9);
    });
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(readText(nested / "settings.json"), "{\n  \"k\": 9\n}\n");
}

TEST_F(SettingsTest, AFailedWriteWarnsKeepsTheChangesAndLeavesTheOldFileAlone) {
    // A folder in the file's place makes the final rename fail.
    fs::create_directories(file() / "keep");
    auto warnings = run([&] {
        Settings::SetInt("k", 1);
        EXPECT_FALSE(Settings::Save());
        EXPECT_EQ(Settings::GetInt("k"), 1);
        // With the obstacle gone the same change can be written, which shows that the failed Save
        // still counted it as pending.
        fs::remove_all(file());
        EXPECT_TRUE(Settings::Save()) << "the next Save writes what the failed one could not";
    });
    // The first warning comes from reading the path, the second from the failed Save; the
    // successful one adds none.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("is not a regular file"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("could not be saved to"), std::string::npos) << warnings[1];
    EXPECT_EQ(readText(file()), "{\n  \"k\": 1\n}\n");
}

TEST_F(SettingsTest, AStrayTemporaryFileFromAnInterruptedWriteChangesNothing) {
    run([] { Settings::SetInt("k", 1); });
    // The half-written text would not parse, so reading it by mistake would lose k.
    writeText(dir / "settings.json.tmp-abc123", "{\"k\": ");
    run([] { EXPECT_EQ(Settings::GetInt("k"), 1); });
}

TEST_F(SettingsTest, ValuesTheFileCannotHoldAreRefusedWithAWarning) {
    auto warnings = run([] {
        // JSON has no numbers for NaN and infinity, and its text must be valid UTF-8. The byte c3
        // needs a continuation byte, which 28 is not, and ff never occurs in UTF-8, so keys are
        // checked as well as values.
        Settings::SetFloat("nan", std::nanf(""));
        Settings::SetFloat("inf", INFINITY);
        Settings::SetString("bad", "\xc3\x28");
        Settings::SetInt("\xff", 1);
        EXPECT_FALSE(Settings::HasKey("nan"));
        EXPECT_FALSE(Settings::HasKey("inf"));
        EXPECT_FALSE(Settings::HasKey("bad"));
        Settings::SetInt("ok", 1);
    });
    // One warning for each refused call; the valid value set afterwards is still written.
    EXPECT_EQ(warnings.size(), 4u);
    EXPECT_EQ(readText(file()), "{\n  \"ok\": 1\n}\n");
}

TEST_F(SettingsTest, TheFolderComesFromTheSettingThenTheEnvironmentThenTheUserConfigurationFolder) {
    // The values are copied into strings because a later setenv may invalidate the pointers from
    // getenv. After that the pointers serve only to tell whether a variable was set.
    const char* oldHome = getenv("HOME");
    std::string home = oldHome ? oldHome : "";
    const char* oldXdg = getenv("XDG_CONFIG_HOME");
    std::string xdg = oldXdg ? oldXdg : "";
    run([&] {
        // No folder has been set, so file() follows each change of the environment within the same
        // run.
        EXPECT_EQ(Settings::file(), dir / "settings.json");
        unsetenv("LESSONS_SETTINGS_DIR");
        setenv("XDG_CONFIG_HOME", (dir / "xdg").c_str(), 1);
        EXPECT_EQ(Settings::file(), dir / "xdg" / "lessons" / "settings.json");
        // A relative path here is passed over, and the search falls back to .config under HOME.
        setenv("XDG_CONFIG_HOME", "relative/is/ignored", 1);
        setenv("HOME", (dir / "home").c_str(), 1);
        EXPECT_EQ(Settings::file(), dir / "home" / ".config" / "lessons" / "settings.json");
        Settings::SetFolder(dir / "chosen");
        EXPECT_EQ(Settings::file(), dir / "chosen" / "settings.json");
    });
    if (oldHome) setenv("HOME", home.c_str(), 1);
    // The environment belongs to the whole process, so later tests would see the change. A
    // variable that was absent is removed again, not left empty.
    if (oldXdg)
        setenv("XDG_CONFIG_HOME", xdg.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

TEST_F(SettingsTest, ChangingTheFolderSavesToTheOldFileAndReadsTheNewOne) {
    writeText(dir / "b" / "settings.json", "{\"k\": 2}");
    run([&] {
        Settings::SetFolder(dir / "a");
        Settings::SetInt("k", 1);
        // Pending changes go to the old folder before the switch; otherwise k = 1 would be lost or
        // end up in b. The next read then finds the 2 stored there.
        Settings::SetFolder(dir / "b");
        EXPECT_EQ(Settings::GetInt("k"), 2);
    });
    EXPECT_EQ(readText(dir / "a" / "settings.json"), "{\n  \"k\": 1\n}\n");
    // The compact spelling is intact, so b was only read; a write would have put it on separate
    // lines.
    EXPECT_EQ(readText(dir / "b" / "settings.json"), "{\"k\": 2}");
}

}  // namespace
