/*
 * Checks the registration of a topic menu asset and its loading from JSON content. The first test
 * reads the type registry and the defaults of new objects; the second writes a content file,
 * mounts it, loads the asset through the library and follows its references. The scene field pairs
 * an asset reference with a name and reads as that name wherever a string is wanted.
 */
#include "menu/TopicMenuData.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/content/content_fixture.h"

using namespace platform;

namespace {

class TopicMenuDataTest : public testing_support::ContentTest {};

TEST_F(TopicMenuDataTest, IsAnAuthoredAssetWithItsMenuEntry) {
    const TypeInfo* type = TypeRegistry::instance().find("TopicMenuData");
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(type->isA(typeOf<Object>()));
    EXPECT_EQ(type->attributes,
              (std::map<std::string, std::string>{
                  {"menuName", "MenuData/TopicMenuData"}, {"fileName", "TopicMenuData"}, {"order", "1"}}));
    auto* made = engine.createAsset<TopicMenuData>();
    EXPECT_TRUE(made->TopicTitle.empty());
    EXPECT_TRUE(made->Topics.empty());

    // Const, so the test compiles only while both getters can be called on a const field.
    const SceneField field;
    EXPECT_TRUE(field.SceneName().empty());
    EXPECT_FALSE(field.SceneAsset());
    // Both fields are private and stored; the name and the asset are read-only.
    const TypeInfo& sceneField = typeOf<SceneField>();
    // Stops the test on a wrong count, since the next lines index both entries.
    ASSERT_EQ(sceneField.fields.size(), 2u);
    EXPECT_EQ(sceneField.fields[0].name, "m_SceneAsset");
    EXPECT_EQ(sceneField.fields[1].name, "m_SceneName");
    EXPECT_TRUE(sceneField.fields[0].stored && sceneField.fields[1].stored);
    for (const char* name : {"SceneName", "SceneAsset"}) {
        ASSERT_NE(sceneField.findProperty(name), nullptr) << name;
        EXPECT_FALSE(sceneField.findProperty(name)->writable) << name;
    }
}

TEST_F(TopicMenuDataTest, LoadsFromContentAndItsSceneFieldsReadAsTheirNames) {
    // The ids in the fields refer to the entries under "assets". The second topic leaves out its
    // image and scene, to show what missing fields load as.
    write("Books/Life.json", R"({"type": "TopicMenuData", "fields": {
        "TopicTitle": "Life science",
        "Topics": [
          {"TopicImage": {"id": "heart"}, "TopicName": "The heart",
           "Scene": {"m_SceneAsset": {"id": "heartScene"}, "m_SceneName": "Heart"}},
          {"TopicName": "Soon"}]},
      "assets": [{"id": "heart", "type": "Sprite"}, {"id": "heartScene", "type": "Sprite"}]})");
    // The file has to be written before the mount, and mounted before the library can load it by
    // path.
    mount();
    auto* data = static_cast<TopicMenuData*>(library().loadAsset("Books/Life.json"));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->TopicTitle, "Life science");
    ASSERT_EQ(data->Topics.size(), 2u);

    const Topic& heart = data->Topics[0];
    EXPECT_EQ(heart.TopicName, "The heart");
    ASSERT_TRUE(heart.TopicImage);
    EXPECT_EQ(heart.TopicImage->name(), "heart");
    EXPECT_EQ(heart.Scene.SceneName(), "Heart");
    ASSERT_TRUE(heart.Scene.SceneAsset());
    EXPECT_EQ(heart.Scene.SceneAsset()->name(), "heartScene");
    const std::string& text = heart.Scene;
    // Equal addresses prove that the conversion returns a reference to the stored name, not to a
    // temporary copy.
    EXPECT_EQ(&text, &heart.Scene.SceneName());

    // A copy of a topic is a value of its own with the same content.
    Topic copy = heart;
    EXPECT_EQ(copy.Scene.SceneName(), "Heart");
    // The image is shared: copying a topic copies the reference, not the sprite.
    EXPECT_EQ(copy.TopicImage.get(), heart.TopicImage.get());

    const Topic& soon = data->Topics[1];
    // Missing references load as null and a missing name as an empty string, without failing the
    // whole asset.
    EXPECT_FALSE(soon.TopicImage);
    EXPECT_TRUE(soon.Scene.SceneName().empty());
    EXPECT_FALSE(soon.Scene.SceneAsset());
}

}  // namespace
