#include "platform/settings/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/engine/files.h"

namespace platform {

namespace {

constexpr const char* kFolderVariable = "LESSONS_SETTINGS_DIR";
constexpr const char* kAppFolder = "lessons";

std::string errnoText(int err) { return std::system_category().message(err); }

/// What a temporary file adds to the name of the file it will replace, before mkstemp's six characters.
constexpr const char* kTemporarySuffix = ".tmp-";

/// Temporary files of a writer that has been gone this long are left over from a crash, not in use.
constexpr auto kStaleAfter = std::chrono::minutes(1);

/// The largest float plus half a unit in its last place: every smaller double rounds to a finite float.
constexpr double kFloatRoundsToInfinity = 0x1.ffffffp127;

/// The values of a settings file's text; false with `problem` set when the text is not one.
bool parseValues(const std::string& text, std::map<std::string, SettingsStore::Value, std::less<>>& out,
                 std::string& problem) {
    if (text.empty()) {
        problem = "is empty";
        return false;
    }
    Json j;
    try {
        j = Json::parse(text);
    } catch (const Json::parse_error& e) {
        problem = cat("is not valid JSON (at byte ", static_cast<std::uint64_t>(e.byte), ")");
        return false;
    } catch (const Json::exception&) {
        problem = "is not valid JSON (a number out of range)";
        return false;
    }
    if (!j.is_object()) {
        problem = "does not hold a JSON object";
        return false;
    }
    for (const auto& [key, value] : j.items()) {
        if (value.is_string()) {
            out.emplace(key, value.get<std::string>());
        } else if (value.is_number_unsigned() || value.is_number_integer()) {
            bool fits = value.is_number_unsigned()
                            ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                            : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                  value.get<std::int64_t>() <= std::numeric_limits<int>::max();
            if (!fits) {
                problem = cat("holds '", key, "' out of the 32-bit integer range");
                return false;
            }
            out.emplace(key, static_cast<int>(value.get<std::int64_t>()));
        } else if (value.is_number_float()) {
            // Any double that rounds to a finite float: the float's shortest text may lie just above the
            // largest float ("3.4028235e+38").
            double d = value.get<double>();
            if (!(std::fabs(d) < kFloatRoundsToInfinity)) {
                problem = cat("holds '", key, "' out of the float range");
                return false;
            }
            const float largest = std::numeric_limits<float>::max();
            // Rounded to the largest float by hand: the conversion itself is only defined within the range.
            out.emplace(key, d > largest ? largest : d < -largest ? -largest : static_cast<float>(d));
        } else {
            problem = cat("holds '", key, "', which is not an integer, a float or a text");
            return false;
        }
    }
    return true;
}

/// A float as the double with the shortest text that reads back to the same float ("0.1", not
/// "0.10000000149011612"), or as its exact double where that shorter double would round elsewhere.
Json floatJson(float f) {
    std::string text = str(f);
    double d = 0;
    std::from_chars(text.data(), text.data() + text.size(), d);
    if (static_cast<float>(d) != f) d = f;
    return d;
}

std::string serialise(const std::map<std::string, SettingsStore::Value, std::less<>>& values) {
    Json j = Json::object();
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value))
            j[key] = *i;
        else if (const float* f = std::get_if<float>(&value))
            j[key] = floatJson(*f);
        else
            j[key] = std::get<std::string>(value);
    }
    return j.dump(2) + "\n";
}

bool validUtf8(std::string_view text) {
    try {
        (void)Json(std::string(text)).dump();
        return true;
    } catch (const Json::type_error&) {
        return false;
    }
}

bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

/// Replaces `target` with `text` atomically; on failure returns the reason and leaves `target` as it was.
std::string writeAtomically(const std::filesystem::path& target, const std::string& text) {
    std::filesystem::path folder = target.parent_path();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return "the folder could not be made: " + ec.message();
    std::string temp = (folder / (target.filename().string() + kTemporarySuffix + "XXXXXX")).string();
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return "a temporary file could not be made: " + errnoText(errno);
    auto fail = [&](const char* what) {
        std::string reason = std::string(what) + errnoText(errno);
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return reason;
    };
    if (!writeAll(fd, text)) return fail("writing failed: ");
    if (::fsync(fd) != 0) return fail("syncing failed: ");
    int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return fail("closing failed: ");
    if (::rename(temp.c_str(), target.c_str()) != 0) return fail("replacing the old file failed: ");
    // The rename is durable only once the folder is synced; the new file is in place either way.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

/// Removes the temporary files of `target` that writers killed before their rename left behind. Recent ones
/// are kept: another run may be about to rename its own.
void removeStaleTemporaries(const std::filesystem::path& target) {
    const std::string prefix = target.filename().string() + kTemporarySuffix;
    const auto now = std::filesystem::file_time_type::clock::now();
    std::error_code ec;
    for (std::filesystem::directory_iterator it(target.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
        std::error_code statError;
        if (!it->is_regular_file(statError)) continue;
        auto written = it->last_write_time(statError);
        if (!statError && now - written > kStaleAfter) std::filesystem::remove(it->path(), statError);
    }
}

/// Two values are the same setting when they are of one kind and equal; floats bit for bit, so that -0
/// replaces 0.
bool sameValue(const SettingsStore::Value& a, const SettingsStore::Value& b) {
    const float* fa = std::get_if<float>(&a);
    const float* fb = std::get_if<float>(&b);
    if (fa && fb) return std::memcmp(fa, fb, sizeof(float)) == 0;
    return a == b;
}

SettingsStore& store() { return Engine::current().service<SettingsStore>(); }

}  // namespace

std::filesystem::path SettingsStore::folder() const {
    if (!folder_.empty()) return folder_;
    if (const char* dir = std::getenv(kFolderVariable); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/')
        return std::filesystem::path(xdg) / kAppFolder;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".config" / kAppFolder;
    return {};
}

void SettingsStore::setFolder(std::filesystem::path folder) {
    save();
    folder_ = std::move(folder);
    loaded_ = false;
    values_.clear();
}

void SettingsStore::load() {
    if (loaded_) return;
    loaded_ = true;
    dirty_ = false;
    values_.clear();
    path_ = folder().empty() ? std::filesystem::path() : file();
    if (path_.empty()) return;
    std::string text, problem;
    FileRead result = readRegularFile(path_, text, problem);
    if (result == FileRead::Read && !parseValues(text, values_, problem)) result = FileRead::Failed;
    if (result == FileRead::Failed) {
        values_.clear();
        // The next save replaces the file: keep what it held, in case something there can still be saved.
        std::string kept;
        if (!text.empty()) {
            std::filesystem::path aside = path_;
            aside += ".damaged";
            std::string failure = writeAtomically(aside, text);
            kept = failure.empty() ? cat(" Its bytes are kept in '", aside.string(), "'.")
                                   : cat(" Its bytes could not be kept aside: ", failure, ".");
        }
        Debug::LogWarning(
            cat("Settings file '", path_.string(), "' ", problem, "; the stored settings read as empty.", kept));
    }
}

const SettingsStore::Value* SettingsStore::find(std::string_view key) {
    load();
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void SettingsStore::set(std::string_view key, Value value) {
    load();
    const std::string* text = std::get_if<std::string>(&value);
    if (!validUtf8(key) || (text && !validUtf8(*text))) {
        Debug::LogWarning("Settings: a key or text that is not valid UTF-8 cannot be stored.");
        return;
    }
    if (const float* f = std::get_if<float>(&value); f && !std::isfinite(*f)) {
        Debug::LogWarning(cat("Settings: '", key, "' cannot store a float that is not finite."));
        return;
    }
    auto it = values_.find(key);
    if (it != values_.end() && sameValue(it->second, value)) return;
    values_.insert_or_assign(std::string(key), std::move(value));
    dirty_ = true;
}

void SettingsStore::erase(std::string_view key) {
    load();
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void SettingsStore::clear() {
    load();
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

bool SettingsStore::save() {
    if (!dirty_) return true;
    if (path_.empty()) {
        Debug::LogWarning(cat("Settings could not be saved: no folder for them (set ", kFolderVariable, ")."));
        return false;
    }
    std::string problem = writeAtomically(path_, serialise(values_));
    if (!problem.empty()) {
        Debug::LogWarning(cat("Settings could not be saved to '", path_.string(), "': ", problem));
        return false;
    }
    dirty_ = false;
    removeStaleTemporaries(path_);
    return true;
}

int Settings::GetInt(std::string_view key, int whenAbsent) {
    const auto* v = store().find(key);
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : whenAbsent;
}

float Settings::GetFloat(std::string_view key, float whenAbsent) {
    const auto* v = store().find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : whenAbsent;
}

std::string Settings::GetString(std::string_view key, std::string_view whenAbsent) {
    const auto* v = store().find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string(whenAbsent);
}

void Settings::SetInt(std::string_view key, int value) { store().set(key, value); }
void Settings::SetFloat(std::string_view key, float value) { store().set(key, value); }
void Settings::SetString(std::string_view key, std::string_view value) { store().set(key, std::string(value)); }
bool Settings::HasKey(std::string_view key) { return store().find(key) != nullptr; }
void Settings::DeleteKey(std::string_view key) { store().erase(key); }
void Settings::DeleteAll() { store().clear(); }
bool Settings::Save() { return store().save(); }
void Settings::SetFolder(std::filesystem::path folder) { store().setFolder(std::move(folder)); }
std::filesystem::path Settings::file() { return store().file(); }

}  // namespace platform
