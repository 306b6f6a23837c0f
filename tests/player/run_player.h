#pragma once
// Runs the player program from the source folder, as the end-to-end tests under tests/player/ do.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testing_support {

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

/// Runs the player from the source folder with `arguments` (already quoted for the shell) and `input` on its
/// standard input; settings go to a folder of the test's own.
inline Outcome player(const std::string& arguments, const std::string& input = "") {
    namespace fs = std::filesystem;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Parameterised tests have a '/' in their names: one folder each, not a nested one.
    std::string name = info->name();
    std::replace(name.begin(), name.end(), '/', '_');
    fs::path dir = fs::temp_directory_path() / ("lessons-player-" + std::to_string(getpid()) + "-" + name);
    fs::create_directories(dir);
    std::ofstream(dir / "in") << input;
    std::string command = "cd '" LESSONS_SOURCE_DIR "' && '" LESSONS_BINARY_DIR "/player' --settings '" +
                          (dir / "settings").string() + "' " + arguments + " <'" + (dir / "in").string() + "' >'" +
                          (dir / "out").string() + "' 2>'" + (dir / "err").string() + "'";
    int raw = std::system(command.c_str());
    Outcome run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = readAll(dir / "out");
    run.err = readAll(dir / "err");
    fs::remove_all(dir);
    return run;
}

}  // namespace testing_support
