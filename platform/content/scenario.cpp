/*
 * Turns a text script into a list of commands and plays it against the engine, one frame at a
 * time. Load reads the file and Parse cuts it into lines, each checked and converted by a
 * LineParser, so a malformed line stops everything before the engine is touched. The runner then
 * executes the commands in order, loading the start scene just before the first one that is not
 * device setup. Time passes only in frame(), which hands the touches over, steps the engine and
 * looks for a reason to end. Ending is a thrown Stop carrying the exit status, which run()
 * catches.
 */
#include "platform/content/scenario.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/content/inspect.h"
#include "platform/settings/settings.h"
#include "platform/ui/button.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"

namespace platform {

ScenarioError::ScenarioError(const std::string& file, int line, const std::string& problem)
    : std::runtime_error(line > 0 ? cat(file, ":", line, ": ", problem) : cat(file, ": ", problem)), line_(line) {}

namespace {

using Op = ScenarioCommand::Op;

// The positions index the line that was split and include the quotes, while the text leaves them
// out. LineParser::rest needs both: the text for a single token, the positions to cut a name that
// spans several.
struct Token {
    std::string text;  // without quotes
    std::size_t begin = 0, end = 0;
};

/// Splits at blanks; "double quotes" hold blanks.
std::vector<Token> tokenize(std::string_view line, const std::function<void(const std::string&)>& fail) {
    std::vector<Token> out;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        Token t;
        t.begin = i;
        if (line[i] == '"') {
            // The callback has to throw here. If it returned, close would still be npos, close + 1
            // would wrap to 0 and the scan would begin the line again without end.
            std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) fail("a quote is not closed");
            t.text = std::string(line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
            t.text = std::string(line.substr(t.begin, i - t.begin));
        }
        // One past the last character, closing quote included, so end - begin is the length as
        // written: "a b" in quotes has a text of 3 characters and a span of 5.
        t.end = i;
        out.push_back(std::move(t));
    }
    return out;
}

/// The line without its comment: '#' at the start or after a blank begins one.
std::string_view withoutComment(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
    return line;
}

// The carriage return is stripped too, because Load reads in binary and Parse cuts only at the
// line feed. Without this, the last word of a line ending in CR LF would carry the extra character
// and match no keyword or number.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Tells which commands may run before the start scene is loaded. It has two users that must agree:
// run() loads the scene at the first command outside this set, and Parse refuses setting lines
// after it. Held keys, buttons and touches are not in the set, so they find the scene loaded
// although no frame has run.
bool isSetup(Op op) {
    return op == Op::Setting || op == Op::Device || op == Op::Screen || op == Op::Orientation ||
           op == Op::MousePresent || op == Op::Accelerometer || op == Op::Say;
}

// The place of a word in these three tables is stored as the command's count and later cast
// straight to LocationStatus, DeviceType or ScreenOrientation. Their order must therefore follow
// the enum values; inserting a word in the middle shifts the meaning of all that follow.
const char* const kLocationStatus[] = {"stopped", "initializing", "running", "failed"};
const char* const kDevices[] = {"unknown", "handheld", "console", "desktop"};
const char* const kOrientations[] = {"unknown", "portrait", "portrait-upside-down", "landscape-left",
                                     "landscape-right"};

// The match is exact, case included, and gives -1 for an unknown word. Callers must test for that
// before the index is stored, since it ends up as an enum value.
template <std::size_t N>
int indexOf(const char* const (&names)[N], const std::string& word) {
    for (std::size_t i = 0; i < N; ++i)
        if (word == names[i]) return static_cast<int>(i);
    return -1;
}

// Joins the names for an error message, with "or" before the last: the device table gives
// "unknown, handheld, console or desktop".
template <std::size_t N>
std::string choices(const char* const (&names)[N]) {
    std::string out;
    for (std::size_t i = 0; i < N; ++i) out += cat(i == 0 ? "" : i + 1 == N ? " or " : ", ", names[i]);
    return out;
}

/// Parses one line's tokens into a command.
class LineParser {
public:
    // Can throw already, for an unclosed quote. The file name is kept by reference and the text as
    // a view, so both must outlive the parser; in Parse they do, as each parser lives for one pass
    // of the loop.
    LineParser(const std::string& file, int line, std::string_view text) : file_(file), line_(line), text_(text) {
        tokens_ = tokenize(text, [this](const std::string& p) { fail(p); });
    }

    bool empty() const { return tokens_.empty(); }

    // Needs at least one token, so the caller checks empty() first. Each branch checks the number
    // of tokens before it reads them by index, and every problem leaves through fail(), so a
    // returned command is complete and its numbers are within range.
    ScenarioCommand parse() {
        ScenarioCommand c;
        c.line = line_;
        c.text = std::string(text_);
        const std::string& verb = tokens_[0].text;
        if (verb == "wait") {
            arity(2, 3, "wait SECONDS, or wait N frames");
            // Read as a general number first, whatever the unit, so that a negative wait gets the
            // same message for seconds and frames.
            double n = number(1);
            if (n < 0) fail("a wait cannot be negative");
            std::string unit = tokens_.size() == 3 ? tokens_[2].text : "s";
            if (unit == "s" || unit == "seconds" || unit == "second") {
                c.op = Op::WaitSeconds;
                c.numbers = {n};
            } else if (unit == "frames" || unit == "frame") {
                c.op = Op::WaitFrames;
                // Reads the same token again as an integer: "wait 2.5 frames" passes the check
                // above but is refused here.
                c.count = whole(1, 0);
            } else {
                fail(cat("unknown unit \"", unit, "\": give s or frames"));
            }
        } else if (verb == "click" || verb == "press" || verb == "release" || verb == "dump") {
            c.op = verb == "click"     ? Op::Click
                   : verb == "press"   ? Op::Press
                   : verb == "release" ? Op::Release
                                       : Op::Dump;
            c.name = rest(1, 0, cat(verb, " PATH"));
        } else if (verb == "drag") {
            c.op = Op::Drag;
            // The name is taken first because its check guarantees the three trailing tokens,
            // without which the subtractions below would wrap. In "drag Menu/Start Button 10 0 5"
            // there are 6 tokens: the name is tokens 1 to 2, "Menu/Start Button", the distances
            // are tokens 3 and 4, and the frame count is token 5.
            c.name = rest(1, 3, "drag PATH DX DY FRAMES");
            c.numbers = {number(tokens_.size() - 3), number(tokens_.size() - 2)};
            // At least one frame, since the drag divides by this count when it runs.
            c.count = whole(tokens_.size() - 1, 1);
        } else if (verb == "slider") {
            c.op = Op::Slider;
            c.name = rest(1, 1, "slider PATH VALUE");
            c.numbers = {number(tokens_.size() - 1)};
        } else if (verb == "key") {
            // The size is tested first, which keeps the look at the second token within the list.
            if (tokens_.size() < 3 ||
                (tokens_[1].text != "down" && tokens_[1].text != "up" && tokens_[1].text != "held"))
                fail("expected key down NAME or key up NAME");
            c.op = tokens_[1].text == "down" ? Op::KeyDown : tokens_[1].text == "up" ? Op::KeyUp : Op::KeyHeld;
            c.name = rest(2, 0, "key down NAME");
        } else if (verb == "mouse") {
            parseMouse(c);
        } else if (verb == "touch") {
            parseTouch(c);
        } else if (verb == "location") {
            parseLocation(c);
        } else if (verb == "accelerometer") {
            arity(4, 4, "accelerometer X Y Z");
            c.op = Op::Accelerometer;
            c.numbers = {number(1), number(2), number(3)};
        } else if (verb == "device") {
            arity(2, 2, "device TYPE");
            c.op = Op::Device;
            c.count = indexOf(kDevices, tokens_[1].text);
            if (c.count < 0) fail(cat("unknown device type \"", tokens_[1].text, "\": give ", choices(kDevices)));
        } else if (verb == "screen") {
            arity(3, 4, "screen WIDTH HEIGHT [ORIENTATION]");
            c.op = Op::Screen;
            // Stored as doubles to share the numbers list. A double holds every 32-bit integer
            // exactly, so the cast back to int when the command runs loses nothing.
            c.numbers = {static_cast<double>(whole(1, 1)), static_cast<double>(whole(2, 1))};
            // With no orientation given, -1 tells the runner to leave the current one as it is.
            c.count = tokens_.size() == 4 ? orientation(3) : -1;
        } else if (verb == "orientation") {
            arity(2, 2, "orientation NAME");
            c.op = Op::Orientation;
            c.count = orientation(1);
        } else if (verb == "setting") {
            if (tokens_.size() < 4) fail("expected setting int|float|string NAME VALUE");
            c.op = Op::Setting;
            c.kind = tokens_[1].text;
            c.name = tokens_[2].text;
            if (c.kind == "int") {
                arity(4, 4, "setting int NAME VALUE");
                // The lowest int as the limit means that any value which fits an int is accepted,
                // negative ones included.
                c.count = whole(3, INT32_MIN);
            } else if (c.kind == "float") {
                arity(4, 4, "setting float NAME VALUE");
                c.numbers = {number(3)};
            } else if (c.kind == "string") {
                c.argument = rest(3, 0, "setting string NAME TEXT");
            } else {
                fail(cat("unknown setting kind \"", c.kind, "\": give int, float or string"));
            }
        } else if (verb == "say") {
            c.op = Op::Say;
            // Cut from the line rather than rebuilt from tokens, so inner blanks and quotes are
            // printed as written. A bare "say" is allowed and gives an empty text.
            c.name = tokens_.size() > 1 ? std::string(trim(text_.substr(tokens_[1].begin))) : "";
        } else if (verb == "application") {
            arity(1, 1, "application");
            c.op = Op::DumpApplication;
        } else if (verb == "quit") {
            arity(1, 1, "quit");
            c.op = Op::Quit;
        } else {
            fail(cat("unknown command \"", verb, "\""));
        }
        return c;
    }

    // Throws with this line's place in the file. It is marked as never returning, which lets
    // button(), yesNo() and the others end in a call to it without a return value.
    [[noreturn]] void fail(const std::string& problem) const { throw ScenarioError(file_, line_, problem); }

private:
    void parseMouse(ScenarioCommand& c) {
        if (tokens_.size() < 2) fail("expected mouse down, up, move, scroll or present");
        const std::string& what = tokens_[1].text;
        if (what == "down" || what == "up" || what == "held") {
            arity(2, 3, cat("mouse ", what, " [left|right|middle]"));
            c.op = what == "down" ? Op::MouseDown : what == "up" ? Op::MouseUp : Op::MouseHeld;
            c.count = tokens_.size() == 3 ? button(2) : 0;
        } else if (what == "move") {
            arity(4, 5, "mouse move X Y [FRAMES]");
            c.op = Op::MouseMove;
            c.numbers = {number(2), number(3)};
            // 0 marks a move without FRAMES, which happens at once and runs no frame. A given
            // count must be at least 1, so the two cases cannot be confused.
            c.count = tokens_.size() == 5 ? whole(4, 1) : 0;
        } else if (what == "scroll") {
            arity(3, 3, "mouse scroll AMOUNT");
            c.op = Op::MouseScroll;
            c.numbers = {number(2)};
        } else if (what == "present") {
            arity(3, 3, "mouse present yes|no");
            c.op = Op::MousePresent;
            c.count = yesNo(2);
        } else {
            fail(cat("unknown mouse command \"", what, "\": give down, up, move, scroll or present"));
        }
    }

    void parseTouch(ScenarioCommand& c) {
        if (tokens_.size() < 3) fail("expected touch begin|move|rest|end|tap FINGER ...");
        const std::string& what = tokens_[1].text;
        // The finger number comes third in every touch command, so it is read before the kind is
        // known. It is the key under which the runner finds the touch again.
        c.count = whole(2, 0);
        if (what == "begin" || what == "move" || what == "held") {
            arity(5, 5, cat("touch ", what, " FINGER X Y"));
            c.op = what == "begin" ? Op::TouchBegin : what == "move" ? Op::TouchMove : Op::TouchHeld;
            c.numbers = {number(3), number(4)};
        } else if (what == "rest" || what == "end") {
            arity(3, 3, cat("touch ", what, " FINGER"));
            c.op = what == "rest" ? Op::TouchRest : Op::TouchEnd;
        } else if (what == "tap") {
            arity(5, 6, "touch tap FINGER X Y [TAPS]");
            c.op = Op::TouchTap;
            // The third number is the tap count, 1 unless given: "touch tap 0 100 200 2" gives
            // 100, 200 and 2.
            c.numbers = {number(3), number(4), tokens_.size() == 6 ? static_cast<double>(whole(5, 1)) : 1.0};
        } else {
            fail(cat("unknown touch command \"", what, "\": give begin, move, rest, end or tap"));
        }
    }

    void parseLocation(ScenarioCommand& c) {
        if (tokens_.size() < 2) fail("expected location enabled, status or position");
        const std::string& what = tokens_[1].text;
        if (what == "enabled") {
            arity(3, 3, "location enabled yes|no");
            c.op = Op::LocationEnabled;
            c.count = yesNo(2);
        } else if (what == "status") {
            arity(3, 3, "location status stopped|initializing|running|failed");
            c.op = Op::LocationState;
            c.count = indexOf(kLocationStatus, tokens_[2].text);
            if (c.count < 0)
                fail(cat("unknown location status \"", tokens_[2].text, "\": give ", choices(kLocationStatus)));
        } else if (what == "position") {
            arity(4, 7, "location position LATITUDE LONGITUDE [ALTITUDE [ACCURACY [TIMESTAMP]]]");
            c.op = Op::LocationPosition;
            // Five slots exist whatever the line gives, because the runner reads all five.
            // "location position 48.5 16.25" leaves altitude, accuracy and timestamp at 0.
            c.numbers = {0, 0, 0, 0, 0};
            for (std::size_t i = 2; i < tokens_.size(); ++i) c.numbers[i - 2] = number(i);
        } else {
            fail(cat("unknown location command \"", what, "\": give enabled, status or position"));
        }
    }

    // Both limits are inclusive and count the command word itself, so arity(2, 3, ...) means one
    // or two arguments.
    void arity(std::size_t least, std::size_t most, const std::string& form) const {
        if (tokens_.size() < least || tokens_.size() > most) fail(cat("expected ", form));
    }

    // Accepts a token only when all of it is a finite number. Comparing the end pointer refuses
    // trailing characters such as "1.5x", and isfinite refuses "inf" and "nan", which from_chars
    // does read. The decimal sign is a point in every locale.
    double number(std::size_t i) const {
        const std::string& s = tokens_[i].text;
        double v = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v))
            fail(cat("\"", s, "\" is not a number"));
        // Numbers reach the engine as floats: a larger one would become infinite there.
        if (std::fabs(v) > std::numeric_limits<float>::max()) fail(cat("\"", s, "\" is too large"));
        return v;
    }

    // The whole token must be an integer: "3.0" fails because reading stops at the point. A value
    // too large for an int sets the error code and gets the same message.
    int whole(std::size_t i, int least) const {
        const std::string& s = tokens_[i].text;
        int v = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (ec != std::errc() || end != s.data() + s.size()) fail(cat("\"", s, "\" is not a whole number"));
        if (v < least) fail(cat("\"", s, "\" must be at least ", least));
        return v;
    }

    int button(std::size_t i) const {
        const std::string& s = tokens_[i].text;
        if (s == "left" || s == "0") return 0;
        if (s == "right" || s == "1") return 1;
        if (s == "middle" || s == "2") return 2;
        fail(cat("unknown mouse button \"", s, "\": give left, right or middle"));
    }

    int yesNo(std::size_t i) const {
        const std::string& s = tokens_[i].text;
        if (s == "yes") return 1;
        if (s == "no") return 0;
        fail(cat("expected yes or no, not \"", s, "\""));
    }

    int orientation(std::size_t i) const {
        // Unlike the device type, "unknown" at index 0 is refused as well as a word not in the
        // table. A valid result is therefore above 0, which the screen command relies on to tell
        // it from -1.
        int o = indexOf(kOrientations, tokens_[i].text);
        if (o <= 0)
            fail(cat("unknown orientation \"", tokens_[i].text,
                     "\": give portrait, portrait-upside-down, "
                     "landscape-left or landscape-right"));
        return o;
    }

    /// The text from token `first` to the token before the last `after` ones: a path or name, blanks kept.
    std::string rest(std::size_t first, std::size_t after, const std::string& form) const {
        // Ensures at least one token for the name between the leading and trailing ones, so that
        // last below cannot wrap or fall before first.
        if (tokens_.size() < first + after + 1) fail(cat("expected ", form));
        std::size_t last = tokens_.size() - after - 1;
        if (first == last) return tokens_[first].text;  // one token, maybe quoted
        // Several tokens are cut from the line as one piece, which keeps the exact blanks between
        // them and any quotes. Quotes are dropped only when a single token makes up the whole
        // name.
        return std::string(text_.substr(tokens_[first].begin, tokens_[last].end - tokens_[first].begin));
    }

    const std::string& file_;
    int line_;
    std::string_view text_;
    std::vector<Token> tokens_;
};

}  // namespace

// Works line by line and keeps the commands in script order. Blank and comment lines yield no
// command but still count, so the numbers in messages match an editor's.
Scenario Scenario::Parse(std::string_view text, std::string file) {
    Scenario s;
    s.file = std::move(file);
    int line = 0;
    bool pastSetup = false;
    std::size_t at = 0;
    // The condition includes the end position, so text after the last line feed, or text with
    // none, is handled as a line of its own. Setting the position to end + 1 then ends the loop.
    while (at <= text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(at, end - at);
        at = end + 1;
        ++line;
        std::string_view body = trim(withoutComment(raw));
        LineParser parser(s.file, line, body);
        if (parser.empty()) continue;
        ScenarioCommand c = parser.parse();
        // Only setting lines are bound to the beginning; the other setup commands may also come
        // later, between frames. The check is made here because a single line cannot know what
        // came before it.
        if (c.op == Op::Setting && pastSetup)
            parser.fail(
                "stored settings are set before the application starts: put setting lines before every "
                "command but device, screen, orientation, mouse present, accelerometer and say");
        if (!isSetup(c.op)) pastSetup = true;
        s.commands.push_back(std::move(c));
    }
    return s;
}

Scenario Scenario::Load(const std::string& path) {
    std::error_code ec;
    std::ifstream in(path, std::ios::binary);
    // A folder opens, then reads as nothing.
    if (!in || std::filesystem::is_directory(path, ec))
        throw ScenarioError(path, 0, "the scenario file cannot be read");
    std::stringstream buffer;
    buffer << in.rdbuf();
    return Parse(buffer.str(), path);
}

// ---- running ----

namespace {

/// Where the pointer addresses an object: the centre of its rectangle, or its position (on a screen-overlay
/// canvas, world x and y are screen pixels).
Vector2 screenPoint(const GameObject& go) {
    // The midpoint of two opposite corners is the centre wherever the pivot lies: corners at (100,
    // 50) and (300, 150) give (200, 100). Objects without a rectangle fall through to their
    // position.
    if (auto* rect = dynamic_cast<const RectTransform*>(go.transform())) {
        Vector3 corners[4];
        rect->GetWorldCorners(corners);
        return Vector2((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
    }
    Vector3 p = go.transform()->position();
    return Vector2(p.x, p.y);
}

/// An active, enabled click handler on the object or above it.
bool takesClicks(const GameObject& go) {
    // Climbs to the root because a handler on a parent may take the click for a child. Components
    // that are disabled or inactive do not count, so a click that nothing would answer becomes a
    // fault.
    for (const Transform* t = go.transform(); t; t = t->parent())
        for (const auto& c : t->gameObject()->components())
            if (auto* b = dynamic_cast<const Behaviour*>(c.get());
                b && b->isActiveAndEnabled() && dynamic_cast<const IPointerClickHandler*>(b))
                return true;
    return false;
}

// Shared by the runner's own lines and the log sink, which passes the frame and time stored in the
// entry. Frame 90 at 1.5 seconds gives "[frame 90, 1.500 s]".
std::string stampOf(std::int64_t frame, double time) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "[frame %lld, %.3f s]", static_cast<long long>(frame), time);
    return buffer;
}

}  // namespace

ScenarioRunner::ScenarioRunner(Engine& engine, Scenario scenario)
    : engine_(engine), content_(engine.service<ContentLibrary>()), scenario_(std::move(scenario)) {}

std::string ScenarioRunner::stamp() const { return stampOf(engine_.time().frameCount, engine_.time().time); }

int ScenarioRunner::run(const std::string& startScene) {
    startScene_ = startScene;
    // The library and the log outlive this runner: their hooks check that it is still there.
    std::weak_ptr<bool> alive = alive_;
    // The liveness check must come before any use of this, which may dangle by then. While the
    // runner lives, only the first error is kept, and frame() turns it into the end of the run;
    // after that, errors go to the log again.
    content_.onError = [this, alive](const ContentError& e) {
        if (alive.expired()) return Debug::LogError(e.what());
        if (contentError_.empty()) contentError_ = e.what();
    };
    // Takes its stamp from the entry, not from the current time.
    engine_.log().addSink([this, alive](const LogEntry& e) {
        if (alive.expired()) return;
        std::string line = stampOf(e.frame, e.time) + " ";
        if (e.level == LogLevel::Warning) line += "warning: ";
        if (e.level == LogLevel::Error) line += "error: ";
        line += e.text;
        if (e.level != LogLevel::Info && !e.contextName.empty()) line += cat(" (on ", e.contextName, ")");
        print(line);
    });
    // Every way out of this block is a Stop, including the two endless loops around frame(). A
    // script with setup lines only, or none at all, still gets its scene loaded before the
    // application is asked to quit.
    try {
        for (const ScenarioCommand& c : scenario_.commands) {
            if (!started_ && !isSetup(c.op)) start();
            execute(c);
        }
        if (!started_) start();
        Application::Quit();
        while (true) frame();
    } catch (const Stop& stop) {
        return stop.status;
    }
}

void ScenarioRunner::start() {
    // Set before loading, so the scene is loaded at most once by the command loop.
    started_ = true;
    std::string error;
    if (!engine_.scenes().LoadSceneNow(startScene_, error)) {
        error_ = error;
        throw Stop{2};
    }
    // Reports gathered before this point are dropped once the scene has loaded. A later one ends
    // the run with status 2 at the next frame.
    contentError_.clear();
}

// Records the message with the script's file and line for error(), then unwinds to run(). It never
// returns, so callers may use a pointer right after testing it.
void ScenarioRunner::fault(const ScenarioCommand& c, const std::string& problem) {
    error_ = cat(scenario_.file, ":", c.line, ": ", problem);
    throw Stop{2};
}

// Held input is written straight into the input state as if it had been down all along, which
// makes sense only while no frame has seen it up.
void ScenarioRunner::beforeFirstFrame(const ScenarioCommand& c) {
    if (engine_.time().frameCount > 0)
        fault(c, "held input is held since before the first frame: put it before the first wait");
}

// Never gives null: a missing object faults with the command's line. The lookup happens when the
// command runs, so a path may name something created by an earlier frame.
GameObject* ScenarioRunner::object(const ScenarioCommand& c) {
    GameObject* go = FindObjectByPath(c.name);
    if (!go) fault(c, cat("no object at \"", c.name, "\" in the loaded scenes"));
    return go;
}

void ScenarioRunner::frame() {
    // Tested before the step, so a limit of 100 lets 100 frames run and a limit of 0 none.
    // Reaching it counts as success.
    if (frameLimit >= 0 && engine_.time().frameCount >= frameLimit) {
        print(cat(stamp(), " stopped at the frame limit (", frameLimit, " frames)"));
        throw Stop{0};
    }
    InputState& input = inputOf(engine_);
    // The engine's list is rebuilt from touches_ for each frame, in order of finger number. Touch
    // commands change only touches_, so the engine sees the combined result of all commands given
    // since the last frame.
    input.touches.clear();
    for (const auto& [finger, touch] : touches_) input.touches.push_back(touch);
    engine_.step(frameTime);
    // Touches last from frame to frame: a begun or moved one rests, an ended one goes.
    for (auto it = touches_.begin(); it != touches_.end();) {
        // An ended touch is removed only after the step, so exactly one frame sees it end.
        if (it->second.phase == TouchPhase::Ended || it->second.phase == TouchPhase::Canceled) {
            it = touches_.erase(it);
            continue;
        }
        it->second.phase = TouchPhase::Stationary;
        it->second.deltaPosition = {};
        ++it;
    }
    // Ends a tap one frame after it began. The first frame sees Began; the loop above sets
    // Stationary, this sets Ended, and the next frame sees that and drops the touch. It must
    // follow that loop, which would otherwise erase the touch before any frame saw the end. A
    // finger ended by another command is already gone and is skipped.
    for (int finger : tapsEnding_)
        if (auto it = touches_.find(finger); it != touches_.end()) it->second.phase = TouchPhase::Ended;
    tapsEnding_.clear();
    // Checked before the end of the application, so a content error in the very frame that quits
    // still gives status 2.
    if (!contentError_.empty()) {
        error_ = contentError_;
        throw Stop{2};
    }
    if (engine_.ended()) throw Stop{0};
}

// Calls before(i), if given, ahead of each frame with i from 0, which lets drags and mouse moves
// set the position that the frame will see. A Stop thrown by a frame skips the remaining ones.
void ScenarioRunner::frames(std::int64_t count, const std::function<void(std::int64_t)>& before) {
    for (std::int64_t i = 0; i < count; ++i) {
        if (before) before(i);
        frame();
    }
}

void ScenarioRunner::execute(const ScenarioCommand& c) {
    InputState& input = inputOf(engine_);
    // Waits are left out, and dump, application and say print a line of their own. The other
    // commands are printed before they act, so log lines they cause come after them.
    bool echo = c.op != Op::WaitSeconds && c.op != Op::WaitFrames && c.op != Op::Dump && c.op != Op::DumpApplication &&
                c.op != Op::Say;
    if (echo) print(cat(stamp(), " > ", c.text));
    switch (c.op) {
        case Op::WaitSeconds: {
            // The small allowance absorbs rounding in the summed frame times: a sum of 0.9999995
            // counts as 1 second instead of costing another frame. It also makes "wait 0" run no
            // frame. Unscaled time is used so that a paused or slowed game still gets through its
            // waits.
            double target = engine_.time().unscaledTime + c.numbers[0] - 1e-6;
            while (engine_.time().unscaledTime < target) frame();
            break;
        }
        case Op::WaitFrames:
            frames(c.count);
            break;
        case Op::Click: {
            GameObject* go = object(c);
            // A button that refuses the click leaves only a note and the script goes on, since
            // that may be what it wants to show. An object on which nothing takes clicks is
            // treated as a mistake in the script.
            if (auto* button = go->GetComponent<Button>()) {
                if (!button->Click())
                    print(cat(stamp(), " (the click did not reach \"", c.name, "\": not interactable)"));
            } else if (takesClicks(*go)) {
                EventSystem::current().Click(go, screenPoint(*go));
            } else {
                fault(c, cat("nothing on \"", c.name, "\" takes a click (no Button or click handler)"));
            }
            break;
        }
        case Op::Press:
            EventSystem::current().Press(object(c), screenPoint(*object(c)));
            break;
        case Op::Release: {
            GameObject* go = object(c);
            // Moves first, so the release happens over the named object, which may differ from the
            // one that was pressed.
            EventSystem::current().MoveTo(screenPoint(*go));
            EventSystem::current().Release();
            break;
        }
        case Op::Drag: {
            GameObject* go = object(c);
            Vector2 from = screenPoint(*go);
            Vector2 by(static_cast<float>(c.numbers[0]), static_cast<float>(c.numbers[1]));
            EventSystem& pointer = EventSystem::current();
            pointer.Press(go, from);
            frames(c.count, [&](std::int64_t i) {
                // Counts from 1 so that the last frame lands exactly on the target: 100 pixels in
                // 4 frames give 25, 50, 75 and 100. The start point is taken once, so an object
                // that follows the pointer does not shift the path.
                float t = static_cast<float>(i + 1) / static_cast<float>(c.count);
                pointer.MoveTo(Vector2(from.x + by.x * t, from.y + by.y * t));
            });
            pointer.Release();  // seen by the next frame
            break;
        }
        case Op::Slider: {
            auto* slider = object(c)->GetComponent<Slider>();
            if (!slider) fault(c, cat("\"", c.name, "\" has no Slider"));
            slider->setValue(static_cast<float>(c.numbers[0]));
            break;
        }
        case Op::Setting:
            if (c.kind == "int")
                Settings::SetInt(c.name, c.count);
            else if (c.kind == "float")
                Settings::SetFloat(c.name, static_cast<float>(c.numbers[0]));
            else
                Settings::SetString(c.name, c.argument);
            break;
        case Op::KeyDown:
            input.pressKey(c.name);
            break;
        case Op::KeyUp:
            input.releaseKey(c.name);
            break;
        case Op::KeyHeld:
            beforeFirstFrame(c);
            // Put directly into the held set instead of through pressKey, so the first frame finds
            // the key held without seeing it go down.
            input.keysHeld.insert(c.name);
            break;
        case Op::MouseDown:
            input.pressMouse(c.count);
            break;
        case Op::MouseUp:
            input.releaseMouse(c.count);
            break;
        case Op::MouseHeld:
            beforeFirstFrame(c);
            input.mouseHeld[c.count] = true;
            break;
        case Op::MouseMove: {
            Vector2 from = input.mousePosition;
            Vector2 to(static_cast<float>(c.numbers[0]), static_cast<float>(c.numbers[1]));
            if (c.count == 0) {
                // Added, not assigned, so several moves before the same frame sum up: from (0, 0)
                // to (10, 0) and on to (10, 5) adds (10, 5).
                input.mouseDelta += to - from;
                input.mousePosition = to;
                break;
            }
            frames(c.count, [&](std::int64_t i) {
                float t = static_cast<float>(i + 1) / static_cast<float>(c.count);
                Vector2 next = Vector2::LerpUnclamped(from, to, t);
                // Measures from the position reached so far, not from the start, so each frame
                // gets only its own part of the way.
                input.mouseDelta += next - input.mousePosition;
                input.mousePosition = next;
            });
            break;
        }
        case Op::MouseScroll:
            input.mouseScrollDelta.y += static_cast<float>(c.numbers[0]);
            break;
        case Op::MousePresent:
            input.mousePresent = c.count == 1;
            break;
        case Op::TouchBegin:
        case Op::TouchTap:
        case Op::TouchHeld: {
            if (c.op == Op::TouchHeld) beforeFirstFrame(c);
            // A finger that was told to end stays in the map until the next frame has run, so it
            // cannot begin again before that.
            if (touches_.contains(c.count)) fault(c, cat("finger ", c.count, " is already touching"));
            Touch t;
            t.fingerId = c.count;
            t.phase = c.op == Op::TouchHeld ? TouchPhase::Stationary : TouchPhase::Began;
            t.position = Vector2(static_cast<float>(c.numbers[0]), static_cast<float>(c.numbers[1]));
            t.tapCount = c.op == Op::TouchTap ? static_cast<int>(c.numbers[2]) : 1;
            touches_[c.count] = t;
            // Remembered so that frame() ends the touch by itself; the script needs no "touch end"
            // for a tap.
            if (c.op == Op::TouchTap) tapsEnding_.push_back(c.count);
            break;
        }
        case Op::TouchMove:
        case Op::TouchRest:
        case Op::TouchEnd: {
            auto it = touches_.find(c.count);
            // A finger already marked as ended counts as gone here, although it is still in the
            // map until the next frame.
            if (it == touches_.end() || it->second.phase == TouchPhase::Ended)
                fault(c, cat("finger ", c.count, " is not touching"));
            Touch& t = it->second;
            if (c.op == Op::TouchMove) {
                Vector2 to(static_cast<float>(c.numbers[0]), static_cast<float>(c.numbers[1]));
                // Successive moves before one frame add up in the delta; frame() resets it once
                // they have been seen.
                t.deltaPosition += to - t.position;
                t.position = to;
                t.phase = TouchPhase::Moved;
            } else {
                t.phase = c.op == Op::TouchRest ? TouchPhase::Stationary : TouchPhase::Ended;
            }
            break;
        }
        case Op::Accelerometer:
            input.acceleration = Vector3(static_cast<float>(c.numbers[0]), static_cast<float>(c.numbers[1]),
                                         static_cast<float>(c.numbers[2]));
            break;
        case Op::LocationEnabled:
            input.locationEnabledByUser = c.count == 1;
            break;
        case Op::LocationState:
            input.locationStatus = static_cast<LocationStatus>(c.count);
            break;
        case Op::LocationPosition:
            // The order is the one the script uses: latitude, longitude, altitude, accuracy,
            // timestamp.
            input.location = LocationData{c.numbers[0], c.numbers[1], c.numbers[2], c.numbers[3], c.numbers[4]};
            break;
        case Op::Device:
            input.deviceType = static_cast<DeviceType>(c.count);
            break;
        case Op::Screen:
            input.screenWidth = static_cast<int>(c.numbers[0]);
            input.screenHeight = static_cast<int>(c.numbers[1]);
            if (c.count > 0) input.orientation = static_cast<ScreenOrientation>(c.count);
            break;
        case Op::Orientation:
            input.orientation = static_cast<ScreenOrientation>(c.count);
            break;
        case Op::Dump:
            print(cat(stamp(), " dump ", c.name, " ", JsonLine(DumpObject(*object(c)))));
            break;
        case Op::DumpApplication:
            print(cat(stamp(), " application ", JsonLine(DumpApplication())));
            break;
        case Op::Say:
            print(cat(stamp(), " -- ", c.name));
            break;
        case Op::Quit:
            // The loop ends only through the Stop thrown by frame(), so commands written after
            // "quit" are never executed.
            Application::Quit();
            while (true) frame();
    }
}

}  // namespace platform
