/*
 * Checks two toggles that invert the activeSelf switch of the legends they refer to, one with a
 * single reference and one with a list. The tests call ShowLegend directly or by its registered
 * name and read the switches afterwards. No frame has to pass, because the switch changes at once.
 */
#include "lesson/legend_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/engine_fixture.h"

using namespace platform;

namespace {

class LegendTextTest : public testing_support::EngineTest {
protected:
    // Sets only the object's own switch; whether it is active in the hierarchy still depends on
    // the parent.
    GameObject* legend(const char* name, bool active, Transform* parent = nullptr) {
        GameObject* go = make(name, parent);
        go->SetActive(active);
        return go;
    }
};

// The toggle reads the object's own switch: under an inactive parent a switched-on legend is switched off.
TEST_F(LegendTextTest, SingleFlipsTheOwnSwitchWhateverTheAncestors) {
    GameObject* parent = legend("Legends", false);
    GameObject* label = legend("Label", true, parent->transform());
    auto* toggle = make("Toggle")->AddComponent<legend_text>();
    toggle->Legend = label;
    toggle->ShowLegend();
    EXPECT_FALSE(label->activeSelf());
    toggle->ShowLegend();
    EXPECT_TRUE(label->activeSelf());
    EXPECT_FALSE(label->activeInHierarchy());

    toggle->Legend = nullptr;
    toggle->ShowLegend();  // nothing to do
    EXPECT_TRUE(label->activeSelf());
}

TEST_F(LegendTextTest, MultipleFlipsEachEntryByItself) {
    GameObject* a = legend("A", true);
    GameObject* b = legend("B", true);
    GameObject* c = legend("C", false);
    auto* toggle = make("Toggle")->AddComponent<legend_text_multiple>();
    // The empty entry is skipped and does not end the loop: a and b go off, and c, which comes
    // after it, goes on.
    toggle->Legend = {a, nullptr, b, c};
    toggle->ShowLegend();
    EXPECT_EQ((std::vector<bool>{a->activeSelf(), b->activeSelf(), c->activeSelf()}),
              (std::vector<bool>{false, false, true}));

    // Going through the list, a turns on, c turns off, and the second a turns off again.
    toggle->Legend = {a, c, a};  // a listed twice ends as it was
    toggle->ShowLegend();
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(c->activeSelf());

    // An empty list changes nothing.
    toggle->Legend.clear();
    toggle->ShowLegend();
    EXPECT_EQ((std::vector<bool>{a->activeSelf(), b->activeSelf(), c->activeSelf()}),
              (std::vector<bool>{false, false, false}));
}

TEST_F(LegendTextTest, ContentCallsShowLegendByName) {
    GameObject* label = legend("Label", true);
    auto* single = make("Single")->AddComponent<legend_text>();
    single->Legend = label;
    auto* multiple = make("Multiple")->AddComponent<legend_text_multiple>();
    multiple->Legend = {label};
    for (const char* type : {"legend_text", "legend_text_multiple"}) {
        const TypeInfo* info = TypeRegistry::instance().find(type);
        ASSERT_NE(info, nullptr) << type;
        ASSERT_EQ(info->fields.size(), 1u);
        EXPECT_EQ(info->fields[0].name, "Legend");
        EXPECT_TRUE(info->fields[0].stored);
    }
    // Both components refer to the same label, so the first call switches it off and the second
    // switches it on again.
    EXPECT_TRUE(callByName(single, "ShowLegend"));
    EXPECT_FALSE(label->activeSelf());
    EXPECT_TRUE(callByName(multiple, "ShowLegend"));
    EXPECT_TRUE(label->activeSelf());
}

}  // namespace
