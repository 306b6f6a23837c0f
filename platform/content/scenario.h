#pragma once
// Scenario scripts: one command per line that drives a run of the application frame by frame (the commands are
// described in docs/scenario.md). The player reads one and runs it; tests run them in-process.
//
// Commands act between frames, on the frame that runs next: input set by one command is seen by that frame,
// and several commands in a row act on the same frame. Only `wait`, `drag`, `mouse move ... FRAMES` and `quit`
// run frames. Commands before the first frame that set up the device (setting, device, screen, orientation,
// mouse present, accelerometer) act before the start scene loads. Held input (mouse held, key held, touch
// held) is given before the first frame and is seen held in it, without going down.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/content.h"
#include "platform/input/input.h"

namespace platform {

/// A bad scenario line: what() is "file:line: problem" ("file: problem" for the file as a whole).
class ScenarioError : public std::runtime_error {
public:
    ScenarioError(const std::string& file, int line, const std::string& problem);
    int line() const { return line_; }

private:
    int line_;
};

/// One parsed command.
struct ScenarioCommand {
    enum class Op {
        WaitSeconds,
        WaitFrames,
        Click,
        Press,
        Release,
        Drag,
        KeyDown,
        KeyUp,
        KeyHeld,
        MouseDown,
        MouseUp,
        MouseHeld,
        MouseMove,
        MouseScroll,
        MousePresent,
        TouchBegin,
        TouchMove,
        TouchRest,
        TouchEnd,
        TouchTap,
        TouchHeld,
        Accelerometer,
        LocationEnabled,
        LocationState,
        LocationPosition,
        Slider,
        Device,
        Screen,
        Orientation,
        Setting,
        Dump,
        DumpApplication,
        Say,
        Quit
    };
    Op op = Op::Quit;
    int line = 0;
    std::string text;             // the command as written, without its comment
    std::string name;             // object path, key, setting name, text to say
    std::string kind;             // of a setting: "int", "float" or "string"
    std::string argument;         // a setting's text
    std::vector<double> numbers;  // coordinates, seconds, values
    int count = 0;                // frames, finger, button, device type, orientation, a setting's integer
};

/// A parsed script.
struct Scenario {
    std::string file;
    std::vector<ScenarioCommand> commands;

    /// Parses `text`; throws ScenarioError at the first bad line (names `file` and the line).
    static Scenario Parse(std::string_view text, std::string file);
    /// Reads and parses a file; throws ScenarioError when it cannot be read.
    static Scenario Load(const std::string& path);
};

/// Runs a scenario on an engine whose content library is mounted.
class ScenarioRunner {
public:
    ScenarioRunner(Engine& engine, Scenario scenario);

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
    GameObject* object(const ScenarioCommand& c);
    /// Faults unless no frame has run yet.
    void beforeFirstFrame(const ScenarioCommand& c);
    std::string stamp() const;
    void print(const std::string& line) {
        if (out) out(line);
    }

    Engine& engine_;
    ContentLibrary& content_;
    Scenario scenario_;
    std::string startScene_;
    bool started_ = false;
    std::string error_;
    std::string contentError_;
    std::map<int, Touch> touches_;  // by finger
    std::vector<int> tapsEnding_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
