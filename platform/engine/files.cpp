/*
 * Copies a file's bytes into a string in chunks of up to 4096; the type check uses the descriptor
 * that is then read, so a path swapped after the open cannot slip past it.
 */
#include "platform/engine/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace platform {

namespace {
std::string errnoText(int err) { return std::system_category().message(err); }
}  // namespace

FileRead readRegularFile(const std::filesystem::path& path, std::string& text, std::string& problem) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // Only ENOENT counts as absent, and problem stays untouched; a denied permission, for
        // example, is a failure.
        if (errno == ENOENT) return FileRead::Absent;
        problem = "could not be opened: " + errnoText(errno);
        return FileRead::Failed;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        problem = "is not a regular file";
        ::close(fd);
        return FileRead::Failed;
    }
    char buffer[4096];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            problem = "could not be read: " + errnoText(errno);
            ::close(fd);
            return FileRead::Failed;
        }
        // Appending keeps whatever text held before the call, and a read error part way leaves the
        // earlier chunks in it.
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return FileRead::Read;
}

}  // namespace platform
