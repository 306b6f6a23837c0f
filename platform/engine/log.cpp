/*
 * Builds a log entry stamped with the engine's frame and time, shows it to the sinks in the order
 * they were added, then keeps it if capture is on. The static Debug functions take the same path
 * through the current engine.
 */
#include "platform/engine/log.h"

#include "platform/engine/engine.h"

namespace platform {

const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void LogBook::add(LogLevel level, std::string text, const Object* context) {
    LogEntry e;
    e.level = level;
    e.text = std::move(text);
    if (context) {
        e.context = const_cast<Object*>(context);
        e.contextId = context->GetInstanceID();
        e.contextName = context->name();
    }
    // With no engine the entry is still made, and its frame and time stay 0.
    if (Engine::exists()) {
        e.frame = Engine::current().time().frameCount;
        e.time = Engine::current().time().time;
    }
    // The sinks come before the move below, which leaves e without its text.
    for (auto& sink : sinks_) sink(e);
    if (capture_) entries_.push_back(std::move(e));
}

void Debug::Log(std::string text, const Object* context) {
    Engine::current().log().add(LogLevel::Info, std::move(text), context);
}
void Debug::LogWarning(std::string text, const Object* context) {
    Engine::current().log().add(LogLevel::Warning, std::move(text), context);
}
void Debug::LogError(std::string text, const Object* context) {
    Engine::current().log().add(LogLevel::Error, std::move(text), context);
}

}  // namespace platform
