#include "menu/Beta_SceneManger.h"

#include "platform/engine/engine.h"
#include "platform/engine/reflect.h"

using namespace platform;

void Beta_SceneManger::LoadScene(std::string ArScene) {
    SceneManager& scenes = Engine::current().scenes();
    scenes.LoadSceneAsync(ArScene, LoadSceneMode::Additive);
    // Owned by no object: SceneHdri reads nothing of this component, so it goes on after the component is gone.
    scenes.sceneLoaded.AddListener(nullptr, "SceneHdri", &Beta_SceneManger::SceneHdri);
}

void Beta_SceneManger::SceneHdri(Scene* scene, LoadSceneMode ldm) {
    (void)ldm;
    Engine::current().scenes().SetActiveScene(scene);
}

REFLECT(Beta_SceneManger) {
    reflect<Beta_SceneManger>("Beta_SceneManger").base<Behaviour>().op("LoadScene", &Beta_SceneManger::LoadScene);
}
