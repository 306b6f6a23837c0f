/*
 * Loads well-formed content from a temporary folder and checks the objects, references and assets
 * that come out of it. The fixture writes one scene, two data assets and a template that refer to
 * each other, then mounts the folder, so each of its tests starts with the files in place but asks
 * for the load itself. Objects are found again by path and compared by address, which shows that a
 * reference leads to the very object in the scene and not to a copy. The last test works without a
 * folder and registers its template in code.
 */
#include <set>

#include "content_fixture.h"
#include "content_test_types.h"
#include "platform/animation/animator.h"

using namespace platform;

namespace {

class ContentLoad : public testing_support::ContentTest {
protected:
    // Several references here point to things written later in the same file, such as World's to
    // "second" and Hidden, so they can be resolved only once the objects of the file are known.
    void SetUp() override {
        write("Scenes/Lesson.json", R"({
  "assets": [{"id": "local", "type": "ContentProbeAsset", "name": "Local data", "fields": {"title": "inline"}}],
  "roots": [
    {"name": "World", "tag": "Respawn", "layer": 5,
     "transform": {"localPosition": [1, 2, 3], "localEulerAngles": [0, 90, 0], "localScale": [2, 2, 2]},
     "components": [
       {"type": "ContentProbe", "id": "main", "fields": {
          "number": 42, "speed": 0.25, "flag": true, "label": "hello", "offset": [1, 0, -1], "tint": [1, 0, 0],
          "target": {"path": "World/Child"}, "anchor": {"path": "World/Child"}, "peer": {"id": "second"},
          "data": {"asset": "Data/probe.json"}, "model": {"resource": "Science prefabs/Cube"},
          "items": [{"path": "World"}, null, {"path": "Hidden"}],
          "onFire": [{"target": {"id": "second"}, "operation": "SetLabel", "string": "fired"},
                     {"target": {"path": "Hidden"}, "operation": "SetActive", "bool": true},
                     {"target": {"path": "World/Child", "component": "ContentProbe"}, "operation": "Fire"}]}}],
     "children": [
       {"name": "Child", "components": [
         {"type": "ContentProbe", "id": "second", "enabled": false, "fields": {"data": {"id": "local"}}}]}]},
    {"name": "Hidden", "active": false}
  ]
})");
        // The file gives no "name", so the asset must take its name from the file, "probe". It
        // refers to Data/other.json twice, once inside a record in a list and once directly.
        write("Data/probe.json", R"({"type": "ContentProbeAsset", "fields": {"title": "Probe",
            "entries": [{"label": "a", "count": 2, "link": {"asset": "Data/other.json"}}],
            "other": {"asset": "Data/other.json"}}})");
        // Refers back to Data/probe.json, which makes a cycle. Loading must hand out the asset
        // already begun, or the two files would load each other without end.
        write("Data/other.json",
              R"({"type": "ContentProbeAsset", "name": "Other", "fields": {"other": {"asset": "Data/probe.json"}}})");
        // A path inside a template starts with the name of its own root, as in "Cube/Part", just
        // as a path in a scene starts with the name of one of its roots.
        write("Resources/Science prefabs/Cube.json", R"({"root": {"name": "Cube",
            "components": [{"type": "ContentProbe", "fields": {"target": {"path": "Cube/Part"},
                                                                  "data": {"asset": "Data/probe.json"}}}],
            "children": [{"name": "Part"}]}})");
        mount();
    }
};

// Compares the loaded scene with the text in SetUp value by value, so a change to that text
// usually needs a change here.
TEST_F(ContentLoad, BuildsTheSceneWithEveryFieldReferenceAndListener) {
    std::string error;
    Scene* lesson = loadScene("Lesson", error);
    ASSERT_NE(lesson, nullptr) << error;
    ASSERT_EQ(lesson->rootCount(), 2);
    GameObject* world = find(lesson, "World");
    GameObject* child = find(lesson, "World/Child");
    GameObject* hidden = find(lesson, "Hidden");
    // The checks below go through these pointers, so a missing object has to end the test here.
    ASSERT_TRUE(world && child && hidden);
    EXPECT_EQ(world->tag(), "Respawn");
    EXPECT_EQ(world->layer(), 5);
    EXPECT_EQ(world->transform()->localPosition(), Vector3(1, 2, 3));
    EXPECT_NEAR(world->transform()->localEulerAngles().y, 90, 1e-4);
    EXPECT_EQ(world->transform()->localScale(), Vector3(2, 2, 2));
    EXPECT_TRUE(world->activeInHierarchy());
    EXPECT_FALSE(hidden->activeSelf());

    auto* probe = world->GetComponent<ContentProbe>();
    auto* second = child->GetComponent<ContentProbe>();
    ASSERT_TRUE(probe && second);
    EXPECT_EQ(probe->number, 42);
    EXPECT_EQ(probe->speed, 0.25f);
    EXPECT_TRUE(probe->flag);
    EXPECT_EQ(probe->label, "hello");
    EXPECT_EQ(probe->offset, Vector3(1, 0, -1));
    // The file gives three numbers for the colour, and the alpha is then 1.
    EXPECT_EQ(probe->tint, Color(1, 0, 0, 1));
    EXPECT_EQ(probe->target.get(), child);
    // The same path as for "target" gives the transform here and the object there: the type of the
    // field decides what a path to an object yields.
    EXPECT_EQ(probe->anchor.get(), child->transform());
    EXPECT_EQ(probe->peer.get(), second);
    ASSERT_EQ(probe->items.size(), 3u);
    EXPECT_EQ(probe->items[0].get(), world);
    // A null in a list keeps its place, so the items after it don't move up.
    EXPECT_EQ(probe->items[1].get(), nullptr);
    EXPECT_EQ(probe->items[2].get(), hidden);
    // Fields the file leaves out keep their construction values; the switch and Awake follow the file.
    EXPECT_EQ(second->number, 7);
    EXPECT_FALSE(second->enabled());
    EXPECT_EQ(probe->awakes, 1);
    // Awake runs once on this component even though the file switches it off, because its object
    // is active.
    EXPECT_EQ(second->awakes, 1);

    ASSERT_EQ(probe->onFire.storedListenerCount(), 3);
    // The three listeners set the label of "second", activate Hidden, and call Fire on the
    // ContentProbe of Child, which is "second" again. Fire takes its number from the initial 7 to
    // 8.
    probe->onFire.Invoke();
    EXPECT_EQ(second->label, "fired");
    EXPECT_TRUE(hidden->activeSelf());
    EXPECT_EQ(second->number, 8);

    // Assets: the file's own, and files that name each other.
    ASSERT_NE(second->data.get(), nullptr);
    EXPECT_EQ(second->data->name(), "Local data");
    EXPECT_EQ(second->data->title, "inline");
    ContentProbeAsset* data = probe->data.get();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->name(), "probe");
    EXPECT_EQ(data->title, "Probe");
    ASSERT_EQ(data->entries.size(), 1u);
    EXPECT_EQ(data->entries[0].count, 2);
    // Two references to one file give one shared asset and not two equal ones.
    EXPECT_EQ(data->entries[0].link.get(), data->other.get());
    ASSERT_NE(data->other.get(), nullptr);
    EXPECT_EQ(data->other->name(), "Other");
    // Closes the cycle: going from probe to other and back arrives at the same object.
    EXPECT_EQ(data->other->other.get(), data);
    // The path is reduced to its plain form before the lookup, so a different spelling finds the
    // asset already loaded.
    EXPECT_EQ(library().loadAsset("Data/./probe.json"), data);

    // Everything loaded has a positive instance id.
    for (Object* o : std::initializer_list<Object*>{world, child, hidden, probe, second, world->transform(), data,
                                                    data->other.get(), second->data.get(), probe->model.get()})
        EXPECT_GT(o->GetInstanceID(), 0) << o->name();
    // The sign of the id tells loaded content from objects made while running, which get negative
    // ids.
    EXPECT_LT(GameObject::Create("made at run time")->GetInstanceID(), 0);
}

// The scene is loaded first because its "model" field already brings in the template. Later
// requests must return that same object.
TEST_F(ContentLoad, TemplatesLoadOnceAndCopiesRedirectInnerReferences) {
    std::string error;
    Scene* lesson = loadScene("Lesson", error);
    ASSERT_NE(lesson, nullptr) << error;
    GameObject* cube = Resources::Load("Science prefabs/Cube");
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(find(lesson, "World")->GetComponent<ContentProbe>()->model.get(), cube);
    // Goes out of the folder and back into it, which comes to the same path, so it must find the
    // template already loaded and not load another.
    EXPECT_EQ(Resources::Load("Science prefabs/../Science prefabs/Cube"), cube);
    // A template belongs to no scene and is not active in the hierarchy, and so its component has
    // not had Awake called.
    EXPECT_EQ(cube->scene(), nullptr);
    EXPECT_FALSE(cube->activeInHierarchy());
    auto* templateProbe = cube->GetComponent<ContentProbe>();
    EXPECT_EQ(templateProbe->awakes, 0);

    GameObject* copy = Instantiate(cube);
    auto* copyProbe = copy->GetComponent<ContentProbe>();
    // A reference to something inside the template is moved to the matching object in the copy.
    // The data asset checked next lies outside the template, so copy and template go on sharing
    // it.
    EXPECT_EQ(copyProbe->target.get(), copy->transform()->Find("Part")->gameObject());
    EXPECT_EQ(copyProbe->data.get(), templateProbe->data.get());
    EXPECT_EQ(copyProbe->awakes, 1);
    EXPECT_LT(copy->GetInstanceID(), 0);

    // A template that doesn't exist gives null without a log entry, unlike one that exists but is
    // broken.
    EXPECT_EQ(Resources::Load("Science prefabs/Nothing here"), nullptr);
    EXPECT_TRUE(logTexts().empty());
}

// The number 2 must mean the same as "LocalScale", since the properties count from 0 in the order
// LocalPosition, LocalEulerAngles, LocalScale, Active. The clip is written after mounting and
// still found, as files are read when they are asked for.
TEST_F(ContentLoad, CurvePropertiesReadByNameOrNumber) {
    write("Data/clip.json", R"({"type": "AnimationClip", "fields": {"curves": [
        {"property": "LocalPosition"}, {"property": "LocalEulerAngles"}, {"property": "LocalScale"},
        {"property": "Active"}, {"property": 2}]}})");
    const auto* clip = dynamic_cast<const AnimationClip*>(library().loadAsset("Data/clip.json"));
    ASSERT_NE(clip, nullptr);
    std::vector<CurveProperty> properties;
    for (const AnimationCurve& c : clip->curves) properties.push_back(c.property);
    EXPECT_EQ(properties, (std::vector<CurveProperty>{CurveProperty::LocalPosition, CurveProperty::LocalEulerAngles,
                                                      CurveProperty::LocalScale, CurveProperty::Active,
                                                      CurveProperty::LocalScale}));
}

TEST_F(ContentLoad, ScenesLoadByNameThroughTheEngine) {
    auto load = engine.scenes().LoadSceneAsync("Lesson");
    EXPECT_FALSE(load->failed);
    // The asynchronous load is given two frames to finish, and only then is the scene looked up by
    // name.
    step(2);
    ASSERT_TRUE(load->isDone);
    Scene* lesson = engine.scenes().GetSceneByName("Lesson");
    ASSERT_NE(lesson, nullptr);
    EXPECT_EQ(lesson->rootCount(), 2);
}

// A name is looked up among the children of the object before it: the same name elsewhere in the file, at
// another level or under another parent, neither hides nor makes it ambiguous.
TEST_F(ContentLoad, PathsResolveAmongTheirOwnSiblings) {
    // The names A, B and X each occur more than once, but never twice under the same parent.
    // "A/X/B" must go through the X below the root A, although the root B, which comes first in
    // the file, has an X of its own.
    write("Scenes/Paths.json", R"({"roots": [
        {"name": "B", "children": [{"name": "A"}, {"name": "X", "children": [{"name": "A"}]}]},
        {"name": "A", "children": [{"name": "X", "children": [{"name": "B"}]}]},
        {"name": "Probe", "components": [{"type": "ContentProbe", "fields": {
            "target": {"path": "A/X/B"}, "items": [{"path": "B/X/A"}, {"path": "A"}, {"path": "B/A"}, {"path": "B"}]}}]}
    ]})");
    std::string error;
    Scene* scene = loadScene("Paths", error);
    ASSERT_NE(scene, nullptr) << error;
    auto* probe = find(scene, "Probe")->GetComponent<ContentProbe>();
    EXPECT_EQ(probe->target.get(), find(scene, "A/X/B"));
    std::vector<GameObject*> items;
    for (const auto& item : probe->items) items.push_back(item.get());
    EXPECT_EQ(items,
              (std::vector<GameObject*>{find(scene, "B/X/A"), find(scene, "A"), find(scene, "B/A"), find(scene, "B")}));
    // Four different objects are expected. Without this check the comparison above could also pass
    // if the lookups on both sides confused two of them in the same way.
    EXPECT_EQ(std::set<GameObject*>(items.begin(), items.end()).size(), 4u);
}

// No folder is mounted here, so the lookup of a name that was not registered must give null and
// not depend on a content folder.
TEST(ContentResources, TemplatesRegisteredInCodeNeedNoFolder) {
    Engine engine;
    GameObject* root = GameObject::CreateTemplate("Made");
    Resources::Register("Science prefabs/Made", root);
    EXPECT_EQ(Resources::Load("Science prefabs/Made"), root);
    EXPECT_EQ(Resources::Load("Science prefabs/Other"), nullptr);
}

}  // namespace
