#pragma once
// Scene-wide searches for components.
#include <vector>

#include "platform/engine/engine.h"

namespace platform {

/// Every component of type T on the active objects of the loaded scenes: scene by scene in load order, each
/// scene's roots in sibling order, depth first, an object's components in their order. Components that are
/// merely disabled are included; inactive objects, templates and scenes that have not joined are not. The
/// result is a snapshot: hold it as Refs across frames.
template <class T>
std::vector<T*> FindObjectsOfType() {
    std::vector<T*> out;
    for (const auto& scene : Engine::current().scenes().scenes()) {
        if (!scene->isLoaded()) continue;
        for (GameObject* root : scene->GetRootGameObjects())
            for (T* found : root->GetComponentsInChildren<T>(false)) out.push_back(found);
    }
    return out;
}

}  // namespace platform
