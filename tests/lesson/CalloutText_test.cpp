/*
 * Projects world points through a camera and checks where the labels paired with them land after a
 * frame. The fixture wires the camera into the component; a test then fills feature with anchors
 * and cible with labels, matched by index, and steps. Labels begin at a parked position, so one
 * that is still there shows that its pair was not handled.
 */
#include "lesson/CalloutText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/engine_fixture.h"

using namespace platform;

namespace {

const Vector3 kParked(7, 7, 7);  // where a label sits until it is moved

class CalloutTextTest : public testing_support::EngineTest {
protected:
    CalloutTextTest() {
        // A camera at the origin looking down +z onto the default 1920 x 1080 screen.
        cam = make("Camera")->AddComponent<Camera>();
        callout = make("Callouts")->AddComponent<CalloutText>();
        callout->cam = cam;
    }
    RectTransform* label(const char* name) {
        auto* rect = static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, scene)->transform());
        rect->setPosition(kParked);
        return rect;
    }
    Transform* anchor(Vector3 at) {
        Transform* t = make("Anchor")->transform();
        t->setPosition(at);
        return t;
    }
    static void expectAt(const Transform* t, Vector3 p) {
        EXPECT_NEAR(t->position().x, p.x, 1e-3f);
        EXPECT_NEAR(t->position().y, p.y, 1e-3f);
        EXPECT_NEAR(t->position().z, p.z, 1e-3f);
    }

    Camera* cam = nullptr;
    CalloutText* callout = nullptr;
};

TEST_F(CalloutTextTest, LabelsFollowTheirAnchorsOnScreenEveryFrame) {
    // Half way to the right edge: x = tan(30°) · aspect · depth / 2.
    const float halfRight = std::tan(30.0f * 3.14159265f / 180.0f) * (1920.0f / 1080.0f) * 10.0f / 2.0f;
    Transform* centre = anchor({0, 0, 10});
    Transform* right = anchor({halfRight, 0, 10});
    Transform* behind = anchor({0, 0, -5});  // no depth test: still projected
    RectTransform* a = label("A");
    RectTransform* b = label("B");
    RectTransform* c = label("C");
    RectTransform* spare = label("Spare");
    callout->feature = {centre, right, behind};
    callout->cible = {a, b, c, spare};
    step();
    expectAt(a, {960, 540, 10});
    // At depth 10 the view reaches about 10.26 units to each side, so the offset of about 5.13 is
    // half of that: 960 + 480 = 1440.
    expectAt(b, {1440, 540, 10});
    // A point on the camera's axis stays at the screen centre whatever the sign of its depth, and
    // z carries that depth, here negative.
    expectAt(c, {960, 540, -5});
    expectAt(spare, kParked);

    centre->setPosition({halfRight, 0, 10});
    cam->transform()->setPosition({0, 0, -10});
    step();
    // At depth 20 the half width doubles, so the same offset covers a quarter of it: 960 + 240 =
    // 1200.
    expectAt(a, {1200, 540, 20});  // recomputed from the moved anchor and camera
}

TEST_F(CalloutTextTest, UnsetReferencesSkipTheirPairs) {
    Transform* centre = anchor({0, 0, 10});
    RectTransform* a = label("A");
    RectTransform* b = label("B");
    RectTransform* c = label("C");
    // Index 0 lacks its label's anchor, index 1 lacks the label, and index 2 is complete and must
    // still be placed.
    callout->feature = {nullptr, centre, centre};
    callout->cible = {a, nullptr, c};
    step();
    expectAt(a, kParked);
    expectAt(c, {960, 540, 10});

    callout->feature = {centre, centre, centre};
    callout->cible = {b};  // fewer labels than anchors: the rest are left out
    step();
    expectAt(b, {960, 540, 10});

    callout->cam = nullptr;
    callout->cible = {a};
    step();
    // This label was never moved, because its pair in the first step had no anchor; without a
    // camera it stays parked.
    expectAt(a, kParked);
}

TEST_F(CalloutTextTest, Registered) {
    const TypeInfo* type = TypeRegistry::instance().find("CalloutText");
    ASSERT_NE(type, nullptr);
    std::vector<std::string> names;
    for (const FieldInfo& f : type->fields) {
        names.push_back(f.name);
        EXPECT_TRUE(f.stored);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"cam", "cible", "feature"}));
}

}  // namespace
