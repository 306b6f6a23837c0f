/*
 * Checks which components a search by type returns and in what order. An object counts when it and
 * all its parents are active in a loaded scene, whether or not the component itself is enabled.
 */
#include "platform/engine/find.h"

#include <gtest/gtest.h>

#include "platform/engine/reflect.h"
#include "support/engine_fixture.h"

using namespace platform;

namespace {

class Marker : public Behaviour {};
REFLECT(Marker) { reflect<Marker>("FindTestMarker").base<Behaviour>(); }

class FindTest : public testing_support::EngineTest {};

TEST_F(FindTest, ActiveObjectsOfLoadedScenesInOrderDisabledComponentsIncluded) {
    Marker* a = make("A")->AddComponent<Marker>();
    GameObject* b = make("B");
    Marker* bSelf = b->AddComponent<Marker>();
    bSelf->setEnabled(false);  // disabled, on an active object: found
    Marker* bChild = make("BChild", b->transform())->AddComponent<Marker>();
    GameObject* off = make("Off");
    off->AddComponent<Marker>();
    // Its own object is active, but the parent switched off below hides it.
    make("UnderOff", off->transform())->AddComponent<Marker>();
    off->SetActive(false);
    Scene* second = engine.scenes().CreateScene("Second");
    Marker* c = GameObject::Create("C", second)->AddComponent<Marker>();
    // A template is not part of a scene, so its marker must not turn up.
    GameObject::CreateTemplate("Template")->AddComponent<Marker>();

    // Scene by scene, with a parent before its child.
    EXPECT_EQ(FindObjectsOfType<Marker>(), (std::vector<Marker*>{a, bSelf, bChild, c}));
}

TEST_F(FindTest, ObjectActiveItselfUnderAnInactiveParentIsNotFound) {
    GameObject* parent = make("Parent");
    make("Child", parent->transform())->AddComponent<Marker>();
    parent->SetActive(false);
    EXPECT_TRUE(FindObjectsOfType<Marker>().empty());
    parent->SetActive(true);
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 1u);
}

}  // namespace
