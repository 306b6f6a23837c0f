#include "menu/SceneField.h"

#include "platform/engine/reflect.h"

using namespace platform;

// Reaches the private stored fields for their registration.
struct SceneFieldReflection {
    static void reflectType() {
        reflect<SceneField>("SceneField")
            .field("m_SceneAsset", &SceneField::m_SceneAsset)
            .field("m_SceneName", &SceneField::m_SceneName)
            .property("SceneName", &SceneField::SceneName)
            .property("SceneAsset", &SceneField::SceneAsset);
    }
};

REFLECT(SceneField) { SceneFieldReflection::reflectType(); }
