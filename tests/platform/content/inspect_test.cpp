#include "platform/content/inspect.h"

#include "content_test_types.h"
#include "support/engine_fixture.h"

using namespace platform;

namespace {

class Inspect : public testing_support::EngineTest {};

TEST_F(Inspect, FindsObjectsOfEveryLoadedSceneActiveOrNot) {
    GameObject* menu = make("Menu");
    GameObject* list = make("List", menu->transform());
    GameObject* item = make("Item", list->transform());
    list->SetActive(false);
    Scene* other = engine.scenes().CreateScene("Other");
    GameObject* lamp = GameObject::Create("Lamp", other);
    EXPECT_EQ(FindObjectByPath("Menu"), menu);
    EXPECT_EQ(FindObjectByPath("Menu/List/Item"), item);
    EXPECT_EQ(FindObjectByPath("Lamp"), lamp);
    EXPECT_EQ(FindObjectByPath("Menu/Item"), nullptr);
    EXPECT_EQ(FindObjectByPath(""), nullptr);
    EXPECT_EQ(FindObjectByPath("/Menu"), nullptr);
}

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
    const Case cases[] = {
        {"Menu/Item", first},           {"Menu/Item[0]", first},     {"Menu/Item[1]", second},
        {"Menu/Item[2]", third},        {"Menu/Item[2]/Card", card}, {"Menu/Item[3]", nullptr},
        {"Menu/Item[3]/Card", nullptr}, {"Menu[1]", otherMenu},      {"Menu[2]", nullptr},
        {"Menu/Item[x]", bracketed},    {"Menu/Item[]", nullptr},    {"Menu/Item[-1]", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(FindObjectByPath(c.path), c.found) << c.path;
    std::string line = JsonLine(DumpObject(*menu));
    EXPECT_NE(line.find(R"("children":["Item","Other","Item[1]","Item[2]","Item[x]"])"), std::string::npos) << line;
}

TEST_F(Inspect, DumpsEveryFieldOfEveryComponentWithShortFloats) {
    GameObject* go = make("Probe");
    make("Child", go->transform());
    go->transform()->setLocalPosition(Vector3(0.1f, 0, 0));
    auto* probe = go->AddComponent<ContentProbe>();
    probe->setEnabled(false);
    probe->speed = 1.0f / 3.0f;
    probe->runtimeCounter = 9;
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
    EXPECT_EQ(line.find('\n'), std::string::npos);
}

}  // namespace
