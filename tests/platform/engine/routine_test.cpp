/*
 * Coroutines and delayed calls are started on behaviours, and the frame and time at which each one
 * resumes are recorded and compared with the frame in which it is due. A start call runs a routine
 * up to its first co_await; after that, step() drives it. Other tests stop routines by
 * deactivating the object, destroying it or destroying just the component, and then check that
 * nothing runs on. Frame numbers start at 0, so step(n) on a fresh engine runs frames 0 to n - 1.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine_internal.h"
#include "platform/engine/reflect.h"
#include "platform/engine/routine_scheduler.h"
#include "support/engine_fixture.h"

using namespace platform;

namespace {

class Waiter : public Behaviour {
public:
    std::vector<double> resumedAt;
    std::vector<std::int64_t> resumedFrame;
    bool firstPartRan = false;

    Routine WaitThenRecord(float seconds) {
        firstPartRan = true;
        co_await WaitForSeconds{seconds};
        record();
    }
    Routine Forever() {
        // Has no end of its own, so it runs until the engine stops it; this is what the stopping
        // tests rely on.
        while (true) {
            co_await WaitForNextFrame{};
            record();
        }
    }
    Routine EndOfFrame() {
        co_await WaitForEndOfFrame{};
        record();
    }
    void record() {
        resumedAt.push_back(Time::timeAsDouble());
        resumedFrame.push_back(Time::frameCount());
    }
};

// Only Forever is registered, because only it is started by name. The others are started by
// passing the Routine object itself.
REFLECT(Waiter) { reflect<Waiter>("Waiter").base<Behaviour>().routine("Forever", &Waiter::Forever); }

using RoutineTest = testing_support::EngineTest;

TEST_F(RoutineTest, OneSecondWaitResumesAtTheFirstFrameWhoseTimeReachesIt) {
    auto* w = make("w")->AddComponent<Waiter>();
    w->StartCoroutine(w->WaitThenRecord(1.0f));
    EXPECT_TRUE(w->firstPartRan) << "the first part runs inside the start call";
    // Frames 0 to 60: at 1/60 s each, frame 60 is the first whose time reaches 1 s.
    step(61);
    ASSERT_EQ(w->resumedFrame.size(), 1u);
    EXPECT_EQ(w->resumedFrame[0], 60);
    EXPECT_NEAR(w->resumedAt[0], 1.0, 1e-5);
}

TEST_F(RoutineTest, ZeroWaitResumesOnALaterFrameNeverInsideTheStartCall) {
    auto* w = make("w")->AddComponent<Waiter>();
    // Runs frames 0 to 2, so a wait of zero begun now resumes in frame 3.
    step(3);
    w->StartCoroutine(w->WaitThenRecord(0));
    EXPECT_TRUE(w->resumedFrame.empty());
    step();
    ASSERT_EQ(w->resumedFrame.size(), 1u);
    EXPECT_EQ(w->resumedFrame[0], 3) << "the frame after the one in which it began";
}

TEST_F(RoutineTest, WaitsStartedHalfASecondApartResumeHalfASecondApart) {
    auto* w = make("w")->AddComponent<Waiter>();
    w->StartCoroutine(w->WaitThenRecord(1.0f));
    // Thirty frames of 1/60 s put the second start half a second after the first.
    step(30);
    w->StartCoroutine(w->WaitThenRecord(1.0f));
    step(120);
    ASSERT_EQ(w->resumedAt.size(), 2u);
    EXPECT_NEAR(w->resumedAt[1] - w->resumedAt[0], 0.5, 1e-5);
}

TEST_F(RoutineTest, WaitsUseScaledTime) {
    auto* w = make("w")->AddComponent<Waiter>();
    Time::setTimeScale(0.5f);
    w->StartCoroutine(w->WaitThenRecord(1.0f));
    // At half speed each frame adds 1/120 s. The 119 steps end with frame 118 at about 0.983 s,
    // short of the due time; two more reach frame 120 and 1 s.
    step(119);
    EXPECT_TRUE(w->resumedAt.empty());
    step(2);
    EXPECT_EQ(w->resumedFrame.size(), 1u);
}

TEST_F(RoutineTest, StartedByNameAndStoppedByDeactivationNotByDisabling) {
    GameObject* go = make("w");
    auto* w = go->AddComponent<Waiter>();
    EXPECT_TRUE(w->StartCoroutine("Forever"));
    step(2);
    EXPECT_EQ(w->resumedFrame, (std::vector<std::int64_t>{0, 1}));
    w->setEnabled(false);
    step();
    EXPECT_EQ(w->resumedFrame.size(), 3u) << "a disabled behaviour's routines go on";
    // Deactivation drops the routine altogether, so switching the object straight back on does not
    // resume it and the count stays at 3.
    go->SetActive(false);
    go->SetActive(true);
    step(3);
    EXPECT_EQ(w->resumedFrame.size(), 3u) << "deactivation stopped it for good";
    EXPECT_FALSE(w->StartCoroutine("Missing"));
    EXPECT_EQ(logTexts(LogLevel::Error), std::vector<std::string>{"Waiter has no routine Missing"});
}

TEST_F(RoutineTest, RoutinesStopWhenTheirObjectIsDestroyed) {
    GameObject* go = make("w");
    auto* w = go->AddComponent<Waiter>();
    w->StartCoroutine(w->Forever());
    Destroy(go);
    step(3);
    EXPECT_EQ(EngineInternals::routines(engine).running(), 0u);
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrame) {
    auto* w = make("w")->AddComponent<Waiter>();
    step(2);
    // Started between frames 1 and 2, it resumes at the end of frame 2.
    w->StartCoroutine(w->EndOfFrame());
    step();
    ASSERT_EQ(w->resumedFrame.size(), 1u);
    EXPECT_EQ(w->resumedFrame[0], 2);
}

class Delayed : public Behaviour {
public:
    std::vector<std::int64_t> frames;
    void Ring() { frames.push_back(Time::frameCount()); }
};
REFLECT(Delayed) { reflect<Delayed>("Delayed").base<Behaviour>().op("Ring", &Delayed::Ring); }

TEST_F(RoutineTest, DelayedCallsByNameRunWhenDueAndAreCancelledByDestroy) {
    auto* d = make("d")->AddComponent<Delayed>();
    d->Invoke("Ring", 0.5f);
    EXPECT_TRUE(d->IsInvoking("Ring"));
    step(31);
    EXPECT_EQ(d->frames, (std::vector<std::int64_t>{30}));
    EXPECT_FALSE(d->IsInvoking());
    auto* gone = make("gone")->AddComponent<Delayed>();
    // Due after 0.1 s, well within the 20 steps below. The log must stay empty, so the call has to
    // vanish with its object and not fail for lack of a target.
    gone->Invoke("Ring", 0.1f);
    Destroy(gone->gameObject());
    step(20);
    EXPECT_TRUE(logTexts().empty());
}

TEST_F(RoutineTest, SecondWaitsAndDelayedCallsAreDueInTheFrameTheirTimeIsReachedAtCommonFrameRates) {
    // Summed in float, 50 frames of 0.02 s fall short of 1 s.
    for (float frame : {1.0f / 60, 1.0f / 30, 0.02f}) {
        for (float seconds : {1.0f, 2.0f}) {
            SCOPED_TRACE(testing::Message() << frame << " s per frame, " << seconds << " s");
            frameTime = frame;
            GameObject* go = make("w");
            auto* w = go->AddComponent<Waiter>();
            auto* d = go->AddComponent<Delayed>();
            const std::int64_t first = engine.time().frameCount;  // the next frame: the wait's first
            w->StartCoroutine(w->WaitThenRecord(seconds));
            d->Invoke("Ring", seconds);
            // Rounded, not truncated: the float quotient may fall just under a whole number, and
            // 49.99 would become 49 instead of 50.
            const std::int64_t frames = std::lround(seconds / frame);
            // One extra step reaches the due frame itself, counted from the first, and one more
            // would expose a second resume or call.
            step(static_cast<int>(frames) + 2);
            EXPECT_EQ(w->resumedFrame, (std::vector<std::int64_t>{first + frames}));
            EXPECT_EQ(d->frames, (std::vector<std::int64_t>{first + frames}));
            // Removes this round's object before the next frame length is tried on the same
            // engine.
            Destroy(go);
            step();
        }
    }
}

// A routine and a delayed call that touch their behaviour when they run.
class Busy : public Behaviour {
public:
    // Static, so it can still be read after the component is freed. The member count next to it
    // makes every run touch the object's own memory.
    static inline int ran = 0;
    int count = 0;
    Routine Forever() {
        while (true) {
            co_await WaitForNextFrame{};
            ++count;
            ++ran;
        }
    }
    void Ring() {
        ++count;
        ++ran;
    }
};
REFLECT(Busy) { reflect<Busy>("Busy").base<Behaviour>().op("Ring", &Busy::Ring); }

TEST_F(RoutineTest, DestroyingAComponentAloneStopsItsRoutinesAndDelayedCalls) {
    GameObject* go = make("busy");
    auto* keeps = go->AddComponent<Waiter>();
    keeps->StartCoroutine(keeps->Forever());
    auto* busy = go->AddComponent<Busy>();
    busy->StartCoroutine(busy->Forever());
    busy->Invoke("Ring", 0.1f);
    step();
    // Discards the resume from the frame before the Destroy, so the total covers only what happens
    // afterwards.
    Busy::ran = 0;
    Destroy(busy);
    step(10);  // the component is freed at the end of the first of these
    EXPECT_EQ(Busy::ran, 1) << "its routine resumes once more in the frame of the Destroy, then never";
    EXPECT_EQ(EngineInternals::routines(engine).running(), 1u) << "the object's other routines go on";
    // One resume in the first step and ten in the later ones: removing Busy did not cost its
    // neighbour a single frame.
    EXPECT_EQ(keeps->resumedFrame.size(), 11u);
    EXPECT_TRUE(go->activeInHierarchy());
    EXPECT_TRUE(log().empty());
}

}  // namespace
