#include "platform/engine/text.h"

#include <charconv>

namespace platform {

namespace {
template <class F>
std::string shortest(F value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
}  // namespace

std::string str(float value) { return shortest(value); }
std::string str(double value) { return shortest(value); }

}  // namespace platform
