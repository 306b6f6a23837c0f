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
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace scenario {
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

    /// Sets up the device or the stored settings (or only speaks): may act before the start scene loads.
    bool isSetup() const;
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

}  // namespace scenario
