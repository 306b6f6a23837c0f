/*
 * Turns scenario text into a list of commands and stops with a ScenarioError at the first bad
 * line. Parse cuts the text at newlines, strips comments and outer blanks, and gives what remains
 * of a line to a LineParser. That splits it into tokens and lets the first one, the verb, decide
 * how the others are checked and stored. Word counts, number ranges and fixed words are settled
 * here, so the runner reads the fields without testing them again; whether an object exists at a
 * path is left to the runner.
 */
#include "scenario/scenario_parser.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

#include "platform/engine/text.h"

namespace scenario {

using platform::cat;

// Parse uses this to tell when setting lines are no longer allowed, and the runner to hold back
// the start scene. The held forms of key, mouse and touch are not setup: they make the start scene
// load, though they must still come before the first frame.
bool ScenarioCommand::isSetup() const {
    return op == Op::Setting || op == Op::Device || op == Op::Screen || op == Op::Orientation ||
           op == Op::MousePresent || op == Op::Accelerometer || op == Op::Say;
}

ScenarioError::ScenarioError(const std::string& file, int line, const std::string& problem)
    : std::runtime_error(line > 0 ? cat(file, ":", line, ": ", problem) : cat(file, ": ", problem)), line_(line) {}

namespace {

using Op = ScenarioCommand::Op;

// begin and end are offsets into the tokenized line, end exclusive, and span the quotes that text
// drops: in say "a b" the second token has the text a b, begin 4 and end 9.
struct Token {
    std::string text;  // without quotes
    std::size_t begin = 0, end = 0;
};

/// Splits at blanks; "double quotes" hold blanks.
std::vector<Token> tokenize(std::string_view line, const std::function<void(const std::string&)>& fail) {
    // A quote counts only where a token starts; inside a bare word it is an ordinary character. A
    // closing quote ends its token even with no blank after it, and "" gives an empty token.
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
            std::size_t close = line.find('"', i + 1);
            // fail has to throw: if it returned, close + 1 would wrap round to 0 and the scan
            // would begin again at the start of the line, without end.
            if (close == std::string_view::npos) fail("a quote is not closed");
            t.text = std::string(line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
            t.text = std::string(line.substr(t.begin, i - t.begin));
        }
        t.end = i;
        out.push_back(std::move(t));
    }
    return out;
}

/// The line without its comment: '#' at the start or after a blank begins one.
std::string_view withoutComment(std::string_view line) {
    // Door#2 stays whole, while in Door #2 the line ends before the '#'; the blank left behind is
    // removed by trim.
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
    return line;
}

// '\r' is dropped too because Parse cuts at '\n' only, so a line ending in "\r\n" still carries
// it.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The runner casts a word's index in this table to LocationStatus, so the order must match that
// enum. The two tables below are tied to DeviceType and ScreenOrientation in the same way.
const char* const kLocationStatus[] = {"stopped", "initializing", "running", "failed"};
const char* const kDevices[] = {"unknown", "handheld", "console", "desktop"};
const char* const kOrientations[] = {"unknown", "portrait", "portrait-upside-down", "landscape-left",
                                     "landscape-right"};

// Compares exactly, case included. -1 means the word is not in the table, which the callers turn
// into an error.
template <std::size_t N>
int indexOf(const char* const (&names)[N], const std::string& word) {
    for (std::size_t i = 0; i < N; ++i)
        if (word == names[i]) return static_cast<int>(i);
    return -1;
}

// Joins the names for an error message: kDevices gives "unknown, handheld, console or desktop".
template <std::size_t N>
std::string choices(const char* const (&names)[N]) {
    std::string out;
    for (std::size_t i = 0; i < N; ++i) out += cat(i == 0 ? "" : i + 1 == N ? " or " : ", ", names[i]);
    return out;
}

/// Parses one line's tokens into a command.
class LineParser {
public:
    // Tokens are made in the body, after file_ and line_ are set, because an unclosed quote
    // already calls fail, which needs both. The constructor can therefore throw.
    LineParser(const std::string& file, int line, std::string_view text) : file_(file), line_(line), text_(text) {
        tokens_ = tokenize(text, [this](const std::string& p) { fail(p); });
    }

    bool empty() const { return tokens_.empty(); }

    // Call only when empty() is false, as the verb is read from tokens_[0] unchecked. Each branch
    // either sets op or fails, so the default op, Quit, does not slip through for an unknown
    // command.
    ScenarioCommand parse() {
        ScenarioCommand c;
        c.line = line_;
        c.text = std::string(text_);
        const std::string& verb = tokens_[0].text;
        if (verb == "wait") {
            arity(2, 3, "wait SECONDS, or wait N frames");
            double n = number(1);
            if (n < 0) fail("a wait cannot be negative");
            std::string unit = tokens_.size() == 3 ? tokens_[2].text : "s";
            if (unit == "s" || unit == "seconds" || unit == "second") {
                c.op = Op::WaitSeconds;
                c.numbers = {n};
            } else if (unit == "frames" || unit == "frame") {
                c.op = Op::WaitFrames;
                // The amount is read a second time as an integer: "wait 2.5 frames" passes number
                // but is refused here.
                c.count = whole(1, 0);
            } else {
                fail(cat("unknown unit \"", unit, "\": give s or frames"));
            }
        } else if (verb == "click" || verb == "press" || verb == "release" || verb == "dump") {
            c.op = verb == "click"     ? Op::Click
                   : verb == "press"   ? Op::Press
                   : verb == "release" ? Op::Release
                                       : Op::Dump;
            // Everything after the verb is the path, so one with blanks needs no quotes.
            c.name = rest(1, 0, cat(verb, " PATH"));
        } else if (verb == "drag") {
            c.op = Op::Drag;
            // The path may span several tokens, so the numbers are counted from the end. "drag
            // Panel/Big Handle 10 -20 5" has 6 tokens: the path is tokens 1 to 2, DX is token 3,
            // DY token 4 and FRAMES token 5.
            c.name = rest(1, 3, "drag PATH DX DY FRAMES");
            c.numbers = {number(tokens_.size() - 3), number(tokens_.size() - 2)};
            // At least 1, since the runner divides by the frame count.
            c.count = whole(tokens_.size() - 1, 1);
        } else if (verb == "slider") {
            c.op = Op::Slider;
            c.name = rest(1, 1, "slider PATH VALUE");
            c.numbers = {number(tokens_.size() - 1)};
        } else if (verb == "key") {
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
            // Read as integers of at least 1 and only stored as doubles, so the runner's cast back
            // to int loses nothing.
            c.numbers = {static_cast<double>(whole(1, 1)), static_cast<double>(whole(2, 1))};
            // -1 marks an orientation that was not given; the runner then keeps the current one.
            c.count = tokens_.size() == 4 ? orientation(3) : -1;
        } else if (verb == "orientation") {
            arity(2, 2, "orientation NAME");
            c.op = Op::Orientation;
            c.count = orientation(1);
        } else if (verb == "setting") {
            // Checked before the kind is known, so that tokens 1 and 2 can be read below and a
            // string setting has at least one token of text, which may be "".
            if (tokens_.size() < 4) fail("expected setting int|float|string NAME VALUE");
            c.op = Op::Setting;
            c.kind = tokens_[1].text;
            // The name is a single token: unlike an object path, it needs quotes if it holds
            // blanks.
            c.name = tokens_[2].text;
            if (c.kind == "int") {
                arity(4, 4, "setting int NAME VALUE");
                // INT32_MIN as the least value leaves the whole int range open.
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
            // Cut from the line itself, so inner blanks and quotes are kept: say "hi" prints the
            // quotes as well, where rest would drop them.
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

    // Since this does not return, button and yesNo can end in it without a return value, and code
    // after a failed check can rely on that check.
    [[noreturn]] void fail(const std::string& problem) const { throw ScenarioError(file_, line_, problem); }

private:
    void parseMouse(ScenarioCommand& c) {
        if (tokens_.size() < 2) fail("expected mouse down, up, move, scroll or present");
        const std::string& what = tokens_[1].text;
        if (what == "down" || what == "up" || what == "held") {
            arity(2, 3, cat("mouse ", what, " [left|right|middle]"));
            c.op = what == "down" ? Op::MouseDown : what == "up" ? Op::MouseUp : Op::MouseHeld;
            // Without a button name the left button, 0, is meant.
            c.count = tokens_.size() == 3 ? button(2) : 0;
        } else if (what == "move") {
            arity(4, 5, "mouse move X Y [FRAMES]");
            c.op = Op::MouseMove;
            c.numbers = {number(2), number(3)};
            // 0 marks a move made at once, without running a frame. A written frame count must be
            // at least 1, so it cannot be mistaken for that.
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
        // The finger is read before the subcommand is looked at, as every touch form has one. It
        // is stored in count, where the runner uses it as the key of the touch.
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
            // count already holds the finger, so the number of taps travels as the third number, 1
            // when not given.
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
            // All five slots exist from the start because the runner reads all five: "location
            // position 48.5 2.25" gives 48.5, 2.25, 0, 0, 0.
            c.numbers = {0, 0, 0, 0, 0};
            // Token 2 goes to slot 0. The limit of 7 tokens keeps the last index at 4.
            for (std::size_t i = 2; i < tokens_.size(); ++i) c.numbers[i - 2] = number(i);
        } else {
            fail(cat("unknown location command \"", what, "\": give enabled, status or position"));
        }
    }

    // Both limits count the verb: "wait 2 frames" has 3 tokens.
    void arity(std::size_t least, std::size_t most, const std::string& form) const {
        if (tokens_.size() < least || tokens_.size() > most) fail(cat("expected ", form));
    }

    // The whole token must be a number, so 1.5s fails, and so does +5, as from_chars takes no plus
    // sign. It does read inf and nan, which the isfinite test then refuses.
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

    // A value outside the int range, such as 3000000000, sets ec and is reported as not a whole
    // number.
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
        int o = indexOf(kOrientations, tokens_[i].text);
        // Index 0 is "unknown", which a script may not ask for, so it is refused together with -1.
        // An accepted orientation is thus 1 to 4, which the runner's test for a count above 0
        // relies on.
        if (o <= 0)
            fail(cat("unknown orientation \"", tokens_[i].text,
                     "\": give portrait, portrait-upside-down, "
                     "landscape-left or landscape-right"));
        return o;
    }

    /// The text from token `first` to the token before the last `after` ones: a path or name, blanks kept.
    std::string rest(std::size_t first, std::size_t after, const std::string& form) const {
        // At least one token must be left for the name. With first 1 and after 3, as for drag,
        // that takes 5 tokens.
        if (tokens_.size() < first + after + 1) fail(cat("expected ", form));
        std::size_t last = tokens_.size() - after - 1;
        if (first == last) return tokens_[first].text;  // one token, maybe quoted
        // Cut from the line by offsets rather than joined from token texts, so two blanks in a row
        // stay two. Quotes inside such a span stay as well.
        return std::string(text_.substr(tokens_[first].begin, tokens_[last].end - tokens_[first].begin));
    }

    // A reference, and text_ is a view: both the file name and the line must outlive the parser.
    // In Parse they belong to the scenario and to the caller's text.
    const std::string& file_;
    int line_;
    std::string_view text_;
    std::vector<Token> tokens_;
};

}  // namespace

Scenario Scenario::Parse(std::string_view text, std::string file) {
    Scenario s;
    s.file = std::move(file);
    int line = 0;
    bool pastSetup = false;
    std::size_t at = 0;
    // at == size is still a line: it is the empty one after a final newline, or the only one of an
    // empty text. After the last line at becomes size + 1, which ends the loop.
    while (at <= text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(at, end - at);
        at = end + 1;
        // Counted before blank and comment lines are skipped, so error messages give the line's
        // real place in the file.
        ++line;
        std::string_view body = trim(withoutComment(raw));
        LineParser parser(s.file, line, body);
        if (parser.empty()) continue;
        ScenarioCommand c = parser.parse();
        if (c.op == Op::Setting && pastSetup)
            parser.fail(
                "stored settings are set before the application starts: put setting lines before every "
                "command but device, screen, orientation, mouse present, accelerometer and say");
        // Set after the check above, and never cleared: once a "wait 1" has been read, a later
        // setting line fails, while a device line is still accepted.
        if (!c.isSetup()) pastSetup = true;
        s.commands.push_back(std::move(c));
    }
    return s;
}

Scenario Scenario::Load(const std::string& path) {
    // Passing ec picks the form of is_directory that reports a failure through it instead of
    // throwing.
    std::error_code ec;
    std::ifstream in(path, std::ios::binary);
    // A folder opens, then reads as nothing.
    if (!in || std::filesystem::is_directory(path, ec))
        throw ScenarioError(path, 0, "the scenario file cannot be read");
    std::stringstream buffer;
    buffer << in.rdbuf();
    // The path doubles as the file name in error messages.
    return Parse(buffer.str(), path);
}

}  // namespace scenario
