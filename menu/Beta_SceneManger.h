#pragma once
// Loads scenes additively by name; every scene loaded after the first LoadScene call, by whoever and in any
// mode, becomes the active scene.
#include <string>

#include "platform/engine/core.h"
#include "platform/engine/scene.h"

class Beta_SceneManger : public platform::Behaviour {
public:
    /// Begins loading the scene `ArScene` additively (the loader reports a name it cannot load), then adds
    /// one more SceneHdri subscription to the scene-loaded event, whatever the outcome. The subscriptions last
    /// until the application ends, also when this component is gone.
    void LoadScene(std::string ArScene);
    /// Makes `scene` the active scene; `ldm` is not read.
    static void SceneHdri(platform::Scene* scene, platform::LoadSceneMode ldm);
};
