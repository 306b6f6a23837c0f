/*
 * Drives an image with ClickableImage through simulated pointer events on a 1920 x 1080 canvas and
 * checks where it stands after each drag step. The setup builds the canvas and the image;
 * beginDrag presses at the image's current centre and returns the point the pointer has reached,
 * from which the tests count their later moves. Results are read from the world position, the
 * remembered pointer position and the log.
 */
#include "menu/ClickableImage.h"

#include <gtest/gtest.h>

#include "platform/ui/canvas.h"
#include "platform/ui/pointer_events.h"
#include "support/engine_fixture.h"

using namespace platform;

namespace {

class ClickableImageTest : public testing_support::EngineTest {
protected:
    Ref<GameObject> canvas;
    Ref<GameObject> image;

    /// A 100 x 100 image centred at `at` on a screen-overlay canvas of a 1920 x 1080 screen.
    void SetUp() override {
        // The screen size sets the limits of the corner cases: 100 px centred at (960, 540) span
        // 910..1010 across, so the image can go 910 px left but only 909 px right.
        input().screenWidth = 1920;
        input().screenHeight = 1080;
        canvas = GameObject::CreateWith<RectTransform>("Canvas", scene);
        canvas->AddComponent<Canvas>();
        image = makeImage({960, 540, 0});
    }
    GameObject* makeImage(Vector3 at, Vector2 size = {100, 100}) {
        GameObject* go = GameObject::CreateWith<RectTransform>("Image", scene);
        go->transform()->SetParent(canvas->transform(), false);
        static_cast<RectTransform*>(go->transform())->sizeDelta = size;
        go->transform()->setPosition(at);
        go->AddComponent<ClickableImage>();
        return go;
    }
    Vector3 at() const { return image->transform()->position(); }
    Json lastMouse() const {
        // Found by its name string through the registered fields, so a renamed field fails here at
        // run time and not when compiling.
        return image->GetComponent<ClickableImage>()
            ->type()
            .findField("lastMousePosition")
            ->get(static_cast<const Object*>(image->GetComponent<ClickableImage>()));
    }
    /// Presses on the image at its centre and moves 20 px right: the drag begins there (its first step is 0).
    Vector2 beginDrag() {
        Vector3 c = at();
        EventSystem::current().Press(image.get(), {c.x, c.y});
        // These 20 px never reach the image: the drag starts with this event, and its pointer
        // position becomes the base of the next step.
        EventSystem::current().MoveTo({c.x + 20, c.y});
        return {c.x + 20, c.y};
    }
};

TEST_F(ClickableImageTest, TheImageFollowsThePointerFromDragEventToDragEvent) {
    EventSystem& pointer = EventSystem::current();
    Vector2 p = beginDrag();
    EXPECT_EQ(logTexts(LogLevel::Info), std::vector<std::string>{"Begin Drag"});
    EXPECT_EQ(lastMouse(), Json::array({p.x, p.y}));
    EXPECT_EQ(at(), Vector3(960, 540, 0));
    pointer.MoveTo({p.x + 80, p.y + 50});
    EXPECT_EQ(at(), Vector3(1040, 590, 0));
    // Each step counts from the previous event, not from the press: (-10, +10) after (80, 50)
    // takes the image from (1040, 590) to (1030, 600).
    pointer.MoveTo({p.x + 70, p.y + 60});
    EXPECT_EQ(at(), Vector3(1030, 600, 0));
    EXPECT_EQ(lastMouse(), Json::array({p.x + 70, p.y + 60}));
    pointer.Release();
    step();
    EXPECT_EQ(at(), Vector3(1030, 600, 0)) << "the end of a drag changes nothing";
    EXPECT_EQ(logTexts(), std::vector<std::string>{"Begin Drag"});
}

TEST_F(ClickableImageTest, ACornerOnZeroIsOnTheScreenAndOneOnTheWidthOrHeightIsNot) {
    struct Case {
        Vector2 move;
        bool stands;
    };
    const Case cases[] = {
        {{909, 0}, true},    // right edge at 1919
        {{910, 0}, false},   // right edge at 1920 = width
        {{-910, 0}, true},   // left edge at 0
        {{-911, 0}, false},  // left edge at -1
        {{0, 489}, true},    // top edge at 1079
        {{0, 490}, false},   // top edge at 1080 = height
        {{0, -490}, true},   // bottom edge at 0
        {{0, -491}, false},  // bottom edge at -1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.move.x << ", " << c.move.y);
        // An accepted step of the case before has moved the image, and beginDrag presses wherever
        // it stands, so the centre is restored first.
        image->transform()->setPosition({960, 540, 0});
        Vector2 p = beginDrag();
        Vector2 to{p.x + c.move.x, p.y + c.move.y};
        EventSystem::current().MoveTo(to);
        Vector3 expected = c.stands ? Vector3(960 + c.move.x, 540 + c.move.y, 0) : Vector3(960, 540, 0);
        EXPECT_EQ(at(), expected);
        EXPECT_EQ(lastMouse(), Json::array({to.x, to.y})) << "taken whether or not the step stood";
        EventSystem::current().Release();
    }
    EXPECT_EQ(logTexts(LogLevel::Warning), std::vector<std::string>{});
}

TEST_F(ClickableImageTest, AfterARefusedStepTheImageTrailsThePointerByTheRefusedDistance) {
    Vector2 p = beginDrag();
    EventSystem::current().MoveTo({p.x + 1000, p.y});  // refused
    EXPECT_EQ(at(), Vector3(960, 540, 0));
    // The refused event was still remembered, so this step is 900 - 1000 = -100 and leads to 860.
    // The next one adds 50, which leaves the image 50 px left of its start while the pointer is
    // 950 px right of its own.
    EventSystem::current().MoveTo({p.x + 900, p.y});
    EXPECT_EQ(at(), Vector3(860, 540, 0));
    EventSystem::current().MoveTo({p.x + 950, p.y});
    EXPECT_EQ(at(), Vector3(910, 540, 0));
}

TEST_F(ClickableImageTest, AnImageLargerThanTheScreenNeverMoves) {
    Destroy(image.get());
    image = makeImage({960, 540, 0}, {2000, 100});
    Vector2 p = beginDrag();
    // A width of 2000 around 960 spans -40..1960, outside on both sides. A step is taken or
    // refused as a whole, so even the purely vertical one, which would fit in height, is refused.
    for (Vector2 d : {Vector2{-5, 0}, Vector2{5, 0}, Vector2{0, 30}, Vector2{-300, -200}}) {
        EventSystem::current().MoveTo({p.x + d.x, p.y + d.y});
        EXPECT_EQ(at(), Vector3(960, 540, 0));
    }
}

TEST_F(ClickableImageTest, EachStepAddsTheObjectsOwnWorldZToTheOldZ) {
    image->transform()->setPosition({960, 540, 5});
    Vector2 p = beginDrag();
    // The z doubles with each step, 5 to 10 to 20; the other tests stay at z 0, where this does
    // not show.
    EXPECT_EQ(at(), Vector3(960, 540, 10)) << "the first step, of no movement, is a step too";
    EventSystem::current().MoveTo({p.x + 10, p.y});
    EXPECT_EQ(at(), Vector3(970, 540, 20));
}

TEST_F(ClickableImageTest, AClickLogsClickedOnly) {
    EventSystem::current().Click(image.get(), {960, 540});
    EXPECT_EQ(logTexts(LogLevel::Info), std::vector<std::string>{"clicked"});
    EXPECT_EQ(log().size(), 1u);
    EXPECT_EQ(at(), Vector3(960, 540, 0));
}

TEST_F(ClickableImageTest, WithoutARectangleTransformADragMovesNothing) {
    GameObject* plain = make("Plain");
    plain->transform()->setPosition({300, 300, 0});
    plain->AddComponent<ClickableImage>();
    EventSystem::current().Drag(plain, {300, 300}, {400, 350}, 3);
    EXPECT_EQ(plain->transform()->position(), Vector3(300, 300, 0));
    // The logged line shows that the drag did reach the component and that only the movement was
    // left out.
    EXPECT_EQ(logTexts(), std::vector<std::string>{"Begin Drag"});
}

TEST_F(ClickableImageTest, TheLastPointerPositionIsRunTimeState) {
    const FieldInfo* f = TypeRegistry::instance().find("ClickableImage")->findField("lastMousePosition");
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->stored);
    EXPECT_EQ(lastMouse(), Json::array({0, 0}));
}

}  // namespace
