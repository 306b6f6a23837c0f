#pragma once
// Templates by resource path, as the menu loads a topic's model ("Science prefabs/" + its scene name).
#include <string>
#include <string_view>

#include "platform/engine/game_object.h"

namespace platform {

struct Resources {
    /// The template at Resources/<path>.json of the content folder (or registered under `path`), loaded on
    /// first use and kept for the run. Null when there is none; bad content is reported through
    /// ContentLibrary::onError (logged by default) and also gives null.
    static GameObject* Load(std::string_view path);
    /// Makes `root`, a template built in code (GameObject::CreateTemplate), the answer for `path`.
    static void Register(std::string path, GameObject* root);
};

}  // namespace platform
