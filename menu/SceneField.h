#pragma once
// A stored reference to a scene: the scene asset chosen at authoring time and the scene's name. The running
// system reads only the name (the menu takes it as the name of a topic's model template).
#include <string>

#include "platform/engine/core.h"

class SceneField {
public:
    /// The scene's name; empty when content gave none.
    const std::string& SceneName() const { return m_SceneName; }
    /// The authoring-time scene asset; not read by the running system.
    platform::Ref<platform::Object> SceneAsset() const { return m_SceneAsset; }
    /// A scene field reads as its name wherever text is wanted.
    operator const std::string&() const { return m_SceneName; }

private:
    REFLECT_PRIVATE(SceneField);
    platform::Ref<platform::Object> m_SceneAsset;  // stored
    std::string m_SceneName;                       // stored
};
