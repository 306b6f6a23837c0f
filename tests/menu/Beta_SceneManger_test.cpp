/*
 * Checks a loader whose LoadScene requests an additive load and subscribes to sceneLoaded, making
 * each scene that arrives the active one. The fixture supplies scenes by name without files and
 * counts arrivals with a listener of its own. Requests finish in a later frame, so tests step
 * before looking for a scene.
 */
#include "menu/Beta_SceneManger.h"

#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "support/engine_fixture.h"

using namespace platform;

namespace {

class SceneLoaderTest : public testing_support::EngineTest {
protected:
    Beta_SceneManger* loader = nullptr;
    int loadedEvents = 0;

    void SetUp() override {
        // Stands in for scene files: three names succeed and yield one root each, and any other
        // name fails with an error text that ends up in the log.
        engine.scenes().setSource([](std::string_view name, Scene& s, std::string& error) {
            if (name != "Lab" && name != "Garden" && name != "Dam") {
                error = "no such scene";
                return false;
            }
            GameObject::Create(std::string(name) + " root", &s);
            return true;
        });
        engine.scenes().sceneLoaded.AddListener(nullptr, "count", [this](Scene*, LoadSceneMode) { ++loadedEvents; });
        loader = make("Loader")->AddComponent<Beta_SceneManger>();
    }
    Scene* active() { return engine.scenes().GetActiveScene(); }
    Scene* named(const char* name) { return engine.scenes().GetSceneByName(name); }
};

TEST_F(SceneLoaderTest, ALoadedSceneJoinsOnALaterFrameAndBecomesTheActiveScene) {
    auto* control = make("LabButton")->AddComponent<Button>();
    control->onClick.AddStoredListener({loader, "LoadScene", Arg::of("Lab")});
    step();
    ASSERT_TRUE(control->Click());
    // The click only places the request, so the scene cannot be found until the next step.
    EXPECT_EQ(named("Lab"), nullptr);
    EXPECT_EQ(active(), scene);
    step();
    ASSERT_NE(named("Lab"), nullptr);
    EXPECT_EQ(active(), named("Lab"));
    // The two roots are the loader and the button.
    EXPECT_EQ(named("Main")->rootCount(), 2) << "additive: the first scene stays";
    EXPECT_EQ(loadedEvents, 1);
}

TEST_F(SceneLoaderTest, ASceneThatCannotBeLoadedIsReportedByTheLoaderAndStillSubscribes) {
    loader->LoadScene("../outside");
    step(2);
    EXPECT_EQ(engine.scenes().sceneCount(), 1);
    EXPECT_EQ(active(), scene);
    EXPECT_EQ(logTexts(LogLevel::Error),
              std::vector<std::string>{"Scene '../outside' couldn't be loaded: no such scene"});
    // Any scene loaded later, by anyone and in any mode, becomes the active one.
    engine.scenes().LoadSceneAsync("Garden", LoadSceneMode::Single);
    step();
    EXPECT_EQ(active(), named("Garden"));
}

TEST_F(SceneLoaderTest, TwoCallsSubscribeTwiceWithTheEffectOfOnce) {
    // Compared as a difference, because the fixture's counting listener is already subscribed.
    int before = engine.scenes().sceneLoaded.runtimeListenerCount();
    loader->LoadScene("Lab");
    loader->LoadScene("Garden");
    EXPECT_EQ(engine.scenes().sceneLoaded.runtimeListenerCount(), before + 2);
    step();
    EXPECT_EQ(loadedEvents, 2);
    EXPECT_EQ(active(), named("Garden")) << "both joined in this frame; the last one is active";
    engine.scenes().LoadSceneAsync("Dam");
    step();
    EXPECT_EQ(active(), named("Dam"));
    // The first scene plus Lab, Garden and Dam, as the loads are additive.
    EXPECT_EQ(engine.scenes().sceneCount(), 4);
}

TEST_F(SceneLoaderTest, TheSubscriptionOutlivesTheComponent) {
    loader->LoadScene("Lab");
    // Destroyed before the requested scene has arrived, so the subscription has to work without
    // the component, both for this load and for a later one.
    Destroy(loader->gameObject());
    step();
    EXPECT_EQ(active(), named("Lab"));
    engine.scenes().LoadSceneAsync("Garden");
    step();
    EXPECT_EQ(active(), named("Garden"));
}

}  // namespace
