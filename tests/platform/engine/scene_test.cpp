/*
 * Checks how scenes are created, made active, loaded in the background and refused. The fixture
 * installs a source callback that fills a scene by name or reports an error, and a listener that
 * records finished loads. A test starts a load, advances frames with step(), and then compares the
 * scene list, the recorded events and the logged errors.
 */
#include <gtest/gtest.h>

#include "support/engine_fixture.h"

using namespace platform;

namespace {

class Woke : public Behaviour {
public:
    bool awake = false;
    void Awake() override { awake = true; }
};

class SceneTest : public testing_support::EngineTest {
protected:
    std::vector<std::string> loadedNames;
    void SetUp() override {
        engine.scenes().setSource([](std::string_view name, Scene& s, std::string& error) {
            if (name != "Lab") {
                error = "no such scene";
                return false;
            }
            // The object must be given this scene explicitly, because one created without a scene
            // joins the active scene and the loaded one would stay empty.
            GameObject::Create("bench", &s)->AddComponent<Woke>();
            return true;
        });
        engine.scenes().sceneLoaded.AddListener(nullptr, "record", [this](Scene* s, LoadSceneMode mode) {
            loadedNames.push_back(s->name() + (mode == LoadSceneMode::Additive ? " additive" : " single"));
        });
    }
};

TEST_F(SceneTest, NewObjectsJoinTheActiveSceneAndScenesKeepTheirNames) {
    Scene* other = engine.scenes().CreateScene("Other");
    EXPECT_EQ(engine.scenes().GetActiveScene(), scene);
    EXPECT_EQ(make("a")->sceneName(), "Main");
    EXPECT_TRUE(engine.scenes().SetActiveScene(other));
    EXPECT_EQ(GameObject::Create("b")->sceneName(), "Other");
    EXPECT_EQ(engine.scenes().sceneCount(), 2);
}

TEST_F(SceneTest, AnAsynchronousLoadJoinsOnALaterFrameThenRaisesTheEvent) {
    auto load = engine.scenes().LoadSceneAsync("Lab", LoadSceneMode::Additive);
    EXPECT_FALSE(load->isDone);
    // Until it joins, the loading scene can't be looked up by name, so code holding only the name
    // must wait for isDone.
    EXPECT_EQ(engine.scenes().GetSceneByName("Lab"), nullptr);
    step();
    EXPECT_TRUE(load->isDone);
    Scene* lab = engine.scenes().GetSceneByName("Lab");
    ASSERT_NE(lab, nullptr);
    ASSERT_EQ(lab->rootCount(), 1);
    EXPECT_TRUE(lab->GetRootGameObjects()[0]->GetComponent<Woke>()->awake);
    EXPECT_EQ(loadedNames, std::vector<std::string>{"Lab additive"});
    EXPECT_EQ(engine.scenes().GetActiveScene(), scene) << "joining does not change the active scene";
}

TEST_F(SceneTest, AnUnknownSceneIsReportedAndLoadsNothing) {
    auto load = engine.scenes().LoadSceneAsync("Nowhere");
    step(2);
    EXPECT_TRUE(load->failed);
    EXPECT_EQ(engine.scenes().sceneCount(), 1);
    EXPECT_TRUE(loadedNames.empty());
    // The text the source put in error ends up after the colon of the logged message.
    EXPECT_EQ(logTexts(LogLevel::Error), std::vector<std::string>{"Scene 'Nowhere' couldn't be loaded: no such scene"});
}

}  // namespace
