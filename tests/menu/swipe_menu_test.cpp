/*
 * Checks a carousel that centres one item according to a scrollbar, and the animation that opens
 * and closes the centred item's card. While the pointer is held, each frame records the scrollbar
 * value; the slot whose window contains that value decides which item grows and has its button
 * enabled, and after release the scrollbar eases to that slot. Tests build a Carousel, set input
 * and scrollbar, run frames with step() and read private state through the type registry. The
 * animation tests count frames of an eighth of a second to hit the end of each tween.
 */
#include "menu/swipe_menu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "support/engine_fixture.h"

using namespace platform;

namespace {

// Names in the order OnDestroy ran. It is global because the probes have no link to the fixture,
// so SetUp clears it for each test.
std::vector<std::string> g_destroyed;

class DestroyProbe : public Behaviour {
public:
    void OnDestroy() override { g_destroyed.push_back(name()); }
};

// Plain pointers into the scene, owning nothing. `items` is the test's own list and does not
// follow the scene: after items are destroyed it must be refilled before it is used again.
struct Carousel {
    GameObject* root = nullptr;
    swipe_menu* menu = nullptr;
    CanvasGroup* group = nullptr;
    Scrollbar* bar = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<GameObject*> items;

    GameObject* item(std::size_t k) const { return items.at(k); }
    // The card is the first child of its item, so nothing may be parented to an item ahead of it.
    Image* card(std::size_t k) const { return items.at(k)->transform()->GetChild(0)->GetComponent<Image>(); }
    Button* button(std::size_t k) const { return items.at(k)->GetComponent<Button>(); }
    Vector3 scale(std::size_t k) const { return items.at(k)->transform()->localScale(); }
    std::vector<bool> buttons() const {
        std::vector<bool> out;
        for (std::size_t k = 0; k < items.size(); ++k) out.push_back(button(k)->interactable());
        return out;
    }
    // Reads through the registered field, which also reaches private members.
    Json field(const char* name) const { return menu->type().findField(name)->get(static_cast<const Object*>(menu)); }
    std::vector<float> slots() const { return field("pos").get<std::vector<float>>(); }
    float distance() const {
        Json d = field("distance");
        // JSON has no infinity, so the infinite spacing of a single item arrives as null and is
        // turned back here.
        return d.is_null() ? std::numeric_limits<float>::infinity() : d.get<float>();
    }
    /// The card `interactable` names, as an item index; -1 when unset or not a card of an item.
    int named() const {
        Json j = field("interactable");
        if (j.is_null()) return -1;
        // Either the image's id or its transform's id identifies the card, so the check does not
        // depend on which of the two the field refers to.
        for (std::size_t k = 0; k < items.size(); ++k)
            if (card(k)->GetInstanceID() == j["id"].get<int>() ||
                card(k)->transform()->GetInstanceID() == j["id"].get<int>())
                return static_cast<int>(k);
        return -1;
    }
};

class SwipeMenuTest : public testing_support::EngineTest {
protected:
    void SetUp() override { g_destroyed.clear(); }

    // Runs no frame, so a test can still change scales, colours or references before the menu's
    // first step.
    Carousel build(int count) {
        Carousel c;
        c.root = make("VerticalLayout");
        c.group = c.root->AddComponent<CanvasGroup>();
        for (int k = 0; k < count; ++k) c.items.push_back(addItem(c, cat("item ", k)));
        GameObject* barObject = make("Scrollbar");
        c.bar = barObject->AddComponent<Scrollbar>();
        c.scroll = make("Scroll View")->AddComponent<ScrollRect>();
        c.menu = c.root->AddComponent<swipe_menu>();
        // This field takes the scrollbar's object, whereas `scrollRect` takes the component.
        c.menu->scrollbar = barObject;
        c.menu->scrollRect = c.scroll;
        return c;
    }
    GameObject* addItem(Carousel& c, std::string name) {
        GameObject* item = make(std::move(name), c.root->transform());
        item->AddComponent<Button>();
        item->AddComponent<DestroyProbe>();
        make("card", item->transform())->AddComponent<Image>();
        return item;
    }
    /// One frame with the left button held and the scrollbar at `value`.
    void holdAt(Carousel& c, float value, float x = 0) {
        // The button stays down after the call, so successive calls form one continuous hold until
        // release(), which runs no frame itself.
        input().mouseHeld[0] = true;
        input().mousePosition = {x, 0};
        c.bar->setValue(value);
        step();
    }
    void release() { input().mouseHeld[0] = false; }
};

// Both helpers spell out the easing in 32-bit floats, because most results are compared exactly.
// For example, snap(0.4f, 0) gives 0.36 and toward(1, 0.8f) gives 0.98.
float snap(float v, float target) { return v + (target - v) * 0.1f; }
float toward(float s, float target) { return s + (target - s) * 0.1f; }

TEST_F(SwipeMenuTest, SlotsAreSpacedOneOverCountLessOneAndItemsBeingRemovedDoNotCount) {
    struct Case {
        int count;
        std::vector<float> slots;
        float distance;
    };
    // The spacing is 1 / (count - 1): five items give 0.25, one gives 1 / 0 = infinity and none
    // gives 1 / -1 = -1. The single slot must be exactly 0, although 0 times infinity would be
    // NaN.
    const Case cases[] = {
        {0, {}, -1},
        {1, {0}, std::numeric_limits<float>::infinity()},
        {2, {0, 1}, 1},
        {5, {0, 0.25f, 0.5f, 0.75f, 1}, 0.25f},
    };
    for (const Case& c : cases) {
        Carousel k = build(c.count);
        step();
        EXPECT_EQ(k.slots(), c.slots) << c.count;
        EXPECT_EQ(k.distance(), c.distance) << c.count;
        // Removed and stepped away, so that the next case runs with one carousel in the scene.
        Destroy(k.root);
        step();
    }
    Carousel k = build(3);
    step();
    Destroy(k.item(1));
    k.menu->rebuildSlots();
    // Two items left give 1 / (2 - 1) = 1; counting the doomed one would give 0.5.
    EXPECT_EQ(k.distance(), 1) << "the item being destroyed stopped counting at once";
}

TEST_F(SwipeMenuTest, FiveItemsHaveWindowsOfAnEighthOnEitherSideWithBothEndsExcluded) {
    Carousel c = build(5);
    struct Case {
        float at;
        int centred;  // -1: none
    };
    // The spacing is 0.25, so slot 0 ends and slot 1 begins at 0.125. That value belongs to
    // neither, while the nearest floats below and above it belong to slots 0 and 1. These bounds
    // are exact in binary, so rounding does not blur them.
    const Case cases[] = {
        {0.5f, 2},    {std::nextafter(0.125f, 0.0f), 0}, {0.125f, -1}, {std::nextafter(0.125f, 1.0f), 1},
        {0.875f, -1}, {std::nextafter(0.875f, 1.0f), 4},
    };
    for (const Case& k : cases) {
        // Enabled again for each case, so that "nothing centred" shows as five untouched buttons.
        for (std::size_t i = 0; i < 5; ++i) c.button(i)->setInteractable(true);
        holdAt(c, k.at);
        // Filled with true when no item is centred, otherwise with false except for the centred
        // one.
        std::vector<bool> expected(5, k.centred < 0);
        if (k.centred >= 0) expected[static_cast<std::size_t>(k.centred)] = true;
        EXPECT_EQ(c.buttons(), expected) << k.at;
    }
}

TEST_F(SwipeMenuTest, ReleasedTheScrollbarMovesATenthOfTheWayToTheChosenSlotPerFrame) {
    struct Case {
        float at, slot;
    };
    for (const Case& k : {Case{0.4f, 0}, Case{0.6f, 1}}) {
        Carousel c = build(2);
        holdAt(c, k.at);
        release();
        step();
        const float first = snap(k.at, k.slot);
        EXPECT_EQ(c.bar->value(), first);
        step();
        EXPECT_EQ(c.bar->value(), snap(first, k.slot));
        // The remaining gap shrinks by a factor of 0.9 per frame, but near 1 the steps become too
        // small for a float and the value halts about 3e-7 short, hence the tolerance.
        step(200);
        EXPECT_NEAR(c.bar->value(), k.slot, 1e-6f);
        if (k.slot == 0) {
            EXPECT_FLOAT_EQ(first, 0.36f);
            EXPECT_FLOAT_EQ(snap(first, k.slot), 0.324f);
        } else {
            EXPECT_FLOAT_EQ(first, 0.64f);
        }
        Destroy(c.root);
        step();
    }
}

TEST_F(SwipeMenuTest, TheSnapTargetIsTheSlotChosenAtTheLastHeldFrame) {
    Carousel c = build(2);
    holdAt(c, 0.4f);
    release();
    c.bar->setValue(0.7f);  // the scroll view still moving on its own, nearer slot 1 now
    step();
    // The easing starts from the current value, 0.7, but aims at slot 0, chosen from the recorded
    // 0.4: the result is 0.63.
    EXPECT_EQ(c.bar->value(), snap(0.7f, 0));
    EXPECT_EQ(c.buttons(), (std::vector<bool>{true, false}));
    EXPECT_EQ(c.field("scroll_pos").get<float>(), 0.4f);
}

TEST_F(SwipeMenuTest, AScrollPositionOnAWindowEndCentresNothingAndChangesNothing) {
    Carousel c = build(2);
    c.button(0)->setInteractable(false);
    c.item(0)->transform()->setLocalScale({0.9f, 0.9f, 0.9f});
    c.card(0)->color = Color::red();
    c.card(1)->color = Color::blue();
    // With two items the windows meet at 0.5, which lies in neither. The odd scale, colours and
    // button state set above would reveal a write by any of the six frames.
    holdAt(c, 0.5f);
    release();
    step(5);
    EXPECT_EQ(c.bar->value(), 0.5f);
    EXPECT_EQ(c.scale(0), (Vector3{0.9f, 0.9f, 0.9f}));
    EXPECT_EQ(c.scale(1), (Vector3{1, 1, 1}));
    EXPECT_EQ(c.card(0)->color, Color::red());
    EXPECT_EQ(c.card(1)->color, Color::blue());
    EXPECT_EQ(c.buttons(), (std::vector<bool>{false, true}));
    EXPECT_EQ(c.named(), -1);
}

TEST_F(SwipeMenuTest, ScalesMoveATenthOfTheWayPerFrameWithZScaleZeroAndCardsAreColoured) {
    Carousel c = build(2);
    c.item(0)->transform()->setLocalScale({0.8f, 0.8f, 0.8f});
    step();
    // Nothing has been held, so the scroll position is 0 and item 0 is centred. Item 1 goes from 1
    // to 0.98 and then 0.962, while item 0 goes from 0.8 to 0.82; z is set to 0 outright instead
    // of being eased.
    EXPECT_EQ(c.scale(1), (Vector3{toward(1, 0.8f), toward(1, 0.8f), 0}));
    EXPECT_FLOAT_EQ(c.scale(1).x, 0.98f);
    EXPECT_EQ(c.scale(0), (Vector3{toward(0.8f, 1), toward(0.8f, 1), 0}));
    step();
    EXPECT_EQ(c.scale(1).x, toward(toward(1, 0.8f), 0.8f));
    EXPECT_FLOAT_EQ(c.scale(1).y, 0.962f);
    EXPECT_EQ(c.card(0)->color, (Color{1, 1, 1, 1}));
    EXPECT_EQ(c.card(1)->color, (Color{1, 1, 1, 0.5f}));
    EXPECT_EQ(c.named(), 0);
    // Takes effect in the next frame, because the cards are coloured again on every centring.
    c.menu->color = Color::green();
    step();
    EXPECT_EQ(c.card(1)->color, Color::green()) << "content may choose the colour of the other cards";
}

TEST_F(SwipeMenuTest, OnlyTheCentredItemsButtonIsInteractableAndLaterItemsKeepTheirsUntilTheNextCentring) {
    Carousel c = build(5);
    holdAt(c, 0.5f);
    EXPECT_EQ(c.buttons(), (std::vector<bool>{false, false, true, false, false}));
    EXPECT_EQ(c.named(), 2);
    holdAt(c, 0.375f);  // the shared end of the windows of slots 1 and 2
    c.items.push_back(addItem(c, "late"));
    c.button(5)->setInteractable(true);
    // The button is still held at 0.375, so nothing is centred and the late item keeps its enabled
    // button.
    step(2);
    EXPECT_EQ(c.buttons(), (std::vector<bool>{false, false, true, false, false, true}));
    EXPECT_EQ(c.named(), 2) << "the most recently centred card stays named";
    holdAt(c, 0.75f);
    // The new centring disables the late item too: it covers the items present now, not just those
    // that have a slot.
    EXPECT_EQ(c.buttons(), (std::vector<bool>{false, false, false, true, false, false}));
}

TEST_F(SwipeMenuTest, WhereNeighbouringWindowsOverlapBothSlotsRunAndTheLaterOneIsCentred) {
    Carousel c = build(8);  // in 32-bit floats the window of slot 6 reaches past the start of slot 7's
    const float d = 1.0f / 7.0f, half = d * 0.5f;
    // In exact arithmetic both windows would end at 13/14. Rounding leaves a gap of shared floats,
    // and this is the first one inside slot 7's window; the assertion below confirms that it is
    // also inside slot 6's.
    const float s = std::nextafter(d * 7.0f - half, 1.0f);
    ASSERT_LT(s, d * 6.0f + half);
    holdAt(c, s);
    // Slots are handled in ascending order within one frame: item 6 stays at 1 and then drops to
    // 0.98, while item 7 drops to 0.98 and then rises to 0.982.
    EXPECT_EQ(c.scale(6).x, toward(toward(1, 1), 0.8f)) << "grown as slot 6's item, then shrunk for slot 7";
    EXPECT_EQ(c.scale(7).x, toward(toward(1, 0.8f), 1)) << "shrunk for slot 6, then grown";
    EXPECT_EQ(c.named(), 7);
    EXPECT_EQ(c.buttons(), (std::vector<bool>{false, false, false, false, false, false, false, true}));
    EXPECT_EQ(c.card(6)->color, (Color{1, 1, 1, 0.5f}));
    EXPECT_EQ(c.card(7)->color, (Color{1, 1, 1, 1}));
    release();
    step();
    // Both slots pull on the scrollbar as well, slot 6 first and slot 7 from the result.
    EXPECT_EQ(c.bar->value(), snap(snap(s, d * 6.0f), d * 7.0f));
}

// Adds pointer input and a counter of OnChange to a carousel of two items. The carousel is built
// by the member initialiser, after the base fixture is constructed but before SetUp runs.
class SwipeMenuPointerTest : public SwipeMenuTest {
protected:
    Carousel c = build(2);
    int changes = 0;
    void SetUp() override {
        SwipeMenuTest::SetUp();
        c.menu->OnChange.AddListener(nullptr, "count", [this] { ++changes; });
        step();  // a frame without the pointer held arms OnChange
    }
    void press(float x) {
        input().mousePosition = {x, 0};
        input().pressMouse(0);
        step();
    }
    void dragTo(float x, float value) {
        input().mousePosition = {x, 0};
        c.bar->setValue(value);
        step();
    }
    void touch(TouchPhase phase, float x, float value) {
        // Replaces the whole list, so there is one finger with the same id from call to call, and
        // a drag continues across calls.
        input().touches = {Touch{0, phase, {x, 0}, {}, 1}};
        c.bar->setValue(value);
        step();
    }
};

TEST_F(SwipeMenuPointerTest, AClickWithoutMovementRaisesNoOnChange) {
    c.bar->setValue(0.3f);  // the scroll position differs from the recorded one
    press(100);
    input().releaseMouse(0);
    step();
    EXPECT_EQ(changes, 0);
}

TEST_F(SwipeMenuPointerTest, ADragRaisesOnChangeOnceUntilAFrameWithoutThePointerHeld) {
    press(100);
    // The scrollbar changed but the pointer moved only half a pixel, so this does not count as a
    // drag.
    dragTo(100.5f, 0.1f);  // moved under a pixel
    EXPECT_EQ(changes, 0);
    dragTo(100.5f, 0.1f);  // the value has not changed since the last held frame
    EXPECT_EQ(changes, 0);
    // Now both conditions hold: the pointer has moved well over a pixel and the value differs from
    // the last held frame.
    dragTo(150, 0.2f);
    EXPECT_EQ(changes, 1);
    dragTo(200, 0.3f);
    EXPECT_EQ(changes, 1);
    press(100);  // pressed again without a release frame: not armed
    dragTo(160, 0.1f);
    EXPECT_EQ(changes, 1);
    input().releaseMouse(0);
    // A frame without the pointer held is what arms the event for the next drag.
    step();
    press(100);
    dragTo(160, 0.3f);
    EXPECT_EQ(changes, 2);
}

TEST_F(SwipeMenuPointerTest, ARestingFingerCountsAsReleased) {
    // Leaves touch as the only pointer.
    input().mousePresent = false;
    touch(TouchPhase::Began, 100, 0);
    touch(TouchPhase::Moved, 150, 0.4f);
    EXPECT_EQ(changes, 1);
    touch(TouchPhase::Stationary, 150, 0.4f);
    EXPECT_EQ(c.bar->value(), snap(0.4f, 0)) << "it snaps while the finger rests";
    touch(TouchPhase::Moved, 160, 0.45f);
    EXPECT_EQ(changes, 2) << "and OnChange was armed again";
}

// Runs the card animation on a carousel of three with item 0 centred. An eighth of a second is
// exact in binary, so frame times add up without error: 8 frames make 1 s and 16 make 2 s.
class SwipeMenuAnimationTest : public SwipeMenuTest {
protected:
    Carousel c = build(3);
    std::vector<std::string> events;
    float y0 = 0;
    void SetUp() override {
        SwipeMenuTest::SetUp();
        frameTime = 0.125f;  // 2 s and 1 s end exactly on frames
        // A height other than 0 shows that the animation moves the card relative to where it was.
        c.card(0)->transform()->setPosition({0, 5, 0});
        c.menu->BookOpening.AddListener(nullptr, "opening", [this] { events.push_back("BookOpening"); });
        step();  // item 0 is centred
        y0 = cardY();
    }
    float cardY() { return c.card(0)->transform()->position().y; }
    GameObject* cardObject() { return c.card(0)->gameObject(); }
};

TEST_F(SwipeMenuAnimationTest, ClickBookRisesThenZoomsAndFadesThenRaisesBookOpenedWithNothingRunning) {
    GameObject* other = make("other");
    // Runs inside the event, so it sees the state at that moment: the card is already hidden and
    // the tween count is 0, with the unrelated "pulse" cancelled too.
    c.menu->BookOpened.AddListener(nullptr, "opened", [&] {
        events.push_back("BookOpened");
        EXPECT_FALSE(cardObject()->activeSelf());
        EXPECT_EQ(Tween::Count(), 0);
        Tween::MoveLocalX(other, 1, 0.25f);  // tweens started here run normally
    });
    Tween::MoveLocalX(make("pulse"), 1, 100);  // someone else's tween, cancelled at the end
    c.menu->ClickBook();
    EXPECT_FALSE(c.scroll->enabled());
    EXPECT_FALSE(c.group->interactable);
    EXPECT_EQ(c.field("reset").get<bool>(), false);

    // One frame short of the 2 s rise, so BookOpening must not have been raised yet.
    step(15);
    EXPECT_TRUE(events.empty());
    EXPECT_GT(cardY(), y0) << "rising, with the elastic overshoot";
    step();  // 2 s
    EXPECT_EQ(events, (std::vector<std::string>{"BookOpening"}));
    EXPECT_EQ(cardY(), y0 + 30);
    // Only the opening card keeps its image; the neighbours are hidden before the zoom.
    EXPECT_TRUE(c.card(0)->enabled());
    EXPECT_FALSE(c.card(1)->enabled());
    EXPECT_FALSE(c.card(2)->enabled());

    step(7);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_GT(c.card(0)->color.a, 0);
    step();  // 3 s
    EXPECT_EQ(events, (std::vector<std::string>{"BookOpening", "BookOpened"}));
    EXPECT_FALSE(cardObject()->activeSelf());
    EXPECT_EQ(cardObject()->transform()->localScale(), (Vector3{5, 5, 0}));
    EXPECT_EQ(c.card(0)->color.a, 0);
    // The remaining tween is the one started inside BookOpened, so the cancelling must come before
    // the event. It lasts 0.25 s, the two frames stepped next.
    EXPECT_EQ(Tween::Count(), 1);
    step(2);
    EXPECT_EQ(other->transform()->localPosition().x, 1);
}

TEST_F(SwipeMenuAnimationTest, ResetUIAfterClickBookShowsTheCardAtOnceAndMovesItDownASecondLater) {
    c.menu->ClickBook();
    // 16 frames of rise and 8 of zoom and fade: the opening is complete.
    step(24);
    ASSERT_FALSE(cardObject()->activeSelf());
    c.menu->resetUI();
    EXPECT_TRUE(cardObject()->activeSelf());
    EXPECT_TRUE(c.scroll->enabled());
    EXPECT_TRUE(c.group->interactable);
    EXPECT_FALSE(c.card(1)->enabled());
    step(8);  // 1 s: the fade completes
    EXPECT_EQ(cardObject()->transform()->localScale(), (Vector3{1, 1, 0}));
    EXPECT_TRUE(c.card(1)->enabled());
    EXPECT_TRUE(c.card(2)->enabled());
    // The move down waits for the first second to pass, so the card is still at its raised height.
    EXPECT_EQ(cardY(), y0 + 30);
    step(4);
    EXPECT_LT(cardY(), y0 + 30) << "moving down";
    step(4);
    EXPECT_EQ(cardY(), y0);
    EXPECT_EQ(Tween::Count(), 0);
}

TEST_F(SwipeMenuAnimationTest, ResetUIWithoutClickBookLeavesTheCardThirtyUnitsBelow) {
    c.menu->resetUI();
    step(16);
    // The card is lowered by 30 from wherever it stands, not returned to a remembered height.
    // After an opening that cancels the rise; here it leaves the card 30 below.
    EXPECT_EQ(cardY(), y0 - 30);
    EXPECT_TRUE(cardObject()->activeSelf());
    EXPECT_EQ(c.card(0)->color, (Color{1, 1, 1, 1})) << "the per-frame step colours it again after the fade";
}

TEST_F(SwipeMenuAnimationTest, ResetUIStopsAnOpeningHalfWay) {
    c.menu->ClickBook();
    // One second, half of the rise. The 24 frames after the reset are more than the rest of the
    // opening would have taken, so a surviving tween would have raised an event.
    step(8);
    c.menu->resetUI();
    step(24);
    EXPECT_TRUE(events.empty()) << "the rise was cancelled: nothing zooms";
    EXPECT_TRUE(c.scroll->enabled());
}

TEST_F(SwipeMenuTest, ResetPageScrollDestroysTheItemsLastFirstAndEmptiesTheSlots) {
    Carousel c = build(3);
    holdAt(c, 0.5f);
    release();
    c.menu->resetPageScroll();
    // Slots and scroll position are cleared at once, whereas the items go at the end of the frame,
    // which is why their removal is checked after a step.
    EXPECT_TRUE(c.slots().empty());
    EXPECT_EQ(c.bar->value(), 0);
    EXPECT_EQ(c.field("scroll_pos").get<float>(), 0);
    step();
    EXPECT_EQ(g_destroyed, (std::vector<std::string>{"item 2", "item 1", "item 0"}));
    EXPECT_EQ(c.root->transform()->childCount(), 0);

    // The old pointers are gone with their objects, so the list is replaced. Adding an item
    // creates no slot: the menu ignores it until rebuildSlots runs.
    c.items = {addItem(c, "new")};
    c.button(0)->setInteractable(false);
    step(3);
    EXPECT_EQ(c.scale(0), (Vector3{1, 1, 1})) << "no slot: nothing is scaled";
    EXPECT_FALSE(c.button(0)->interactable());
    c.menu->rebuildSlots();
    step();
    EXPECT_TRUE(c.button(0)->interactable());
    EXPECT_EQ(c.scale(0).z, 0);
}

TEST_F(SwipeMenuTest, ASingleItemIsAlwaysCentredAndOpensLikeAnyOther) {
    frameTime = 0.125f;
    Carousel c = build(1);
    c.button(0)->setInteractable(false);
    // With infinite spacing the only window has no ends, so 0.6 still centres slot 0; after
    // release the value eases to 0.54.
    holdAt(c, 0.6f);
    EXPECT_TRUE(c.button(0)->interactable());
    EXPECT_EQ(c.named(), 0);
    release();
    step();
    EXPECT_EQ(c.bar->value(), snap(0.6f, 0));
    int opened = 0;
    c.menu->BookOpened.AddListener(nullptr, "opened", [&] { ++opened; });
    c.menu->ClickBook();
    step(24);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(c.card(0)->gameObject()->activeSelf());
}

TEST_F(SwipeMenuTest, WithoutAKnownCardClickBookDoesNothingAndResetUIAnimatesNoCard) {
    Carousel c = build(2);
    int opened = 0;
    c.menu->BookOpened.AddListener(nullptr, "opened", [&] { ++opened; });
    // No card is known yet, so the call must return before it disables the scroll view and the
    // group, or nothing would switch them on again.
    c.menu->ClickBook();  // before any frame: no item has been centred
    EXPECT_EQ(Tween::Count(), 0);
    EXPECT_TRUE(c.scroll->enabled());
    EXPECT_TRUE(c.group->interactable);
    // Switched off by hand, to show that resetUI restores both even without a card to animate.
    c.scroll->setEnabled(false);
    c.group->interactable = false;
    c.menu->resetUI();
    EXPECT_EQ(Tween::Count(), 0);
    EXPECT_TRUE(c.scroll->enabled());
    EXPECT_TRUE(c.group->interactable);
    EXPECT_EQ(opened, 0);
}

TEST_F(SwipeMenuTest, WithoutAScrollbarTheStepDoesNothing) {
    Carousel c = build(2);
    c.menu->scrollbar = nullptr;
    step(3);
    // A centring at position 0 would have shrunk item 1, so the unchanged scale shows that the
    // step ended early.
    EXPECT_EQ(c.scale(1), (Vector3{1, 1, 1}));
    EXPECT_EQ(c.named(), -1);
}

TEST_F(SwipeMenuTest, FieldsAreRegisteredInOrderWithTheContentOnesStored) {
    Carousel c = build(0);
    // One pass fills both lists, so each is compared in registration order. Working state such as
    // `scroll_pos`, `pos` and `interactable` is registered, so tests can read it, but is not
    // stored with content.
    std::vector<std::string> all, stored;
    for (const FieldInfo& f : c.menu->type().fields) {
        all.push_back(f.name);
        if (f.stored) stored.push_back(f.name);
    }
    EXPECT_EQ(all, (std::vector<std::string>{"scrollbar", "scrollRect", "OnChange", "BookOpening", "BookOpened",
                                             "scroll_pos", "swipe_mouse", "pos", "distance", "color", "fullcolor",
                                             "reset", "interactable"}));
    EXPECT_EQ(stored,
              (std::vector<std::string>{"scrollbar", "scrollRect", "OnChange", "BookOpening", "BookOpened", "color"}));
    EXPECT_EQ(c.menu->color, (Color{1, 1, 1, 0.5f}));
    // Listeners set in content call operations by name, so a missing registration would break them
    // without a compile error.
    for (const char* op : {"rebuildSlots", "resetPageScroll", "resetUI", "ClickBook"})
        EXPECT_NE(c.menu->type().findOperation(op), nullptr) << op;
}

}  // namespace
