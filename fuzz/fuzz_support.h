#pragma once
// What the harnesses share: a scratch folder of their own and a reader of the input's bytes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace fuzz_support {

/// A fresh folder for one harness process, removed when the process ends; in memory where there is a tmpfs,
/// since the settings store syncs every write.
inline const std::filesystem::path& scratchFolder(const char* harness) {
    static const std::filesystem::path folder = [&] {
        std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::filesystem::path p = base / (std::string("lessons-fuzz-") + harness + "-" + std::to_string(getpid()));
        std::filesystem::remove_all(p);
        std::filesystem::create_directories(p);
        return p;
    }();
    static const struct Cleanup {
        ~Cleanup() {
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
        }
    } cleanup;
    return folder;
}

inline void writeFile(const std::filesystem::path& path, std::string_view text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
}

/// Stops the harness with a message when a property the input broke should hold.
[[noreturn]] inline void broken(const std::string& what) {
    std::fprintf(stderr, "fuzz property broken: %s\n", what.c_str());
    std::abort();
}

/// The input's bytes, taken from the front; zero once they run out.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    std::uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }
    template <class T>
    T value() {
        unsigned char raw[sizeof(T)] = {};
        for (unsigned char& b : raw) b = next();
        T out;
        std::memcpy(&out, raw, sizeof out);
        return out;
    }
    std::string text(std::size_t length) {
        std::string out;
        while (length-- > 0 && !empty()) out += static_cast<char>(next());
        return out;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

}  // namespace fuzz_support
