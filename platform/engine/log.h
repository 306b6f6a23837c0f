#pragma once
// The log: information, warning and error entries with an optional context object. The player prints the
// entries; tests capture them.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/text.h"

namespace platform {

enum class LogLevel { Info, Warning, Error };
const char* logLevelName(LogLevel level);

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string text;
    Ref<Object> context;  // may read unset later; contextId and contextName stay
    int contextId = 0;    // instance id of the context object, 0 when none
    std::string contextName;
    std::int64_t frame = 0;
    double time = 0;
};

/// The entries of one run, and the sinks that see each entry as it is made.
class LogBook {
public:
    void add(LogLevel level, std::string text, const Object* context);
    const std::vector<LogEntry>& entries() const { return entries_; }
    void clear() { entries_.clear(); }
    /// Called with every new entry (the player prints from here).
    void addSink(std::function<void(const LogEntry&)> sink) { sinks_.push_back(std::move(sink)); }
    /// Keeps entries for tests; off, only the sinks see them.
    void setCapture(bool capture) { capture_ = capture; }

private:
    std::vector<LogEntry> entries_;
    std::vector<std::function<void(const LogEntry&)>> sinks_;
    bool capture_ = true;
};

/// Writes to the current engine's log.
struct Debug {
    static void Log(std::string text, const Object* context = nullptr);
    static void LogWarning(std::string text, const Object* context = nullptr);
    static void LogError(std::string text, const Object* context = nullptr);
};

}  // namespace platform
