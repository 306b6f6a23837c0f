/*
 * Checks when a Button accepts a click and which of its fields are stored. The fixture builds a
 * button two levels below a root object and counts onClick calls. The tests then close and reopen
 * the conditions on the button, its parents and their canvas groups, comparing the result of
 * Click() with the count.
 */
#include "platform/ui/button.h"

#include <gtest/gtest.h>

#include "platform/ui/canvas_group.h"
#include "support/engine_fixture.h"

using namespace platform;

namespace {

class ButtonTest : public testing_support::EngineTest {
protected:
    // These initialisers run in declaration order and each object is created under the one before
    // it, so root, panel and button must stay in this order.
    GameObject* root = make("Root");
    GameObject* panel = make("Panel", root->transform());
    Button* button = make("Button", panel->transform())->AddComponent<Button>();
    int clicks = 0;
    void SetUp() override {
        button->onClick.AddListener(nullptr, "count", [this] { ++clicks; });
    }
};

TEST_F(ButtonTest, ClickInvokesOnClickOnlyWhileEveryGateIsOpen) {
    auto* group = root->AddComponent<CanvasGroup>();
    struct Case {
        const char* what;
        std::function<void()> close, open;
    };
    // Each gate is opened again before the next one is closed, so a refused click can only come
    // from the gate named in the case. The group sits on the root, two levels up, so that case
    // also needs the search to go past the panel.
    const Case cases[] = {
        {"button not interactable", [&] { button->setInteractable(false); }, [&] { button->setInteractable(true); }},
        {"button disabled", [&] { button->setEnabled(false); }, [&] { button->setEnabled(true); }},
        {"parent inactive", [&] { panel->SetActive(false); }, [&] { panel->SetActive(true); }},
        {"enclosing group not interactable", [&] { group->interactable = false; }, [&] { group->interactable = true; }},
    };
    for (const Case& c : cases) {
        clicks = 0;
        c.close();
        EXPECT_FALSE(button->Click()) << c.what;
        EXPECT_EQ(clicks, 0) << c.what;
        c.open();
        EXPECT_TRUE(button->Click()) << c.what;
        EXPECT_EQ(clicks, 1) << c.what;
    }
}

TEST_F(ButtonTest, AGroupIgnoringItsParentsStopsTheWalkAndADisabledGroupDoesNotCount) {
    auto* outer = root->AddComponent<CanvasGroup>();
    auto* inner = panel->AddComponent<CanvasGroup>();
    outer->interactable = false;
    EXPECT_FALSE(button->Click());
    // The outer group is still closed here; the click passes only because the search ends at the
    // inner group, which is open.
    inner->ignoreParentGroups = true;
    EXPECT_TRUE(button->Click());
    inner->ignoreParentGroups = false;
    outer->setEnabled(false);
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, InteractableIsAStoredFieldDefaultingToTrue) {
    const TypeInfo& type = button->type();
    EXPECT_EQ(type.shortName, "Button");
    EXPECT_TRUE(button->interactable());
    std::vector<std::string> names;
    for (const FieldInfo& f : type.fields)
        if (f.stored) names.push_back(f.name);
    // The comparison covers order as well as names, so adding, renaming or moving a stored field
    // fails here.
    EXPECT_EQ(names, (std::vector<std::string>{"onClick", "interactable"}));
}

}  // namespace
