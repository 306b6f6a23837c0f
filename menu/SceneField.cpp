/*
 * Registers the scene reference: both private members are stored, while the accessors are exposed
 * as properties computed from them.
 */
#include "menu/SceneField.h"

#include "platform/engine/reflect.h"

using namespace platform;

REFLECT(SceneField) {
    reflect<SceneField>("SceneField")
        .field("m_SceneAsset", &SceneField::m_SceneAsset, Access::PrivateStored)
        .field("m_SceneName", &SceneField::m_SceneName, Access::PrivateStored)
        .property("SceneName", &SceneField::SceneName)
        .property("SceneAsset", &SceneField::SceneAsset);
}
