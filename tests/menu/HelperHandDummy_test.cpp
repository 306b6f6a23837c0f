/*
 * Checks the hint hand of HelperHandDummy, which swings back and forth along its local x, y or
 * both by tweens. The motion starts at once in LandscapeLeft and after a wait of three seconds in
 * the other orientations. makeHand builds the hand inactive, stores its fields by name and only
 * then activates it; the tests then step frames of 0.1 s and compare the local position and the
 * number of tweens. Disable removes the hand, whether it is waiting or moving.
 */
#include "menu/HelperHandDummy.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/tween/tween.h"
#include "support/content_fields.h"
#include "support/engine_fixture.h"

using namespace platform;
using testing_support::setStored;

namespace {

/// Records an object's local position after all per-frame work of each frame.
class PositionProbe : public Behaviour {
public:
    Ref<GameObject> watched;
    std::vector<Vector3> seen;
    void LateUpdate() override {
        // Once the watched object is destroyed the reference tests false and recording stops, so
        // the number of entries tells in how many frames the object still existed.
        if (watched) seen.push_back(watched->transform()->localPosition());
    }
};

class HelperHandDummyTest : public testing_support::EngineTest {
protected:
    // The z of 7 is not zero, so that a motion which resets z would be noticed.
    static constexpr Vector3 kStart{100, 200, 7};
    Ref<GameObject> hand;
    Ref<HelperHandDummy> dummy;

    void SetUp() override { frameTime = 0.1f; }

    /// The hand under a scaled, shifted parent (so that local and world motion differ), set up as content would.
    void makeHand(float offset, bool x, bool y, ScreenOrientation orientation = ScreenOrientation::LandscapeLeft) {
        input().orientation = orientation;
        GameObject* parent = make("HintCanvas");
        parent->transform()->setPosition({1000, -50, 0});
        // With a parent scale of 2 a local offset of 30 is 60 in the world, so a tween of the
        // world position would miss the expected values.
        parent->transform()->setLocalScale({2, 2, 2});
        hand = make("HelperHand", parent->transform());
        hand->transform()->setLocalPosition(kStart);
        // Kept inactive while the fields are stored, because the component must not start with its
        // defaults of offset 0 and both flags false.
        hand->SetActive(false);
        dummy = hand->AddComponent<HelperHandDummy>();
        setStored(dummy.get(), "offset", offset);
        setStored(dummy.get(), "X", x);
        setStored(dummy.get(), "Y", y);
        hand->SetActive(true);
    }
    Vector3 local() const { return hand->transform()->localPosition(); }
};

TEST_F(HelperHandDummyTest, FieldsAreStoredContentAtZeroValues) {
    const TypeInfo* type = TypeRegistry::instance().find("HelperHandDummy");
    ASSERT_NE(type, nullptr);
    ASSERT_EQ(type->fields.size(), 3u);
    const char* names[] = {"offset", "X", "Y"};
    // The order of registration is checked too: field i must carry name i.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(type->fields[i].name, names[i]);
        EXPECT_TRUE(type->fields[i].stored);
    }
    GameObject* go = make("Hand");
    auto* fresh = go->AddComponent<HelperHandDummy>();
    EXPECT_EQ(type->findField("offset")->get(fresh), Json(0.0f));
    EXPECT_EQ(type->findField("X")->get(fresh), Json(false));
    EXPECT_EQ(type->findField("Y")->get(fresh), Json(false));
    EXPECT_NE(type->findOperation("Disable"), nullptr);
    EXPECT_NE(type->findRoutine("WaitForScreenRotation"), nullptr);
}

TEST_F(HelperHandDummyTest, InLandscapeLeftTheLocalXPingPongsWithCubicEaseAtOnce) {
    makeHand(30, true, false);
    // Frame k has advanced the tween by k * 0.1 s: out for 0.5 s, back for 0.5 s, without end.
    for (int k = 1; k <= 25; ++k) {
        step();
        // A full swing takes ten frames, hence k % 10. Frame 7 gives t = 0.7 / 0.5 = 1.4, which is
        // on the way back, so leg = 2 - 1.4 = 0.6; frame 5 is the far end and frame 10 the start
        // again.
        float t = static_cast<float>(k % 10) * 0.1f / HelperHandDummy::kLegSeconds;
        float leg = t <= 1 ? t : 2 - t;
        EXPECT_NEAR(local().x, kStart.x + 30 * EaseValue(Ease::InOutCubic, leg), 1e-3f) << "frame " << k;
        EXPECT_FLOAT_EQ(local().y, kStart.y);
        EXPECT_FLOAT_EQ(local().z, kStart.z);
    }
    EXPECT_TRUE(log().empty());
}

TEST_F(HelperHandDummyTest, AnyOtherOrientationWaitsThreeSecondsOnceWhateverTheDeviceDoesMeanwhile) {
    for (ScreenOrientation o : {ScreenOrientation::Portrait, ScreenOrientation::PortraitUpsideDown,
                                ScreenOrientation::LandscapeRight, ScreenOrientation::Unknown}) {
        SCOPED_TRACE(static_cast<int>(o));
        Tween::CancelAll();
        makeHand(30, true, false, o);
        step();
        input().orientation = ScreenOrientation::LandscapeLeft;  // turned during the wait: no early start
        // Together with the first frame 2.9 s have passed, just short of the wait; the 0.3 s
        // further down carry it past three seconds.
        stepSeconds(2.8);
        EXPECT_FALSE(Tween::IsTweening(hand.get()));
        EXPECT_EQ(local(), kStart);
        stepSeconds(0.3);
        EXPECT_TRUE(Tween::IsTweening(hand.get()));
        input().orientation = o;  // later turns do not stop it
        step(3);
        EXPECT_TRUE(Tween::IsTweening(hand.get()));
        EXPECT_GT(local().x, kStart.x);
        // Destroying the parent takes the hand along, so the next orientation begins without a
        // leftover hand.
        Destroy(hand->transform()->parent()->gameObject());
        step();
    }
}

TEST_F(HelperHandDummyTest, FlagsAndOffsetsChooseTheMotion) {
    struct Case {
        float offset;
        bool x, y;
        int tweens;
        Vector3 afterOneLeg;  // local position after 0.5 s
    };
    const Case cases[] = {
        {30, true, true, 2, {130, 230, 7}},    // diagonal
        {-20, true, false, 1, {80, 200, 7}},   // first toward negative x
        {-20, false, true, 1, {100, 180, 7}},  // first toward negative y
        {0, true, true, 2, kStart},            // runs, stays in place
        {30, false, false, 0, kStart},         // still
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset << " " << c.x << c.y);
        makeHand(c.offset, c.x, c.y);
        step();
        EXPECT_EQ(Tween::Count(), c.tweens);
        if (c.offset < 0) {
            EXPECT_TRUE(local().x < kStart.x || local().y < kStart.y);
        }
        // Four frames after the first make 0.5 s, exactly one leg, where the easing has reached
        // the full offset.
        step(4);
        EXPECT_NEAR(local().x, c.afterOneLeg.x, 1e-3f);
        EXPECT_NEAR(local().y, c.afterOneLeg.y, 1e-3f);
        EXPECT_FLOAT_EQ(local().z, c.afterOneLeg.z);
        // Tween::Count covers all objects, so tweens left from this case would spoil the count of
        // the next.
        Tween::CancelAll();
        Destroy(hand->transform()->parent()->gameObject());
        step();
    }
}

TEST_F(HelperHandDummyTest, DisableDuringTheWaitRemovesItBeforeAnyMotion) {
    makeHand(30, true, true, ScreenOrientation::Portrait);
    stepSeconds(1);
    dummy->Disable();
    EXPECT_TRUE(hand) << "destroyed at the end of the frame";
    step();
    EXPECT_FALSE(hand);
    // By now 4.1 s have passed since the start, more than the whole wait, so a wait that outlived
    // the hand would have started its tweens.
    stepSeconds(3);
    EXPECT_EQ(Tween::Count(), 0);
    EXPECT_TRUE(log().empty());
}

TEST_F(HelperHandDummyTest, DisableWhileMovingPausesTheTweensRatherThanCancellingThemAndRemovesTheHand) {
    makeHand(30, true, true);
    auto* probe = make("Probe")->AddComponent<PositionProbe>();
    probe->watched = hand;
    step(2);
    Vector3 before = local();
    ASSERT_NE(before, kStart);
    ASSERT_TRUE(callByName(dummy.get(), "Disable"));  // as a content binding calls it
    EXPECT_EQ(Tween::Count(), 2) << "paused, not cancelled";
    step();
    // Two moving frames and the one after Disable: the probe runs in LateUpdate, before the hand
    // is destroyed at the end of that frame.
    ASSERT_EQ(probe->seen.size(), 3u);
    EXPECT_EQ(probe->seen.back(), before) << "held still in its last frame";
    EXPECT_FALSE(hand);
    step();
    EXPECT_EQ(Tween::Count(), 0) << "tweens of a removed object end quietly";
}

TEST_F(HelperHandDummyTest, CancellingEveryTweenLeavesTheHandWhereItStandsForGood) {
    makeHand(30, true, false);
    step(3);
    Tween::CancelAll();  // as the carousel does when a card opens or closes
    Vector3 stood = local();
    // Longer than the initial wait as well, so neither the tween nor a new start brings the motion
    // back.
    stepSeconds(5);
    EXPECT_EQ(local(), stood);
    EXPECT_FALSE(Tween::IsTweening(hand.get()));
}

}  // namespace
