#pragma once
// The packaged content: JSON files under one content folder, read through the reflection registry (the
// format is described in docs/content.md).
//
//   content.json                      {"startScene": "Main"}
//   Scenes/<name>.json                a scene: {"roots": [object, ...], "assets": [sub-asset, ...]}
//   Resources/<path>.json             a template: {"root": object, "assets": [...]}
//   any other file                    a data asset: {"type": T, "name": ..., "fields": {...}, "assets": [...]}
//
// Every load is one transaction: the files it reads (and the files those name) are built completely, or the
// load stops at the first fault with one ContentError naming the file, the place in it and what is wrong, and
// everything it made is thrown away. Loaded objects get positive instance ids. Files that loaded are kept for
// the rest of the run, so each file is read once.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/engine/engine.h"

namespace platform {

/// Bad content: `file` (relative to the content folder), `place` in it (a JSON pointer or "line L, column C";
/// empty for the file as a whole) and `problem`. what() is "file at place: problem".
class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string place, std::string problem);
    const std::string& file() const { return file_; }
    const std::string& place() const { return place_; }
    const std::string& problem() const { return problem_; }

private:
    std::string file_, place_, problem_;
};

/// The content of the current engine: the folder, the files loaded from it, and the templates registered in
/// code. Reached with Engine::current().service<ContentLibrary>().
class ContentLibrary : public Service {
public:
    ContentLibrary();
    ~ContentLibrary() override;

    /// Serves content from `folder` and installs the engine's scene source (scenes load by name from it).
    /// Reads content.json when there is one; throws ContentError when it is bad.
    void mount(const std::filesystem::path& folder);
    bool mounted() const { return !root_.empty(); }
    /// The canonical content folder; empty until mounted.
    const std::filesystem::path& folder() const { return root_; }
    /// The scene content.json names as "startScene" (empty when it names none).
    const std::string& startScene() const { return startScene_; }

    /// Builds the scene `name` (Scenes/<name>.json) into `scene`, which has not joined yet. Throws ContentError;
    /// the objects made so far stay in `scene` for its owner to discard.
    void buildScene(std::string_view name, Scene& scene);
    /// The template at Resources/<path>.json, loaded on first use; null when there is no such file.
    /// Throws ContentError for bad content.
    GameObject* loadTemplate(std::string_view path);
    /// The data asset in `file` (relative to the folder, with its extension), loaded on first use.
    Object* loadAsset(std::string_view file);
    /// Makes `root`, a template built in code, the answer for the resource `path`.
    void registerTemplate(std::string path, GameObject* root);

    /// The canonical path of `relative` inside the folder; throws (as `file` at `place`) when `shown`, the path
    /// as the content wrote it, is absolute, holds a NUL byte, or the path leaves the folder (also through a
    /// symbolic link).
    std::filesystem::path inside(const std::string& relative, const std::string& shown, const std::string& file,
                                 const std::string& place) const;

    /// Called with bad content met by Resources::Load; by default the error is logged.
    std::function<void(const ContentError&)> onError;
    void report(const ContentError& error);

private:
    friend class ContentReader;
    struct Transaction;
    struct FileEntry {
        Ref<Object> main;
        std::map<std::string, Ref<Object>, std::less<>> ids;
    };
    template <class F>
    auto transact(F&& body);
    const FileEntry* loadFile(const std::string& relative, const std::string& from, const std::string& place);
    GameObject* templateFor(const std::string& path, const std::string& from, const std::string& place);

    std::filesystem::path root_;
    std::string startScene_;
    std::map<std::string, FileEntry, std::less<>> files_;            // data asset files by relative path
    std::map<std::string, Ref<GameObject>, std::less<>> templates_;  // by resource path
    Transaction* open_ = nullptr;
};

}  // namespace platform
