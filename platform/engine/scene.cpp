/*
 * Keeps each scene's roots in a list with holes and takes scenes from building to joined.
 * LoadSceneAsync builds at once but parks the result in pending_ until joinPending runs in a later
 * frame, while CreateScene and LoadSceneNow join directly. Each path ends in join, which marks the
 * scene loaded, makes it active if none is, and refreshes its objects.
 */
#include "platform/engine/scene.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/holed_list.h"

namespace platform {

void Scene::addRoot(GameObject* root) {
    // The size counts holes too, so it is the true index of the new slot.
    root->rootSlot_ = roots_.size();
    roots_.push_back(root);
}

void Scene::removeRoot(GameObject* root) {
    if (!detail::leaveHole(roots_, root, root->rootSlot_)) return;
    // Of 10 slots, 5 holes may stay (10 > 10 fails); the sixth closes them all.
    if (++rootHoles_ * 2 > roots_.size()) closeRootHoles();
}

void Scene::closeRootHoles() const {
    if (rootHoles_ == 0) return;
    // Roots move up as holes close, so each one's rootSlot_ is renewed for its next removal.
    detail::closeHoles(roots_, [](GameObject& root, std::size_t slot) { root.rootSlot_ = slot; });
    rootHoles_ = 0;
}

SceneManager::SceneManager() = default;
SceneManager::~SceneManager() = default;

Scene* SceneManager::CreateScene(std::string name) {
    auto scene = std::make_unique<Scene>(std::move(name));
    scene->handle_ = nextHandle_++;
    Scene* raw = scene.get();
    scenes_.push_back(std::move(scene));
    join(*raw);
    return raw;
}

// The pointer is compared before it is read, so null or a scene already gone just gives false.
bool SceneManager::SetActiveScene(Scene* scene) {
    for (const auto& s : scenes_)
        if (s.get() == scene && scene->loaded_) {
            active_ = scene;
            return true;
        }
    return false;
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (const auto& s : scenes_)
        if (s->name() == name) return s.get();
    return nullptr;
}

int SceneManager::sceneCount() const { return static_cast<int>(scenes_.size()); }

Scene* SceneManager::GetSceneAt(int index) const {
    return index >= 0 && index < sceneCount() ? scenes_[static_cast<std::size_t>(index)].get() : nullptr;
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    auto progress = std::make_shared<SceneLoad>();
    progress->name = std::string(name);
    auto scene = std::make_unique<Scene>(std::string(name));
    std::string error;
    bool built = false;
    if (source_) {
        built = source_(name, *scene, error);
    } else {
        error = "no scene source is installed";
    }
    if (!built) {
        Debug::LogError(cat("Scene '", name, "' couldn't be loaded: ", error));
        // A failed load also counts as done, so a caller polling isDone doesn't wait forever.
        progress->failed = true;
        progress->isDone = true;
        progress->progress = 1;
        // Whatever the source made before failing goes with the scene.
        for (GameObject* root : std::vector<GameObject*>(scene->GetRootGameObjects())) Engine::current().discard(root);
        return progress;
    }
    scene->handle_ = nextHandle_++;
    // Built but not joined; joinPending sets 1.
    progress->progress = 0.9f;
    pending_.push_back(Pending{std::move(scene), mode, progress, Engine::current().currentFrame()});
    return progress;
}

Scene* SceneManager::LoadSceneNow(std::string_view name, std::string& error) {
    auto scene = std::make_unique<Scene>(std::string(name));
    if (!source_) {
        error = "no scene source is installed";
        return nullptr;
    }
    if (!source_(name, *scene, error)) {
        for (GameObject* root : std::vector<GameObject*>(scene->GetRootGameObjects())) Engine::current().discard(root);
        return nullptr;
    }
    scene->handle_ = nextHandle_++;
    Scene* raw = scene.get();
    scenes_.push_back(std::move(scene));
    join(*raw);
    sceneLoaded.Invoke(raw, LoadSceneMode::Single);
    return raw;
}

void SceneManager::joinPending() {
    std::int64_t frame = Engine::current().time().frameCount;
    // Ready scenes are moved out first because a sceneLoaded listener may start another load,
    // which appends to pending_.
    std::vector<Pending> ready;
    std::erase_if(pending_, [&](Pending& p) {
        // A load requested in frame 7 joins in frame 8 at the earliest.
        if (p.frame >= frame) return false;
        ready.push_back(std::move(p));
        return true;
    });
    for (Pending& p : ready) {
        Scene* raw = p.scene.get();
        // Runs before the new scene enters scenes_, so its own roots are spared.
        if (p.mode == LoadSceneMode::Single) {
            for (const auto& s : scenes_)
                for (GameObject* root : s->GetRootGameObjects()) Destroy(root);
        }
        scenes_.push_back(std::move(p.scene));
        // Emptied so that join picks the new scene.
        if (p.mode == LoadSceneMode::Single) active_ = nullptr;
        join(*raw);
        // Set before the event, so listeners see a finished load.
        p.progress->isDone = true;
        p.progress->progress = 1;
        sceneLoaded.Invoke(raw, p.mode);
    }
}

void SceneManager::join(Scene& scene) {
    // Must come before refreshActive, since objects of a scene that hasn't joined aren't active.
    // The roots are copied there because objects that wake may add or remove roots.
    scene.loaded_ = true;
    if (!active_) active_ = &scene;
    for (GameObject* root : std::vector<GameObject*>(scene.GetRootGameObjects())) root->refreshActive();
}

// Drops active_ along with the scenes it points into. nextHandle_ runs on, so handles aren't
// reused.
void SceneManager::clear() {
    pending_.clear();
    scenes_.clear();
    active_ = nullptr;
}

}  // namespace platform
