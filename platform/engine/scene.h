#pragma once
// Scenes: several may be loaded at once; one is the active scene, which new objects join.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/event_list.h"

namespace platform {

class GameObject;
class Transform;
struct Vector3;
struct Quaternion;

enum class LoadSceneMode { Single = 0, Additive = 1 };

/// A scene: a name and its root objects, in sibling order. Objects of a scene that has not joined yet are not
/// active in the hierarchy and run no moments.
class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    /// Joined the run: its objects are awake and run their moments.
    bool isLoaded() const { return loaded_; }
    /// A number unique in the run.
    int handle() const { return handle_; }
    const std::vector<GameObject*>& GetRootGameObjects() const {
        closeRootHoles();
        return roots_;
    }
    int rootCount() const { return static_cast<int>(roots_.size() - rootHoles_); }

private:
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;
    friend class Engine;
    friend GameObject* instantiate(const GameObject&, Transform*, bool, const Vector3*, const Quaternion*);
    /// Takes a root out of the list in constant time: its slot becomes a hole, closed on the next read.
    void removeRoot(GameObject* root);
    void addRoot(GameObject* root);
    void closeRootHoles() const;
    /// The roots without holes, for changes in place.
    std::vector<GameObject*>& rootList() {
        closeRootHoles();
        return roots_;
    }
    std::string name_;
    bool loaded_ = false;
    int handle_ = 0;
    // Removing the roots one by one would shift the list each time; holes keep that linear overall.
    mutable std::vector<GameObject*> roots_;
    mutable std::size_t rootHoles_ = 0;
};

/// Builds the objects of a scene by name into the given (not yet joined) scene; returns false and sets
/// `error` when the scene cannot be loaded. The content loader installs one; tests may install their own.
using SceneSource = std::function<bool(std::string_view name, Scene& scene, std::string& error)>;

/// Progress of an asynchronous load.
struct SceneLoad {
    std::string name;
    bool isDone = false;
    float progress = 0;
    bool failed = false;
};

/// The loaded scenes, the active scene, scene loading and the scene-loaded event.
class SceneManager {
public:
    SceneManager();
    ~SceneManager();

    /// A new, empty scene that joins at once; it becomes the active scene when there is none.
    Scene* CreateScene(std::string name);
    Scene* GetActiveScene() const { return active_; }
    /// Makes a loaded scene the active one; returns false for an unloaded or unknown scene.
    bool SetActiveScene(Scene* scene);
    Scene* GetSceneByName(std::string_view name) const;
    int sceneCount() const;
    Scene* GetSceneAt(int index) const;
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }

    void setSource(SceneSource source) { source_ = std::move(source); }
    /// Builds the scene now, in the background of the run; it joins at the start of a later frame, then the
    /// scene-loaded event is raised. A name the source cannot load is logged as an error and loads nothing.
    std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Additive);
    /// Builds the scene and joins it at once, then raises the scene-loaded event (Single): the start scene,
    /// loaded before the first frame. Null, with `error` set and nothing kept, when the source cannot load it.
    Scene* LoadSceneNow(std::string_view name, std::string& error);

    /// Raised after a scene joins, with the scene and its load mode.
    EventList<Scene*, LoadSceneMode> sceneLoaded;

    /// Frame phase 1: scenes whose load has finished join, then the event is raised for each.
    void joinPending();
    /// Removes every scene and object (engine teardown).
    void clear();

private:
    friend class GameObject;
    friend class Transform;
    struct Pending {
        std::unique_ptr<Scene> scene;
        LoadSceneMode mode;
        std::shared_ptr<SceneLoad> progress;
        std::int64_t frame;
    };
    void join(Scene& scene);
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::vector<Pending> pending_;
    Scene* active_ = nullptr;
    SceneSource source_;
    int nextHandle_ = 1;
};

}  // namespace platform
