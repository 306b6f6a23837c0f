// The player: runs the packaged application headless, frame by frame, driven by a scenario script, and prints
// what happens. See `player --help`, docs/scenario.md and docs/content.md.
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "platform/content/content.h"
#include "platform/content/type_reference.h"
#include "platform/settings/settings.h"
#include "scenario/scenario_runner.h"

namespace fs = std::filesystem;
using namespace platform;
using namespace scenario;

namespace {

const char* const kUsage = R"(Usage: player [options]

Runs the packaged application headless, frame by frame, driven by a scenario script, and prints the log and
the script's actions, each line with its frame number and time.

Options:
  --content DIR       the content folder (default: the repository's content/ folder, found beside the
                      program or under $LESSONS_SOURCE_DIR)
  --scenario FILE     the scenario script, "-" for standard input (default: demo.scenario in the content folder)
  --scene NAME        the start scene (default: the "startScene" of content.json)
  --frame-time SECS   seconds per frame, a number or a fraction such as 1/60 (default: 1/60)
  --frames N          stop after N frames
  --settings DIR      the folder of the stored settings file (default: $LESSONS_SETTINGS_DIR, then
                      $XDG_CONFIG_HOME/lessons, then ~/.config/lessons)
  --list-types [NAME] print the reference of every type content can name (docs/components.md), or of one
  --help              print this text

Exit status: 0 when the application quits, the script ends or the frame limit is reached; 2 for a bad
option, content file or script line (one message on standard error says which, and where).
)";

// An empty string means the option was not given; main then picks the default. The -1 in frames
// likewise means no limit was given, since parse refuses negative numbers.
struct Options {
    std::string content;
    std::string scenario;
    std::string scene;
    float frameTime = 1.0f / 60.0f;
    std::int64_t frames = -1;
    std::string settings;
    bool help = false;
    bool listTypes = false;
    std::string typeName;  // of --list-types, empty for every type
};

// Thrown while options are read; main catches it around parse and turns it into a message and exit
// status 2.
struct BadOption {
    std::string message;
};

// Accepts the text only if all of it is one finite number: "1.5x", "inf" and an empty string give
// nullopt.
std::optional<double> number(std::string_view s) {
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

float frameTime(const std::string& text) {
    // Unreadable input leaves seconds at -1, so every bad form ends in the single throw below.
    // "1/60" splits into 1 and 60 and gives about 0.0167, while "1/0" fails the b > 0 test and
    // stays at -1.
    double seconds = -1;
    std::size_t slash = text.find('/');
    if (slash == std::string::npos) {
        seconds = number(text).value_or(-1);
    } else {
        double a = number(std::string_view(text).substr(0, slash)).value_or(-1);
        double b = number(std::string_view(text).substr(slash + 1)).value_or(0);
        if (a >= 0 && b > 0) seconds = a / b;
    }
    // The engine steps by a float: a time that is positive only as a double would stop the clock.
    const float step = seconds > 0 && seconds <= 10 ? static_cast<float>(seconds) : 0.0f;
    if (!(step > 0))
        throw BadOption{cat("--frame-time wants seconds between 0 and 10, such as 0.02 or 1/60, not \"", text, "\"")};
    return step;
}

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool inlineValue = false;
        // Splits at the first equals sign, so the value may contain more of them. "--scene="
        // counts as an inline value that is empty.
        if (std::size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        // Takes the inline value if there is one, otherwise consumes the following argument by
        // moving i. That argument may start with a dash, which lets "--scenario -" name standard
        // input.
        auto next = [&]() -> std::string {
            if (inlineValue) return value;
            if (i + 1 >= argc) throw BadOption{cat(arg, " needs a value")};
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--list-types") {
            // The type name is optional, so a separate argument is taken only when it does not
            // start with a dash. In "--list-types --help" the second word is still read as an
            // option.
            o.listTypes = true;
            if (inlineValue)
                o.typeName = value;
            else if (i + 1 < argc && !std::string_view(argv[i + 1]).starts_with("-"))
                o.typeName = argv[++i];
        } else if (arg == "--content") {
            o.content = next();
        } else if (arg == "--scenario") {
            o.scenario = next();
        } else if (arg == "--scene") {
            o.scene = next();
        } else if (arg == "--frame-time") {
            o.frameTime = frameTime(next());
        } else if (arg == "--frames") {
            std::string text = next();
            std::int64_t n = -1;
            // The end check refuses leftovers such as the x in "10x", and a number too large for
            // 64 bits sets ec. Zero is accepted.
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
            if (ec != std::errc() || end != text.data() + text.size() || n < 0)
                throw BadOption{cat("--frames wants a whole number of frames, not \"", text, "\"")};
            o.frames = n;
        } else if (arg == "--settings") {
            o.settings = next();
        } else {
            throw BadOption{cat("unknown option \"", arg, "\"")};
        }
        if (inlineValue && (arg == "--help" || arg == "-h")) throw BadOption{cat(arg, " takes no value")};
    }
    return o;
}

/// The repository's content folder: under $LESSONS_SOURCE_DIR, or beside the program or a folder above it.
std::string defaultContent() {
    // A non-empty variable wins outright, and its folder is returned without a check that it holds
    // content.
    if (const char* source = std::getenv("LESSONS_SOURCE_DIR"); source && *source) return fs::path(source) / "content";
    std::error_code ec;
    fs::path dir = fs::read_symlink("/proc/self/exe", ec).parent_path();
    // Tries the program's own folder and up to four above it: /a/b/bin, then /a/b, /a and /. If
    // the link cannot be read, ec is set and the search is skipped.
    for (int up = 0; !ec && up < 5 && !dir.empty(); ++up, dir = dir.parent_path()) {
        if (fs::is_regular_file(dir / "content" / "content.json")) return dir / "content";
        // The root is its own parent, so without this stop the remaining rounds would look there
        // again.
        if (dir == dir.parent_path()) break;
    }
    // The last resort is relative to the working directory.
    return "content";
}

// Flushes standard output first, so that lines already printed come before the error when both
// streams share a terminal. Returns the status so that callers can write return fail(...).
int fail(const std::string& message) {
    std::cout.flush();
    std::cerr << "player: " << message << "\n";
    return 2;
}

/// Prints the reference of every type, or of the type `name`.
int listTypes(const std::string& name) {
    Engine engine;  // construction values come from instances
    engine.log().setCapture(false);
    if (name.empty()) {
        std::cout << TypeReference();
        return 0;
    }
    const TypeInfo* type = TypeRegistry::instance().find(name);
    if (!type)
        return fail(cat("no type \"", name, "\"", didYouMean(name, typeNames(false)), " (see player --list-types)"));
    std::cout << TypeReference(*type);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    try {
        options = parse(argc, argv);
    } catch (const BadOption& e) {
        return fail(e.message + " (see player --help)");
    }
    // Help and the type list are answered before any content is looked up, so both work without a
    // content folder. Help wins when both are given.
    if (options.help) {
        std::cout << kUsage;
        return 0;
    }
    if (options.listTypes) return listTypes(options.typeName);
    if (options.content.empty()) options.content = defaultContent();

    Engine engine;
    engine.log().setCapture(false);
    ContentLibrary& content = engine.service<ContentLibrary>();
    try {
        content.mount(options.content);
    } catch (const ContentError& e) {
        return fail(e.what());
    }
    std::string scene = options.scene.empty() ? content.startScene() : options.scene;
    if (scene.empty()) return fail("content.json names no \"startScene\"; give one with --scene");

    Scenario scenario;
    try {
        if (options.scenario == "-") {
            // Reads standard input to its end before the first frame; "<stdin>" takes the place of
            // a file name.
            std::string text(std::istreambuf_iterator<char>(std::cin), {});
            scenario = Scenario::Parse(text, "<stdin>");
        } else {
            scenario = Scenario::Load(options.scenario.empty()
                                          ? content.inside("demo.scenario", "demo.scenario", "", "").string()
                                          : options.scenario);
        }
    } catch (const ScenarioError& e) {
        return fail(e.what());
    } catch (const ContentError& e) {
        // The default script's path comes from the content library, so this step can fail with a
        // content error as well as a scenario error.
        return fail(e.what());
    }
    // Set before the run, so that settings used during it belong to the chosen folder.
    if (!options.settings.empty()) Settings::SetFolder(options.settings);

    // Takes over the scenario, which must not be used after this line. The frame time, limit and
    // output below have to be set before run.
    ScenarioRunner runner(engine, std::move(scenario));
    runner.frameTime = options.frameTime;
    runner.frameLimit = options.frames;
    runner.out = [](const std::string& line) { std::cout << line << '\n'; };
    int status = runner.run(scene);
    // Saved while the runner still prints the log: a failure must be seen, and the engine's own save at its
    // end would warn to nobody.
    Settings::Save();
    // Checked after the save, so a run that failed still stores its settings.
    if (status != 0) return fail(runner.error());
    std::cout.flush();
    return 0;
}
