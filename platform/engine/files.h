#pragma once
// Reading the files that come from outside (content, settings): whole, and only when they are regular files.
#include <filesystem>
#include <string>

namespace platform {

enum class FileRead { Absent, Read, Failed };

/// Reads the whole of a regular file into `text`. Absent when there is no such file; Failed, with `problem`
/// saying why, when it cannot be opened or read or is not a regular file. The file is opened without blocking,
/// so that a FIFO in its place is refused at once instead of waiting for a writer.
FileRead readRegularFile(const std::filesystem::path& path, std::string& text, std::string& problem);

}  // namespace platform
