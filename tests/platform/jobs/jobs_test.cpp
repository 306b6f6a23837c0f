/*
 * Checks parallel jobs over index ranges and the arrays they write to. Small job structs record
 * which batch and call handled an index, block until released, or fail on purpose; the tests
 * schedule them, complete the handle and inspect the arrays. An array given to a job stays locked
 * until that job is completed, so the order is schedule, Complete, read, then Dispose.
 */
#include "platform/jobs/jobs.h"

#include <gtest/gtest.h>
#include <tbb/global_control.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

#include "platform/math/math.h"

using namespace platform;

namespace {

/// Writes, for every index, the batch that ran it, and counts the calls per index.
struct RecordBatches {
    NativeArray<int> batch;
    NativeArray<int> calls;
    void Execute(int i) const {
        batch[i] = currentBatchIndex();
        // The increment is not atomic. It relies on an index being run by a single thread, and a
        // count other than 1 shows an index that was skipped or repeated.
        calls[i] += 1;
    }
};

/// Runs each batch in one call; records, for every index, its batch and the range of the call that ran it.
struct RecordRanges {
    NativeArray<int> batch;
    NativeArray<int> calls;
    NativeArray<int> begin;
    NativeArray<int> end;
    void ExecuteRange(int from, int to) const {
        for (int i = from; i < to; ++i) {
            batch[i] = currentBatchIndex();
            calls[i] += 1;
            begin[i] = from;
            end[i] = to;
        }
    }
};

struct Square {
    NativeArray<int> out;
    void Execute(int i) const { out[i] = i * i; }
};

/// Spins until the main thread lets it go (or gives up after a while and says so).
struct WaitForGo {
    // An atomic can't be copied, so the job holds a pointer to it, and the flag has to outlive the
    // job.
    const std::atomic<bool>* go;
    NativeArray<int> out;
    void Execute(int i) const {
        // The time limit turns a scheduler that runs the job inside the scheduling call into a
        // failed check, marked by -1, instead of a hang.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!go->load() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
        out[i] = go->load() ? 1 : -1;
    }
};

/// Reads one past its end at the last index.
struct Overrun {
    NativeArray<int> out;
    // With 300 elements, index 299 touches element 300 and throws, while the indices before it
    // stay in range.
    void Execute(int i) const { out[i + (i == out.Length() - 1 ? 1 : 0)] = i; }
};

/// Runs RecordRanges over `length` indices in batches of `batch`: the count of indices not run exactly once, in
/// their own batch's call.
int wrongRanges(int length, int batch) {
    std::vector<NativeArray<int>> a(4);
    for (auto& array : a) array = NativeArray<int>(length, Allocator::Persistent);
    ScheduleParallelFor(RecordRanges{a[0], a[1], a[2], a[3]}, length, batch).Complete();
    int wrong = 0;
    for (int i = 0; i < length; ++i) {
        const int b = i / batch;
        // For 1050 indices in batches of 100, index 1049 belongs to batch 10, whose call must run
        // from 1000 to min(1050, 1100) = 1050. A length of 0 skips the loop and counts nothing
        // wrong.
        wrong += a[0][i] != b || a[1][i] != 1 || a[2][i] != b * batch || a[3][i] != std::min(length, (b + 1) * batch);
    }
    for (auto& array : a) array.Dispose();
    return wrong;
}

TEST(Jobs, BatchesAreExactRunsOfConsecutiveIndices) {
    struct Case {
        int length, batch;
    };
    // The cases cover an even split, a short last batch, a tiny uneven split (7 by 3 gives 0..2,
    // 3..5 and 6), a batch larger than the whole length, and no work at all.
    for (Case c : {Case{100000, 100}, Case{1050, 100}, Case{7, 3}, Case{5, 10}, Case{0, 4}}) {
        SCOPED_TRACE(testing::Message() << c.length << " in batches of " << c.batch);
        NativeArray<int> batch(c.length, Allocator::Persistent);
        NativeArray<int> calls(c.length, Allocator::Persistent);
        JobHandle handle = ScheduleParallelFor(RecordBatches{batch, calls}, c.length, c.batch);
        handle.Complete();
        int wrong = 0;
        for (int i = 0; i < c.length; ++i) wrong += batch[i] != i / c.batch || calls[i] != 1;
        EXPECT_EQ(wrong, 0);
        batch.Dispose();
        calls.Dispose();
    }
    // Outside a job there is no batch, which is reported as -1.
    EXPECT_EQ(currentBatchIndex(), -1);
}

TEST(Jobs, ARangeJobRunsEachBatchInOneCall) {
    struct Case {
        int length, batch;
    };
    for (Case c : {Case{100000, 100}, Case{1050, 100}, Case{7, 3}, Case{5, 10}, Case{0, 4}}) {
        SCOPED_TRACE(testing::Message() << c.length << " in batches of " << c.batch);
        EXPECT_EQ(wrongRanges(c.length, c.batch), 0);
    }
}

TEST(Jobs, UnderAThreadLimitBatchesStayExactAndEveryJobRuns) {
    struct Case {
        int length, batch;
    };
    for (std::size_t threads : {1, 2, 3}) {
        SCOPED_TRACE(testing::Message() << threads << " threads");
        // The limit holds for the lifetime of this object, so it covers one pass of the loop and
        // is lifted before the next.
        tbb::global_control limit(tbb::global_control::max_allowed_parallelism, threads);
        for (Case c : {Case{1050, 100}, Case{5, 10}, Case{0, 4}}) {
            SCOPED_TRACE(testing::Message() << c.length << " in batches of " << c.batch);
            EXPECT_EQ(wrongRanges(c.length, c.batch), 0);
        }
        // A job whose handle goes without Complete still runs, and a failure still reaches Complete.
        NativeArray<int> out(300, Allocator::Persistent);
        { ScheduleParallelFor(Square{out}, 300, 7); }
        EXPECT_EQ(out[299], 299 * 299);
        EXPECT_THROW(ScheduleParallelFor(Overrun{out}, 300, 7).Complete(), JobsError);
        out.Dispose();
    }
}

TEST(Jobs, ScheduleReturnsWhileTheJobWaitsForTheMainThread) {
    std::atomic<bool> go{false};
    NativeArray<int> out(64, Allocator::Persistent);
    JobHandle handle = ScheduleParallelFor(WaitForGo{&go, out}, 64, 8);
    go = true;  // reached only if scheduling did not run the job itself
    handle.Complete();
    EXPECT_TRUE(handle.IsCompleted());
    for (int i = 0; i < 64; ++i) ASSERT_EQ(out[i], 1) << i;
    out.Dispose();
}

TEST(Jobs, HandleCopiesShareTheJobAndTheLastOneWaits) {
    NativeArray<int> out(5000, Allocator::Persistent);
    {
        JobHandle handle = ScheduleParallelFor(Square{out}, 5000, 64);
        JobHandle copy = handle;
        EXPECT_THROW(out[0], JobsError);  // held by the job until completed
    }
    // Both handles are gone here, so the job has finished and the array can be read without an
    // explicit Complete.
    for (int i = 0; i < 5000; ++i) ASSERT_EQ(out[i], i * i);

    JobHandle handle = ScheduleParallelFor(Square{out}, 5000, 64);
    JobHandle copy = handle;
    copy.Complete();
    EXPECT_TRUE(handle.IsCompleted());
    handle.Complete();  // again: nothing
    EXPECT_EQ(out[70], 4900);
    out.Dispose();
    EXPECT_TRUE(JobHandle().IsCompleted());
}

TEST(Jobs, AnArrayHeldByAJobCannotBeTouchedOrReleased) {
    NativeArray<int> out(10, Allocator::Persistent);
    JobHandle handle = ScheduleParallelFor(Square{out}, 10, 2);
    EXPECT_THROW(out[1] = 5, JobsError);
    EXPECT_THROW(out.Slice(0, 1), JobsError);
    EXPECT_THROW(out.Dispose(), JobsError);
    handle.Complete();
    EXPECT_TRUE(out.IsCreated());
    EXPECT_EQ(out[3], 9);
    out.Dispose();
}

TEST(Jobs, UseAfterReleaseAndOutOfRangeAreReported) {
    NativeArray<Matrix4x4> matrices(3, Allocator::Persistent);
    EXPECT_EQ(matrices[2], Matrix4x4::zero());  // cleared, not the construction value
    // Without clearing, the element keeps what the default constructor gives, which for a matrix
    // is identity and not zero.
    EXPECT_EQ(NativeArray<Matrix4x4>(1, Allocator::Persistent, NativeArrayOptions::UninitializedMemory)[0],
              Matrix4x4::identity());
    EXPECT_THROW(matrices[3], JobsError);
    EXPECT_THROW(matrices[-1], JobsError);
    std::vector<Matrix4x4> wrongSize(2);
    EXPECT_THROW(matrices.CopyTo(wrongSize), JobsError);
    EXPECT_EQ(matrices.Slice(1, 2).data(), &matrices[1]);
    EXPECT_EQ(matrices.Slice(3, 0).size(), 0u);
    // In turn these run past the end (2 + 2 > 3), start below 0, have a negative count, and start
    // beyond the end. An empty slice at exactly the end, as above, is allowed.
    for (auto [start, count] : {std::pair{2, 2}, std::pair{-1, 1}, std::pair{0, -1}, std::pair{4, 0}})
        EXPECT_THROW(matrices.Slice(start, count), JobsError) << start << ", " << count;

    // Copies share one storage, so disposing through either name invalidates both.
    NativeArray<Matrix4x4> copy = matrices;
    matrices.Dispose();
    EXPECT_FALSE(matrices.IsCreated());
    EXPECT_FALSE(copy.IsCreated());
    EXPECT_THROW(copy[0], JobsError);
    EXPECT_THROW(copy.Slice(0, 1), JobsError);
    EXPECT_THROW(matrices.Dispose(), JobsError);
    EXPECT_THROW(NativeArray<int>()[0], JobsError);
    EXPECT_FALSE(NativeArray<int>().IsCreated());
}

TEST(Jobs, AFailureInExecuteIsThrownByComplete) {
    NativeArray<int> out(100, Allocator::Persistent);
    JobHandle handle = ScheduleParallelFor(Overrun{out}, 100, 10);
    EXPECT_THROW(handle.Complete(), JobsError);
    EXPECT_TRUE(handle.IsCompleted());
    // The failure is thrown once; completing again does nothing.
    EXPECT_NO_THROW(handle.Complete());
    EXPECT_NO_THROW(out.Dispose());  // given back all the same
}

TEST(Jobs, BadArgumentsAreReported) {
    NativeArray<int> out(4, Allocator::Persistent);
    // A batch size must be at least 1 and a length must not be negative, while a length of 0 is
    // valid.
    EXPECT_THROW(ScheduleParallelFor(Square{out}, 4, 0), JobsError);
    EXPECT_THROW(ScheduleParallelFor(Square{out}, -1, 1), JobsError);
    EXPECT_THROW(NativeArray<int>(-1, Allocator::Persistent), JobsError);
    EXPECT_NO_THROW(out[0] = 1);  // a refused schedule holds nothing
    out.Dispose();
}

}  // namespace
