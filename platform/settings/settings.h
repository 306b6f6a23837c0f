#pragma once
// Stored key-value settings: 32-bit integer, float and text values by key, kept between runs in one file,
// settings.json (its format is in docs/settings.md).
//
// The file lives in the folder chosen, in this order, by Settings::SetFolder, the environment variable
// LESSONS_SETTINGS_DIR, $XDG_CONFIG_HOME/lessons, or ~/.config/lessons. It is read on first use in a run and
// written by Save and when the engine ends, and only when something changed. A write goes to a temporary
// file in the same folder, which is synced and renamed over the old file, then the folder is synced: a crash
// at any point leaves either the old file or the new one; temporary files that killed writers left behind are
// removed by the next successful write. A missing folder is made on write. A damaged or unreadable file (or
// one that is not a regular file) reads as empty, with one warning; the bytes of a damaged one are first kept
// in settings.json.damaged. Every value stored reads back equal, floats bit for bit.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/engine/engine.h"

namespace platform {

/// The settings of one run (one engine); reached through Settings.
class SettingsStore final : public Service {
public:
    using Value = std::variant<int, float, std::string>;

    /// The folder the file is read from and written to (see the header comment).
    std::filesystem::path folder() const;
    std::filesystem::path file() const { return folder() / "settings.json"; }
    /// Chooses the folder. Changes not yet saved are written to the old file first; the new file is read on
    /// next use. The folder is resolved when the file is read and kept for the writes that follow.
    void setFolder(std::filesystem::path folder);

    /// The value of `key`, or null when absent.
    const Value* find(std::string_view key);
    /// Stores a value; a key or text that is not valid UTF-8, or a float that is not finite, is refused with
    /// a warning (the file could not hold it).
    void set(std::string_view key, Value value);
    void erase(std::string_view key);
    void clear();
    /// Writes the file when something changed since the last write; false (with a warning) when that fails,
    /// in which case the changes stay to be written by the next Save.
    bool save();

    void shutdown() override { save(); }

private:
    void load();

    std::map<std::string, Value, std::less<>> values_;
    std::filesystem::path folder_;  // empty: the default folder
    std::filesystem::path path_;    // the file the values were read from and are written to
    bool loaded_ = false;
    bool dirty_ = false;
};

/// The current engine's stored settings. A getter answers `whenAbsent` when the key is missing or holds a
/// value of another kind.
struct Settings {
    static int GetInt(std::string_view key, int whenAbsent = 0);
    static float GetFloat(std::string_view key, float whenAbsent = 0);
    static std::string GetString(std::string_view key, std::string_view whenAbsent = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    /// True when the key holds a value of any kind.
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    /// Writes pending changes now; false when the write failed.
    static bool Save();
    /// Chooses the folder of the settings file (see SettingsStore::setFolder).
    static void SetFolder(std::filesystem::path folder);
    static std::filesystem::path file();
};

}  // namespace platform
