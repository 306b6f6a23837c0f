/*
 * Checks the easing curves and the tween library by running real engine frames and reading back
 * what the tweens wrote. EaseValue is tested as a plain function. The other tests start tweens on
 * fixture objects, call step() to advance frames by frameTime, and then compare positions, alphas,
 * counts and completion calls. Tween state is reached through the static Tween calls and belongs
 * to the running engine, so a tween left over from one case would still be counted in the next.
 * Exact comparisons depend on the frame time chosen in SetUp.
 */
#include "platform/tween/tween.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "support/engine_fixture.h"

using namespace platform;

namespace {

class TweenTest : public testing_support::EngineTest {
protected:
    void SetUp() override { frameTime = 0.25f; }  // exact in binary: legs end on frame boundaries
    float x(GameObject* go) { return go->transform()->localPosition().x; }
};

TEST(EaseTest, CurvesAtKnownPoints) {
    struct Case {
        Ease ease;
        float x, expected;
    };
    // The points are picked so the results can be worked out by hand. InOutCubic at 0.75 is 1 -
    // 0.5^3 / 2 = 0.9375. OutElastic at 0.1 is 2^-1 * sin(30 degrees) + 1 = 1.25, and at 0.9 the
    // sine is -1, which gives 1 - 1/512.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},           {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},       {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},         {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InOutCubic, 0.5f, 0.5f},         {Ease::OutElastic, 0.1f, 1.25f},    {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::OutElastic, 0.9f, 0.998046875f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EaseValue(c.ease, c.x), c.expected, 1e-6f) << static_cast<int>(c.ease) << " at " << c.x;
    // The ends are compared exactly, not within a tolerance, because a finished tween has to land
    // on its target itself and not beside it.
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
                   Ease::InOutCubic, Ease::OutElastic}) {
        EXPECT_EQ(EaseValue(e, 0), 0.0f) << static_cast<int>(e);
        EXPECT_EQ(EaseValue(e, 1), 1.0f) << static_cast<int>(e);
    }
    // The elastic curve peaks near x = 0.1347 at about 1.3731.
    EXPECT_NEAR(EaseValue(Ease::OutElastic, 0.1347f), 1.3731f, 1e-3f);
}

TEST(EaseTest, TheElasticCurveFollowsItsFormulaAcrossTheWholeRange) {
    // The end at 1 needs its own branch: the bare formula gives 2^-10 * 0.5 + 1, about 1.000488,
    // there, while the curve must return exactly 1. The expected value is computed in double, so
    // the tolerance measures the error of the float version.
    for (int i = 0; i <= 10000; ++i) {
        const double x = i / 10000.0;
        const double expected = x == 0 ? 0
                                : x == 1
                                    ? 1
                                    : std::exp2(-10 * x) * std::sin((x * 10 - 0.75) * 2 * 3.14159265358979 / 3) + 1;
        ASSERT_NEAR(EaseValue(Ease::OutElastic, static_cast<float>(x)), expected, 1e-6) << x;
    }
}

TEST_F(TweenTest, MoveReachesItsTargetOnTimeThenCompletesOnceAndLeaves) {
    GameObject* go = make("a");
    int completions = 0;
    Tween::MoveLocalX(go, 10, 1).setOnComplete([&] { ++completions; });
    EXPECT_TRUE(Tween::IsTweening(go));
    // Collecting one value per frame checks the whole path, so a tween that jumps to its target or
    // arrives a frame late fails even though it ends at 10.
    std::vector<float> seen;
    for (int i = 0; i < 4; ++i) {
        step();
        seen.push_back(x(go));
    }
    EXPECT_EQ(seen, (std::vector<float>{2.5f, 5, 7.5f, 10}));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tween::Count(), 0);
    EXPECT_FALSE(Tween::IsTweening(go));
    // Two more frames show that the finished tween is gone and cannot complete a second time.
    step(2);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, KindsWriteTheirTargets) {
    // The parent is both offset and scaled so that world and local height differ. A world height
    // of 130 under a parent at 100 with scale 2 needs a local height of (130 - 100) / 2 = 15.
    GameObject* parent = make("parent");
    parent->transform()->setLocalPosition({0, 100, 0});
    parent->transform()->setLocalScale({2, 2, 2});
    GameObject* child = make("child", parent->transform());
    auto* image = make("image")->AddComponent<Image>();
    auto* group = make("group")->AddComponent<CanvasGroup>();
    GameObject* moved = make("moved");
    GameObject* scaled = make("scaled");
    float value = -1;
    Tween::MoveY(child, 130, 1);
    Tween::Move(moved, {1, 2, 3}, 1);
    Tween::Scale(scaled, {5, 5, 0}, 1).setEase(Ease::OutCubic);
    Tween::Alpha(image, 0, 1);
    Tween::Alpha(group, 0.5f, 1);
    // A value tween takes a null owner and still runs, unlike the object tweens, which refuse a
    // null target.
    Tween::Value(nullptr, 3, 7, 1, [&](float v) { value = v; });
    step(4);
    EXPECT_FLOAT_EQ(child->transform()->position().y, 130);
    EXPECT_EQ(child->transform()->localPosition().y, 15) << "world height through the parent's scale";
    EXPECT_EQ(moved->transform()->position(), (Vector3{1, 2, 3}));
    EXPECT_EQ(scaled->transform()->localScale(), (Vector3{5, 5, 0}));
    EXPECT_EQ(image->color.a, 0);
    EXPECT_EQ(image->color.r, 1) << "only the alpha changes";
    EXPECT_EQ(group->alpha, 0.5f);
    EXPECT_EQ(value, 7);
}

TEST_F(TweenTest, AWorldMoveFollowsItsTargetToANewParentAfterTheOldOneIsGone) {
    // A pass fetches a world move's parent, as the move last saw it, a few dozen tweens ahead: the tweens in
    // front make these two far enough behind. The old parent must never be read once it has gone.
    for (int i = 0; i < 30; ++i) Tween::Value(nullptr, 0, 1, 10, [](float) {});
    GameObject* before = make("before");
    before->transform()->setLocalPosition({0, 50, 0});
    GameObject* after = make("after");
    after->transform()->setLocalPosition({10, -20, 0});
    after->transform()->setLocalScale({2, 2, 2});
    GameObject* moved = make("moved", before->transform());
    GameObject* lifted = make("lifted", before->transform());
    Tween::Move(moved, {4, 8, 0}, 1);
    Tween::MoveY(lifted, 100, 1);
    // One quarter of each move runs under the old parent. The three frames after Resume supply the
    // other 0.75 s, and the paused frames in between must not count.
    step();
    Tween::Pause(moved);  // paused moves do not run, so they do not see their new parent
    Tween::Pause(lifted);
    moved->transform()->SetParent(after->transform());
    lifted->transform()->SetParent(after->transform());
    // The object is destroyed while both moves are paused, and the two frames that follow let the
    // removal take effect before they resume. Both moves must then work out their local positions
    // from the new parent, with its offset and its scale of 2.
    Destroy(before);
    step(2);
    Tween::Resume(moved);
    Tween::Resume(lifted);
    step(3);
    const Vector3 p = moved->transform()->position();
    EXPECT_NEAR(p.x, 4, 1e-5f);
    EXPECT_NEAR(p.y, 8, 1e-5f);
    EXPECT_NEAR(lifted->transform()->position().y, 100, 1e-5f);
    EXPECT_EQ(moved->transform()->parent(), after->transform());
}

TEST_F(TweenTest, PingPongAndRepeatCountLegsAndCompleteAtTheEnd) {
    // A ping-pong count is in round trips and a repeat count is in runs. With legs of two frames,
    // ping-pong twice takes 2 * 2 * 2 = 8 frames and ends back at 0, while repeat twice takes 4
    // frames and ends at 10. A count of 0 for ping-pong or -1 for repeat goes on without end.
    struct Case {
        const char* what;
        bool pingPong;
        int count;
        std::vector<float> values;  // local x after each frame of 0.25 s, legs of 0.5 s
        int completeAfter;          // frames; 0: never within the run
    };
    const Case cases[] = {
        {"ping-pong twice", true, 2, {5, 10, 5, 0, 5, 10, 5, 0, 0}, 8},
        {"ping-pong forever", true, 0, {5, 10, 5, 0, 5, 10, 5, 0, 5}, 0},
        {"repeat twice", false, 2, {5, 10, 5, 10, 10, 10}, 4},
        {"repeat forever", false, -1, {5, 10, 5, 10, 5, 10}, 0},
    };
    for (const Case& c : cases) {
        GameObject* go = make(c.what);
        int completedAt = 0, frame = 0;
        TweenHandle h = Tween::MoveLocalX(go, 10, 0.5f);
        if (c.pingPong)
            h.setLoopPingPong(c.count);
        else
            h.setRepeat(c.count);
        // The frame number is raised before step(), so the callback records the one-based frame in
        // which it ran, and 0 stays free to mean that it did not run.
        h.setOnComplete([&] { completedAt = frame; });
        std::vector<float> seen;
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            ++frame;
            step();
            seen.push_back(x(go));
        }
        EXPECT_EQ(seen, c.values) << c.what;
        EXPECT_EQ(completedAt, c.completeAfter) << c.what;
        EXPECT_EQ(Tween::IsTweening(go), c.completeAfter == 0) << c.what;
        // The endless cases are still running here, and their callbacks hold references to locals
        // of this loop body. Cancelling them keeps those callbacks from outliving the variables.
        Tween::CancelAll();
    }
}

TEST_F(TweenTest, TheWayBackRunsTheCurveBackwardsInTime) {
    GameObject* go = make("a");
    // One second out and 0.25 s back leaves the curve at time 0.75, so x is 0.75^3 = 0.421875.
    // Easing the return as a fresh InCubic leg would give 1 - 0.25^3 = 0.984375 instead.
    Tween::MoveLocalX(go, 1, 1).setEase(Ease::InCubic).setLoopPingPong(1);
    step(5);  // 0.25 s into the way back
    EXPECT_FLOAT_EQ(x(go), EaseValue(Ease::InCubic, 0.75f));
}

// The completing tween sits between two others, so the test can tell whether the callback ran in
// the middle of the pass. Were that so, CancelAll would stop the later tween before its first
// advance and leave it at 0 instead of 2.5.
TEST_F(TweenTest, CompletionsRunAfterEveryTweenHasAdvancedAndNewTweensWaitAFrame) {
    GameObject* before = make("before");
    GameObject* ending = make("ending");
    GameObject* after = make("after");
    GameObject* fresh = make("fresh");
    Tween::MoveLocalX(before, 100, 10);
    Tween::MoveLocalX(ending, 1, 0.25f).setOnComplete([&] {
        Tween::CancelAll();
        Tween::MoveLocalX(fresh, 10, 1);
        // Cancelled tweens leave the count at once, even inside a completion, so only the tween
        // just started is counted.
        EXPECT_EQ(Tween::Count(), 1);
    });
    Tween::MoveLocalX(after, 100, 10);
    step();
    EXPECT_EQ(x(before), 2.5f) << "ahead of the completing tween: advanced";
    EXPECT_EQ(x(ending), 1);
    EXPECT_EQ(x(after), 2.5f) << "advanced before any completion ran, then cancelled";
    EXPECT_EQ(x(fresh), 0) << "started in the pass: first advances next frame";
    EXPECT_EQ(Tween::Count(), 1);
    step();
    EXPECT_EQ(x(fresh), 2.5f);
    EXPECT_EQ(x(before), 2.5f);
    EXPECT_EQ(x(after), 2.5f);
}

// The callback cancels tweens and adds 64 more while the library is still handling completions, so
// nothing the library holds at that point may depend on its storage staying in place. The final
// count is 1 + 64 = 65.
TEST_F(TweenTest, ACompletionMayCancelItsOwnObjectAndStartTweensThatOutgrowTheTables) {
    GameObject* go = make("a");
    std::vector<GameObject*> others;
    for (int i = 0; i < 64; ++i) others.push_back(make("o"));
    int completions = 0;
    Tween::MoveLocalX(go, 1, 0.25f).setOnComplete([&] {
        ++completions;
        Tween::Cancel(go);
        for (GameObject* o : others) Tween::MoveLocalX(o, 1, 0.25f).setOnComplete([&] { ++completions; });
    });
    Tween::MoveLocalY(go, 1, 10);  // same object: advances once in the pass, then the completion cancels it
    step();
    EXPECT_EQ(go->transform()->localPosition().y, 0.025f);
    EXPECT_EQ(Tween::Count(), 64);
    step();
    EXPECT_EQ(go->transform()->localPosition().y, 0.025f);
    EXPECT_EQ(completions, 65);
    EXPECT_EQ(Tween::Count(), 0);
}

TEST_F(TweenTest, PauseAndCancelActOnOneObjectAndAComponentStandsForItsObject) {
    GameObject* a = make("a");
    GameObject* b = make("b");
    auto* image = a->AddComponent<Image>();
    Tween::MoveLocalX(a, 10, 1);
    Tween::Alpha(image, 0, 1);
    // This tween is the control: at 1.25 a frame it reaches 3.75 after three frames and 6.25 after
    // five, whatever is done to the tweens of the other object.
    Tween::MoveLocalX(b, 10, 2);
    step();
    Tween::Pause(image);  // pauses every tween of a
    step(2);
    EXPECT_EQ(x(a), 2.5f);
    EXPECT_EQ(image->color.a, 0.75f);
    EXPECT_EQ(x(b), 3.75f);
    EXPECT_TRUE(Tween::IsTweening(a));
    Tween::Resume(a);
    step();
    EXPECT_EQ(x(a), 5);
    // Cancelling leaves the targets where they are. The position stays at 5 and the alpha at 0.5,
    // with no jump to the end or back to the start.
    Tween::Cancel(a);
    EXPECT_FALSE(Tween::IsTweening(image));
    EXPECT_EQ(Tween::Count(), 1);
    step();
    EXPECT_EQ(x(a), 5);
    EXPECT_EQ(image->color.a, 0.5f);
    EXPECT_EQ(x(b), 6.25f);
}

// A paused tween does not run, so it cannot notice by advancing that its target has gone. The
// library has to drop it anyway, or it would stay in the count for good.
TEST_F(TweenTest, PausedTweensOfARemovedObjectLeaveTheLibrary) {
    GameObject* a = make("a");
    Tween::MoveLocalX(a, 10, 1).setLoopPingPong();
    Tween::Scale(a, {2, 2, 2}, 1);
    Tween::MoveLocalX(make("b"), 10, 1);
    Tween::Pause(a);
    Destroy(a);
    step();
    EXPECT_EQ(Tween::Count(), 3) << "they still answer in the frame they were destroyed in";
    step();
    EXPECT_EQ(Tween::Count(), 1) << "nothing could resume them";
}

// An id has to tell its own tween from a later one that uses the same storage. Cancelling x1 a
// second time must leave the new z tween alone, which reaches 2.5 in its first frame.
TEST_F(TweenTest, CancelByIdStopsOnlyThatTweenAndStaleIdsAreIgnored) {
    GameObject* a = make("a");
    TweenId x1 = Tween::MoveLocalX(a, 10, 1).id();
    Tween::MoveLocalY(a, 10, 1);
    Tween::Cancel(x1);
    step();
    EXPECT_EQ(x(a), 0);
    EXPECT_EQ(a->transform()->localPosition().y, 2.5f);
    TweenId reused = Tween::MoveLocalZ(a, 10, 1).id();  // may take the freed slot
    Tween::Cancel(x1);
    step();
    EXPECT_EQ(a->transform()->localPosition().z, 2.5f);
    EXPECT_TRUE(Engine::current().service<Tweener>().isRunning(reused));
}

// Three ways to lose an object are covered: the target of a move, the owner of a value tween, and
// the owner passed along with a completion. In the last case the move itself still finishes at 1
// and only its callback is dropped.
TEST_F(TweenTest, AVanishedTargetOrOwnerFinishesQuietly) {
    GameObject* target = make("target");
    auto* owner = make("owner")->AddComponent<Image>();
    GameObject* keep = make("keep");
    int completions = 0, updates = 0;
    Tween::MoveLocalX(target, 1, 1).setOnComplete([&] { ++completions; });
    Tween::Value(owner, 0, 1, 1, [&](float) { ++updates; });
    Tween::MoveLocalX(keep, 1, 1).setOnComplete([&] { ++completions; }, owner);
    step();
    Destroy(target);
    Destroy(owner->gameObject());
    step(3);  // both still answer in the next frame and are removed at its end
    EXPECT_EQ(completions, 0) << "neither the vanished target's completion nor one whose owner vanished";
    EXPECT_EQ(updates, 2) << "the value tween ran until its owner was removed";
    EXPECT_EQ(x(keep), 1);
    EXPECT_EQ(Tween::Count(), 0);
    EXPECT_TRUE(logTexts().empty());
}

// The callback cancels its own tween while that tween is being advanced. The move started after it
// gets its first advance to 2.5 but not a second, because the cancel at 0.5 takes effect within
// the same pass.
TEST_F(TweenTest, AValueUpdateMayCancelEverything) {
    GameObject* a = make("a");
    std::vector<float> values;
    Tween::Value(a, 0, 1, 1, [&](float v) {
        values.push_back(v);
        if (v >= 0.5f) Tween::CancelAll();
    });
    Tween::MoveLocalX(a, 10, 1);
    step(4);
    EXPECT_EQ(values, (std::vector<float>{0.25f, 0.5f}));
    EXPECT_EQ(x(a), 2.5f);
    EXPECT_EQ(Tween::Count(), 0);
}

TEST_F(TweenTest, ZeroDurationEndsInTheNextPassAndANullTargetIsRefused) {
    GameObject* a = make("a");
    int completions = 0;
    // Starting a tween writes nothing, even with no duration: x is still 0 until the next pass,
    // which sets the target and completes.
    Tween::MoveLocalX(a, 4, 0).setOnComplete([&] { ++completions; });
    EXPECT_EQ(x(a), 0);
    step();
    EXPECT_EQ(x(a), 4);
    EXPECT_EQ(completions, 1);
    // A refused tween still returns a handle, so chained setters must accept one without a tween
    // behind it. The id then tests false, and the whole chain logs a single warning.
    TweenHandle none = Tween::Scale(nullptr, {1, 1, 1}, 1).setEase(Ease::OutCubic).setOnComplete([] {});
    EXPECT_FALSE(none.id());
    EXPECT_EQ(Tween::Count(), 0);
    EXPECT_EQ(logTexts(LogLevel::Warning), (std::vector<std::string>{"Tween: the object to tween is null"}));
}

TEST_F(TweenTest, AStageEndsInTheFrameItsTimeIsReachedAtCommonFrameRates) {
    // Frame times that binary floats cannot hold exactly: summed in float, 120 frames of 1/60 s fall short of
    // 2 s and 50 of 0.02 s fall short of 1 s.
    for (float frame : {1.0f / 60, 1.0f / 30, 0.02f}) {
        for (float seconds : {0.5f, 1.0f, 2.0f, 3.0f}) {
            SCOPED_TRACE(testing::Message() << frame << " s per frame, " << seconds << " s");
            frameTime = frame;
            // Rounding instead of truncating gives the right whole number when the division falls
            // just under it, such as 120 for 2 s at 1/60 s.
            const long frames = std::lround(seconds / frame);
            GameObject* go = make("a");
            long ended = 0, repeated = 0, steps = 0;
            Tween::MoveLocalX(go, 1, seconds).setOnComplete([&] { ended = steps; });
            // A second run that started late by the rounding error of the first would end one
            // frame late, so both runs together must take exactly twice the frames of one.
            Tween::MoveLocalY(go, 1, seconds).setRepeat(2).setOnComplete([&] { repeated = steps; });
            // The two spare frames let a late completion be recorded, so a failure shows the frame
            // it really ran in.
            while (steps < 2 * frames + 2) {
                ++steps;
                step();
            }
            EXPECT_EQ(ended, frames);
            EXPECT_EQ(repeated, 2 * frames) << "each run ends on time";
            EXPECT_EQ(go->transform()->localPosition(), (Vector3{1, 1, 0}));
            // The removal is given a frame of its own so that the next combination starts without
            // this object.
            Destroy(go);
            step();
        }
    }
}

TEST_F(TweenTest, TweensFollowScaledTime) {
    GameObject* a = make("a");
    Tween::MoveLocalX(a, 10, 1);
    // At half speed a frame of 0.25 s counts as 0.125 s, which moves x by 1.25. A scale of 0 then
    // holds the tween where it is without ending it.
    Time::setTimeScale(0.5f);
    step();
    EXPECT_EQ(x(a), 1.25f);
    Time::setTimeScale(0);
    step();
    EXPECT_EQ(x(a), 1.25f);
}

}  // namespace
