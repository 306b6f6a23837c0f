#pragma once
// Runs a parsed scenario on the application: commands act between frames, on the frame that runs next (see
// scenario_parser.h for the rules and docs/scenario.md for the commands).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/content.h"
#include "platform/input/input.h"
#include "scenario/scenario_parser.h"

namespace scenario {

/// Runs a scenario on an engine whose content library is mounted.
class ScenarioRunner {
public:
    ScenarioRunner(platform::Engine& engine, Scenario scenario);

    /// Frame time in seconds of unscaled time (1/60 by default).
    float frameTime = 1.0f / 60.0f;
    /// Frames after which the run stops (negative: no limit).
    std::int64_t frameLimit = -1;
    /// Receives every output line: log entries, commands as they run, dumps. Lines start with
    /// "[frame F, T s]": the frame they happen in (or, for commands, the frame they act on) and its start time.
    std::function<void(const std::string&)> out;

    /// Loads `startScene`, runs every command, and returns the exit status: 0 when the application quit, the
    /// script ended (the application is then asked to quit) or the frame limit was reached; 2 for a fault in
    /// the content or the script, described by error().
    int run(const std::string& startScene);
    const std::string& error() const { return error_; }

private:
    struct Stop {
        int status;
    };
    void execute(const ScenarioCommand& c);
    void frames(std::int64_t count, const std::function<void(std::int64_t)>& before = {});
    void frame();
    void start();
    [[noreturn]] void fault(const ScenarioCommand& c, const std::string& problem);
    platform::GameObject* object(const ScenarioCommand& c);
    /// Faults unless no frame has run yet.
    void beforeFirstFrame(const ScenarioCommand& c);
    std::string stamp() const;
    void print(const std::string& line) {
        if (out) out(line);
    }

    platform::Engine& engine_;
    platform::ContentLibrary& content_;
    Scenario scenario_;
    std::string startScene_;
    bool started_ = false;
    std::string error_;
    std::string contentError_;
    std::map<int, platform::Touch> touches_;  // by finger
    std::vector<int> tapsEnding_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace scenario
