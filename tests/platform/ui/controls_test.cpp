/*
 * Checks the UI controls together with the pointer input that drives them: rectangles, sliders,
 * scrollbars, scroll views, canvas groups and event delivery. Tests either set control values
 * directly or send presses, drags and clicks through EventSystem, then read the resulting values,
 * positions and listener calls. Geometry matters throughout, since pointer positions and content
 * offsets are turned into values by way of rectangle sizes. The pointer tests work within a single
 * frame, without calling step().
 */
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "support/engine_fixture.h"

using namespace platform;

namespace {

class ControlsTest : public testing_support::EngineTest {
protected:
    // The RectTransform has to be there from creation, since rect() relies on it. Passing false to
    // SetParent keeps the local placement instead of the world one, so a child starts at its
    // parent's origin whatever the parent's offset and scale.
    GameObject* makeRect(std::string name, Transform* parent = nullptr, Vector2 size = {100, 100}) {
        GameObject* go = GameObject::CreateWith<RectTransform>(std::move(name), scene);
        if (parent) go->transform()->SetParent(parent, false);
        rect(go)->sizeDelta = size;
        return go;
    }
    // The cast is unchecked, so this is only for objects made by makeRect, not for those from the
    // fixture's make().
    static RectTransform* rect(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }
};

TEST_F(ControlsTest, WorldCornersFollowPivotSizeAndPlacement) {
    GameObject* parent = makeRect("parent");
    parent->transform()->setLocalPosition({100, 50, 0});
    parent->transform()->setLocalScale({2, 2, 1});
    GameObject* go = makeRect("image", parent->transform(), {40, 20});
    // A pivot of {0, 1} puts the object's own origin at its top-left corner. That point lies at
    // 100 + 2 * 10 = 120 across and 50 up, and the doubled size of 80 by 40 extends right to 200
    // and down to 10.
    rect(go)->pivot = {0, 1};
    rect(go)->setAnchoredPosition({10, 0});
    Vector3 c[4];
    rect(go)->GetWorldCorners(c);
    EXPECT_EQ(c[0], (Vector3{120, 10, 0}));  // bottom-left
    EXPECT_EQ(c[1], (Vector3{120, 50, 0}));  // top-left
    EXPECT_EQ(c[2], (Vector3{200, 50, 0}));  // top-right
    EXPECT_EQ(c[3], (Vector3{200, 10, 0}));  // bottom-right
    EXPECT_EQ(go->transform()->type().shortName, "RectTransform");
}

TEST_F(ControlsTest, SpritesAreNamedAssetsThatImagesReferenceWeakly) {
    auto* sprite = engine.createAsset<Sprite>("Butterfly");
    auto* image = make("card")->AddComponent<Image>();
    image->sprite = sprite;
    EXPECT_EQ(image->sprite->name(), "Butterfly");
    EXPECT_EQ(sprite->type().shortName, "Sprite");
    EXPECT_EQ(image->color, Color::white());
    // The type is found by its short name although this test creates no Text, so it has to be
    // registered independently of any instance.
    EXPECT_EQ(TypeRegistry::instance().find("Text")->findField("text")->name, "text");
}

// Of the five calls, three are heard. The repeated 0.25 changes nothing, 7 is limited to 1, and
// SetValueWithoutNotify is silent. With whole numbers and a maximum of 10, 3.4 becomes 3, which is
// 0.3 of the range.
TEST_F(ControlsTest, SliderRaisesValueChangedOnlyOnAChangeOfTheLimitedValue) {
    auto* slider = make("slider")->AddComponent<Slider>();
    std::vector<float> heard;
    slider->onValueChanged.AddListener(nullptr, "hear", [&](float v) { heard.push_back(v); });
    slider->setValue(0.25f);
    slider->setValue(0.25f);
    slider->setValue(7);
    slider->SetValueWithoutNotify(0.5f);
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    slider->setValue(3.4f);
    EXPECT_EQ(heard, (std::vector<float>{0.25f, 1, 3}));
    EXPECT_EQ(slider->value(), 3);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.3f);
}

TEST_F(ControlsTest, SliderFollowsThePointerAlongItsRectangleWhileInteractable) {
    GameObject* go = makeRect("slider", nullptr, {200, 20});
    go->transform()->setLocalPosition({300, 100, 0});  // spans x 200 to 400
    auto* slider = go->AddComponent<Slider>();
    auto* group = go->AddComponent<CanvasGroup>();
    EventSystem& events = EventSystem::current();
    // The value is the pointer's share of the width: (250 - 200) / 200 = 0.25, and 350 gives 0.75.
    // The press keeps hold of the slider, so MoveTo needs no target.
    events.Press(go, {250, 100});
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    events.MoveTo({350, 100});
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    events.Release();
    group->interactable = false;
    // Had the slider followed this drag, it would have ended at 1, so an unchanged 0.75 shows that
    // the closed group blocked it.
    events.Drag(go, {200, 100}, {400, 100});
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
}

TEST_F(ControlsTest, ScrollbarLimitsItsValueAndTheScrollViewFollowsItOnlyWhileEnabled) {
    GameObject* view = makeRect("view", nullptr, {100, 100});
    GameObject* content = makeRect("content", view->transform(), {500, 100});
    auto* bar = make("bar")->AddComponent<Scrollbar>();
    std::vector<float> heard;
    bar->onValueChanged.AddListener(nullptr, "hear", [&](float v) { heard.push_back(v); });
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = rect(content);
    scroll->horizontalScrollbar = bar;
    scroll->vertical = false;
    // AddComponent has already enabled the scroll view before its fields were assigned. Turning it
    // off and on makes it read them and start following the bar.
    scroll->setEnabled(false);
    scroll->setEnabled(true);  // picks up content and scrollbar
    bar->setValue(0.5f);
    // The content is 500 wide in a view of 100, which leaves 400 to scroll. Half of that puts it
    // at -200, and the bar's limit of 1 at -400.
    EXPECT_EQ(content->transform()->localPosition().x, -200);
    bar->setValue(2);
    EXPECT_EQ(content->transform()->localPosition().x, -400);
    EXPECT_EQ(heard, (std::vector<float>{0.5f, 1}));
    scroll->setEnabled(false);
    // The bar itself still accepts the value; the content stays because a disabled scroll view no
    // longer follows it.
    bar->setValue(0);
    EXPECT_EQ(content->transform()->localPosition().x, -400);
}

// The press lands on a button inside the content, so one gesture could serve both the button and
// the scroll view around it. Distance decides: a drag of 100 scrolls and must not click, while a
// movement of 5 clicks and must not scroll.
TEST_F(ControlsTest, ADragOnAnItemMovesTheScrollViewAndRaisesNoClickWhileAPlainClickDoes) {
    GameObject* view = makeRect("view", nullptr, {100, 100});
    GameObject* content = makeRect("content", view->transform(), {500, 100});
    GameObject* item = makeRect("item", content->transform());
    auto* button = item->AddComponent<Button>();
    auto* bar = make("bar")->AddComponent<Scrollbar>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = rect(content);
    scroll->horizontalScrollbar = bar;
    scroll->setEnabled(false);
    scroll->setEnabled(true);
    int clicks = 0;
    button->onClick.AddListener(nullptr, "count", [&] { ++clicks; });
    EventSystem& events = EventSystem::current();

    events.Drag(item, {300, 50}, {200, 50}, 4);  // content dragged left by 100: a quarter of 400
    EXPECT_FLOAT_EQ(bar->value(), 0.25f);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(scroll->dragging());

    events.Drag(item, {300, 50}, {305, 50});  // under the drag threshold: a click
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(bar->value(), 0.25f);

    scroll->setEnabled(false);
    events.Drag(item, {300, 50}, {200, 50});
    EXPECT_FLOAT_EQ(bar->value(), 0.25f) << "a disabled scroll view does not drag";
}

// The events are aimed at the label, which has no handler of its own, so a click has to climb to
// the button on its parent. Each case closes one layer at, or above, the label and must stop that
// click, and reopening the layer must let it through again.
TEST_F(ControlsTest, PointerEventsGoToTheNearestHandlerAndNotThroughClosedLayers) {
    GameObject* canvasObject = makeRect("canvas");
    auto* canvas = canvasObject->AddComponent<Canvas>();
    GameObject* buttonObject = makeRect("button", canvasObject->transform());
    auto* button = buttonObject->AddComponent<Button>();
    GameObject* label = makeRect("label", buttonObject->transform());
    auto* group = canvasObject->AddComponent<CanvasGroup>();
    int clicks = 0;
    button->onClick.AddListener(nullptr, "count", [&] { ++clicks; });
    EventSystem& events = EventSystem::current();
    struct Case {
        const char* what;
        std::function<void()> close, open;
    };
    const Case cases[] = {
        {"canvas disabled", [&] { canvas->setEnabled(false); }, [&] { canvas->setEnabled(true); }},
        {"group lets the pointer through", [&] { group->blocksRaycasts = false; },
         [&] { group->blocksRaycasts = true; }},
        {"label inactive", [&] { label->SetActive(false); }, [&] { label->SetActive(true); }},
    };
    for (const Case& c : cases) {
        clicks = 0;
        c.close();
        events.Click(label, {0, 0});
        EXPECT_EQ(clicks, 0) << c.what;
        c.open();
        events.Click(label, {0, 0});
        EXPECT_EQ(clicks, 1) << c.what << ": the label's click reaches the button above it";
    }
    // No frame has passed since the last click, so the button is already up while its press is
    // still reported for this frame.
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "the driver's press shows in this frame's input";
}

// Mouse and touch are given different x values, 10 and 70, so the result shows which one supplied
// the position. A touch wins the position when there is one, yet a held mouse still counts as held
// beside a resting touch.
TEST_F(ControlsTest, PrimaryPointerJoinsTheMouseAndThePrimaryTouch) {
    struct Case {
        const char* what;
        bool mouseDown, mouseHeld;
        std::vector<TouchPhase> touches;
        float x;
        bool press, held;
    };
    // The two sources differ on purpose. A mouse press is also held in the same frame, but a touch
    // that began is only a press, and a touch counts as held only while it moves.
    const Case cases[] = {
        {"nothing", false, false, {}, 0, false, false},
        {"mouse press", true, true, {}, 10, true, true},
        {"mouse held", false, true, {}, 10, false, true},
        {"touch began", false, false, {TouchPhase::Began}, 70, true, false},
        {"touch moved", false, false, {TouchPhase::Moved}, 70, false, true},
        {"touch stationary", false, false, {TouchPhase::Stationary}, 70, false, false},
        {"touch ended", false, false, {TouchPhase::Ended}, 70, false, false},
        {"touch cancelled", false, false, {TouchPhase::Canceled}, 70, false, false},
        {"mouse held, touch resting", false, true, {TouchPhase::Stationary}, 70, false, true},
        {"second touch ignored", false, false, {TouchPhase::Stationary, TouchPhase::Moved}, 70, false, false},
    };
    for (const Case& c : cases) {
        // The input state is shared by all cases, so every part that a case depends on is written
        // again before reading.
        InputState& in = input();
        in.mousePosition = {10, 20};
        in.mouseDown[0] = c.mouseDown;
        in.mouseHeld[0] = c.mouseHeld;
        in.touches.clear();
        for (TouchPhase phase : c.touches) in.touches.push_back(Touch{0, phase, {70, 5}, {}, 1});
        PrimaryPointer p = PrimaryPointer::Read();
        EXPECT_EQ(p.x, c.x) << c.what;
        EXPECT_EQ(p.press, c.press) << c.what;
        EXPECT_EQ(p.held, c.held) << c.what;
    }
    // The held flag is set although the mouse is absent, so the read must check for a mouse before
    // it looks at its buttons.
    input().mousePresent = false;
    input().mouseHeld[0] = true;
    input().touches.clear();
    EXPECT_FALSE(PrimaryPointer::Read().held) << "no mouse: its state is not read";
}

TEST_F(ControlsTest, CanvasGroupAlphaMultipliesUpToAGroupThatIgnoresItsParents) {
    GameObject* a = make("a");
    GameObject* b = make("b", a->transform());
    GameObject* c = make("c", b->transform());
    a->AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto* middle = b->AddComponent<CanvasGroup>();
    middle->alpha = 0.5f;
    // The object c has no group itself, so its alpha is the product of the two above it, 0.5 *
    // 0.5. Once the middle group ignores its parents, only its own 0.5 is left.
    EXPECT_EQ(CanvasGroup::EffectiveAlpha(c), 0.25f);
    middle->ignoreParentGroups = true;
    EXPECT_EQ(CanvasGroup::EffectiveAlpha(c), 0.5f);
}

}  // namespace
