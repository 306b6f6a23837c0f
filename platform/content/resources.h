#pragma once
// Templates by resource path, as the menu loads a topic's model ("Science prefabs/" + its scene name).
#include <string>
#include <string_view>

#include "platform/engine/game_object.h"

namespace platform {

struct Resources {
    /// The template at Resources/<path>.json of the content folder (or registered under `path`), loaded on
    /// first use and kept for the run. Null when there is none; bad content is reported through
    /// ContentLibrary::onError (logged by default) and also gives null. A path that leaves the resources folder
    /// (absolute, or with ".." climbing above it) names no resource: null, nothing read, nothing reported.
    static GameObject* Load(std::string_view path);
    /// Whether the relative `path` stays inside the folder it is taken from: not absolute, and no ".." climbs
    /// above that folder ("a/../b" does, "../b" and "a/../../b" do not).
    static bool StaysInside(std::string_view path);
    /// Makes `root`, a template built in code (GameObject::CreateTemplate), the answer for `path`.
    static void Register(std::string path, GameObject* root);
};

}  // namespace platform
