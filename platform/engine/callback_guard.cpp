/*
 * Turns the exception being handled into one error entry in the log, with the type of the object
 * whose callback threw it when that object is known.
 */
#include "platform/engine/callback_guard.h"

#include <exception>
#include <string>

#include "platform/engine/log.h"
#include "platform/engine/reflection.h"

namespace platform {

void logCallbackException(const Object* who, std::string_view callback) {
    std::string what = "an exception of unknown type";
    try {
        // Throwing again is how the exception's type is recovered. Outside a handler a bare throw
        // would end the program through std::terminate. What is not a std::exception keeps the
        // default text.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    if (who)
        Debug::LogError(cat("Exception in ", callback, " of ", who->type().shortName, ": ", what), who);
    else
        Debug::LogError(cat("Exception in ", callback, ": ", what));
}

}  // namespace platform
