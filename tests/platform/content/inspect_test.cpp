/*
 * Builds small scenes in a test engine and compares what the inspection functions report about
 * them. Lookup turns a slash-separated path into an object. The dumps turn an object or the
 * application into JSON, which the tests match as one line of text or parse back with
 * componentEntry. Text matches pin key order and number format, while parsed matches look at
 * single values. Each test sets state first and dumps afterwards, because a dump shows the values
 * of the moment it is made.
 */
#include "platform/content/inspect.h"

#include "content_test_types.h"
#include "platform/animation/animator.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "support/engine_fixture.h"

using namespace platform;

namespace {

class Inspect : public testing_support::EngineTest {};

TEST_F(Inspect, FindsObjectsOfEveryLoadedSceneActiveOrNot) {
    GameObject* menu = make("Menu");
    GameObject* list = make("List", menu->transform());
    GameObject* item = make("Item", list->transform());
    // Item is now inactive through its parent, so the lookup of Menu/List/Item has to pass through
    // an inactive step.
    list->SetActive(false);
    Scene* other = engine.scenes().CreateScene("Other");
    GameObject* lamp = GameObject::Create("Lamp", other);
    EXPECT_EQ(FindObjectByPath("Menu"), menu);
    EXPECT_EQ(FindObjectByPath("Menu/List/Item"), item);
    EXPECT_EQ(FindObjectByPath("Lamp"), lamp);
    // A path names every level from a root down. Item is a grandchild of Menu, so leaving out List
    // finds nothing, and neither does an empty path or a leading slash.
    EXPECT_EQ(FindObjectByPath("Menu/Item"), nullptr);
    EXPECT_EQ(FindObjectByPath(""), nullptr);
    EXPECT_EQ(FindObjectByPath("/Menu"), nullptr);
}

// The index in brackets starts at 0 and counts only siblings of the same name. With the children
// Item, Other, Item, Item, the path Menu/Item[1] is the fourth-line object named second, because
// Other is not counted. A step without an index means the first match.
TEST_F(Inspect, AStepCanPickTheKthChildOfAName) {
    GameObject* menu = make("Menu");
    GameObject* first = make("Item", menu->transform());
    make("Other", menu->transform());
    GameObject* second = make("Item", menu->transform());
    GameObject* third = make("Item", menu->transform());
    GameObject* card = make("Card", third->transform());
    GameObject* otherMenu = make("Menu");
    GameObject* bracketed = make("Item[x]", menu->transform());
    struct Case {
        const char* path;
        GameObject* found;
    };
    // Brackets without a number in them are part of the name: Item[x] finds the object called
    // exactly that, while Item[] and Item[-1] match no object here. An index past the last match
    // gives null, also when more steps follow it. Roots are indexed like children, as Menu[1]
    // shows.
    const Case cases[] = {
        {"Menu/Item", first},           {"Menu/Item[0]", first},     {"Menu/Item[1]", second},
        {"Menu/Item[2]", third},        {"Menu/Item[2]/Card", card}, {"Menu/Item[3]", nullptr},
        {"Menu/Item[3]/Card", nullptr}, {"Menu[1]", otherMenu},      {"Menu[2]", nullptr},
        {"Menu/Item[x]", bracketed},    {"Menu/Item[]", nullptr},    {"Menu/Item[-1]", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(FindObjectByPath(c.path), c.found) << c.path;
    // The dump writes an index from the second child of a name on, so each entry of the list can
    // be used as a path step that leads back to that child.
    std::string line = JsonLine(DumpObject(*menu));
    EXPECT_NE(line.find(R"("children":["Item","Other","Item[1]","Item[2]","Item[x]"])"), std::string::npos) << line;
}

TEST_F(Inspect, DumpsEveryFieldOfEveryComponentWithShortFloats) {
    GameObject* go = make("Probe");
    make("Child", go->transform());
    // 0.1f widened to double would print as 0.10000000149011612. The dump has to print the
    // shortest text that still gives the same float.
    go->transform()->setLocalPosition(Vector3(0.1f, 0, 0));
    auto* probe = go->AddComponent<ContentProbe>();
    probe->setEnabled(false);
    probe->speed = 1.0f / 3.0f;
    // The dump shows run-time state too, so a field that is never content must still appear with
    // its current value.
    probe->runtimeCounter = 9;
    // The object refers to itself through its component. A reference is written as id, name and
    // type only, so the dump does not descend into the target and ends.
    probe->target = go;
    std::string line = JsonLine(DumpObject(*go));
    EXPECT_NE(line.find("\"position\":[0.1,0.0,0.0]"), std::string::npos) << line;
    EXPECT_NE(line.find("{\"type\":\"ContentProbe\",\"enabled\":false,\"fields\":{\"number\":7,\"speed\":0.33333334,"),
              std::string::npos)
        << line;
    EXPECT_NE(
        line.find(cat("\"target\":{\"id\":", go->GetInstanceID(), ",\"name\":\"Probe\",\"type\":\"GameObject\"}")),
        std::string::npos)
        << line;
    EXPECT_NE(line.find("\"runtimeCounter\":9"), std::string::npos) << line;
    EXPECT_NE(line.find("\"properties\":{\"enabled\":false,\"isActiveAndEnabled\":false}"), std::string::npos) << line;
    EXPECT_NE(line.find("\"children\":[\"Child\"]"), std::string::npos) << line;
    // JsonLine promises a single line, so a reader can take one dump per line.
    EXPECT_EQ(line.find('\n'), std::string::npos);
}

/// The entry of the object's first component of `type` in its dump, parsed.
nlohmann::json componentEntry(const GameObject& go, const std::string& type) {
    // Going through the text and back makes the callers compare what was really written, with
    // floats already shortened.
    nlohmann::json dump = nlohmann::json::parse(JsonLine(DumpObject(go)));
    for (const auto& entry : dump["components"])
        if (entry["type"] == type) return entry;
    // Becomes a JSON null when the object has no component of that type.
    return nullptr;
}

TEST_F(Inspect, RenderersDumpTheValuesOfTheMaterialTheyDrawWithAfterTheirOtherKeys) {
    GameObject* go = make("Lava");
    auto* renderer = go->AddComponent<MeshRenderer>();
    auto* lava = engine.createAsset<Material>("Lava");
    lava->shader = "Standard";
    lava->SetColor("_Color", Color(1, 0.5f, 0, 1));
    lava->SetFloat("_Glossiness", 0.1f);
    lava->SetVector("_Moon", Vector4(1, 2, 3, 4));
    lava->SetColor("_EmissionColor", Color(0.25f, 0, 0, 1));
    // The texture gets no name, which is why the expected reference below has an empty one.
    Texture2D* noise = Texture2D::Create(2, 2);
    lava->SetTexture("_MainTex", noise);
    lava->SetTextureOffset("_MainTex", Vector2(0.5f, 0));
    lava->SetTextureScale("_MainTex", Vector2(2, 3));
    lava->EnableKeyword("_EMISSION");
    renderer->sharedMaterial = lava;

    std::string line = JsonLine(DumpObject(*go));
    // One unbroken piece of text, so it also checks that the material comes right after the
    // properties and closes the component's entry. The instance id is the only part not known
    // beforehand.
    std::string shared = cat(
        "\"properties\":{\"enabled\":true,\"isActiveAndEnabled\":true},\"material\":{\"name\":\"Lava\","
        "\"instance\":false,\"shader\":\"Standard\",\"color\":[1.0,0.5,0.0,1.0],\"floats\":{\"_Glossiness\":0.1},"
        "\"vectors\":{\"_Moon\":[1.0,2.0,3.0,4.0]},\"colors\":{\"_Color\":[1.0,0.5,0.0,1.0],\"_EmissionColor\":[0.25,"
        "0.0,0.0,1.0]},\"textures\":{\"_MainTex\":{\"texture\":{\"id\":",
        noise->GetInstanceID(),
        ",\"name\":\"\",\"type\":\"Texture2D\"},\"offset\":[0.5,0.0],\"scale\":[2.0,3.0]}},"
        "\"keywords\":[\"_EMISSION\"]}}");
    EXPECT_NE(line.find(shared), std::string::npos) << line;

    // Asking for material() gives the renderer its own copy, and the dump must switch to that
    // copy. The shared asset keeps 0.1, as the last check of this block shows.
    renderer->material()->SetFloat("_Glossiness", 0.75f);
    renderer->material()->DisableKeyword("_EMISSION");
    nlohmann::json own = componentEntry(*go, "MeshRenderer")["material"];
    EXPECT_EQ(own["name"], "Lava (Instance)");
    EXPECT_EQ(own["instance"], true);
    // 0.75 has an exact float form, so it can be compared with a double without a tolerance.
    EXPECT_EQ(own["floats"]["_Glossiness"], 0.75);
    EXPECT_EQ(own["keywords"], nlohmann::json::array());
    EXPECT_EQ(lava->GetFloat("_Glossiness"), 0.1f);

    // Clearing the shared material also ends the use of the copy: the dump reads null, not the
    // earlier instance.
    renderer->sharedMaterial = nullptr;
    EXPECT_TRUE(componentEntry(*go, "MeshRenderer")["material"].is_null());
}

TEST_F(Inspect, AnimatorsDumpTheirParametersStateTimeAndSpeed) {
    auto* clip = engine.createAsset<AnimationClip>("Beat");
    clip->length = 2;
    auto* controller = engine.createAsset<AnimatorController>("Heart");
    controller->addFloat("rate", 0.5f).addInt("beats", 2).addBool("open").addTrigger("go");
    controller->addState("Idle", clip).addState("Beating", clip);
    // The trigger alone leads from Idle to Beating, so one step after SetTrigger is enough to
    // change the state.
    controller->addTransition(AnimatorTransition{"Idle", "Beating", {{"go", ConditionMode::If, 0}}});
    GameObject* go = make("Heart");
    auto* animator = go->AddComponent<Animator>();
    animator->controller = controller;
    animator->SetBool("open", true);
    animator->SetInteger("beats", 7);
    animator->setSpeed(2);
    animator->SetTrigger("go");
    frameTime = 0.25f;
    step();
    // Set again with no step after it, so the dump must show the trigger as set whatever the
    // transition did with the first one.
    animator->SetTrigger("go");

    nlohmann::json state = componentEntry(*go, "Animator")["animator"];
    EXPECT_EQ(state["parameters"], nlohmann::json::parse(R"([{"name":"rate","kind":"Float","value":0.5},
        {"name":"beats","kind":"Int","value":7},{"name":"open","kind":"Bool","value":true},
        {"name":"go","kind":"Trigger","value":true}])"));
    EXPECT_EQ(state["state"], "Beating");
    EXPECT_EQ(state["normalizedTime"], 0.25);  // 0.25 s at speed 2 into a 2 s clip
    EXPECT_EQ(state["speed"], 2.0);

    // Parameters, state and time come from the controller and are empty without it. Speed belongs
    // to the animator and stays 2.
    animator->controller = nullptr;
    EXPECT_EQ(componentEntry(*go, "Animator")["animator"],
              nlohmann::json::parse(R"({"parameters":[],"state":"","normalizedTime":0.0,"speed":2.0})"));
}

TEST_F(Inspect, CamerasDumpTheirProjectionByRowsAndWhetherItIsExplicit) {
    GameObject* go = make("Eye");
    auto* camera = go->AddComponent<Camera>();
    auto rows = [](const Matrix4x4& m) {
        nlohmann::json out = nlohmann::json::array();
        for (int r = 0; r < 4; ++r) {
            Vector4 row = m.GetRow(r);
            out.push_back({row.x, row.y, row.z, row.w});
        }
        // Rounds the expected numbers the way the dump does. Raw floats widened to double would
        // differ from the parsed short forms.
        return nlohmann::json::parse(DumpJson(out).dump());  // as floats, like the dump
    };
    nlohmann::json entry = componentEntry(*go, "Camera")["camera"];
    EXPECT_EQ(entry["projectionMatrix"], rows(Matrix4x4::Perspective(camera->fieldOfView(), camera->aspect(),
                                                                     camera->nearClipPlane(), camera->farClipPlane())));
    EXPECT_EQ(entry["explicitProjection"], false);

    // The plane is -z - 2 = 0, that is z = -2. Clipping against it changes the third row, so the
    // result differs from the plain perspective matrix.
    Matrix4x4 oblique = camera->CalculateObliqueMatrix(Vector4(0, 0, -1, -2));
    camera->setProjectionMatrix(oblique);
    entry = componentEntry(*go, "Camera")["camera"];
    EXPECT_EQ(entry["projectionMatrix"], rows(oblique));
    // Index [2][3] is row 2, column 3. A dump by columns would have this value at [3][2]. Reading
    // it as float gives back the exact value.
    EXPECT_EQ(entry["projectionMatrix"][2][3].get<float>(), oblique(2, 3));
    EXPECT_EQ(entry["explicitProjection"], true);
}

TEST_F(Inspect, TheApplicationDumpsItsScenesFrameRateAndQuit) {
    engine.scenes().CreateScene("Menu");
    // Creating a scene loads it but leaves Main active.
    EXPECT_EQ(JsonLine(DumpApplication()),
              R"({"activeScene":"Main","loadedScenes":["Main","Menu"],"targetFrameRate":-1,"quitRequested":false})");
    Application::setTargetFrameRate(30);
    engine.scenes().SetActiveScene(engine.scenes().GetSceneByName("Menu"));
    // No step follows, so this checks that the request is visible in the dump before any frame
    // acts on it.
    Application::Quit();
    EXPECT_EQ(JsonLine(DumpApplication()),
              R"({"activeScene":"Menu","loadedScenes":["Main","Menu"],"targetFrameRate":30,"quitRequested":true})");
}

}  // namespace
