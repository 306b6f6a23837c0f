#pragma once
// Text of values as the log prints them: floats as the shortest text that reads back to the same float,
// bools as "True" and "False".
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace platform {

/// Shortest round-trip text of a 32-bit float ("0.9916667", "1e-07").
std::string str(float value);
/// Shortest round-trip text of a double.
std::string str(double value);
/// "True" or "False".
inline std::string str(bool value) { return value ? "True" : "False"; }
/// Decimal text of an integer.
template <class T>
requires std::is_integral_v<T> &&(!std::is_same_v<T, bool>)std::string str(T value) { return std::to_string(value); }
inline std::string str(std::string_view value) { return std::string(value); }
inline std::string str(const char* value) { return std::string(value); }
inline std::string str(const std::string& value) { return value; }

/// Concatenates the text of every argument, each converted by `str`.
template <class... Args>
std::string cat(const Args&... args) {
    std::string out;
    (out += ... += str(args));
    return out;
}

/// For a message about an unknown name: ` (did you mean "X"?)` with the name of `known` closest to `word`, when
/// one is near (a few letters added, dropped, changed or swapped, case aside); otherwise empty.
std::string didYouMean(std::string_view word, const std::vector<std::string>& known);

}  // namespace platform
