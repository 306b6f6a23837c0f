#pragma once
// The job scheduler: native arrays released explicitly, and parallel-for jobs run in batches on worker threads
// while the main thread goes on, each with a handle to wait on.
//
//     struct Fill { NativeArray<float> out; void Execute(int i) const { out[i] = i; } };
//     NativeArray<float> out(1000, Allocator::Persistent);
//     JobHandle handle = ScheduleParallelFor(Fill{out}, 1000, 64);  // batches [0, 64), [64, 128), ...
//     ...                                                            // the main thread goes on
//     handle.Complete();                                             // waits; `out` is the main thread's again
//     out.Dispose();
//
// A job may instead (or also) offer `ExecuteRange(begin, end)`: the scheduler then runs each batch [begin, end)
// in one call, so that the loop over a batch can be inlined and vectorised; the batches are the same.
//
// Safety: misuse is a programmer error and throws JobsError, never undefined behaviour: an element of a
// released array, an index out of range, touching an array on the main thread while a scheduled job that uses
// it has not been completed, or releasing it then. A job "uses" every native array it holds when it is
// scheduled; it gives them back when its handle is completed (or its last handle copy is dropped). A failure
// inside Execute ends the job and is thrown again by Complete.
#include <atomic>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace platform {

/// A misuse of a native array or a job.
class JobsError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// Lifetime of a native array's memory: every allocation lives until it is released with Dispose.
enum class Allocator { Persistent };
enum class NativeArrayOptions { ClearMemory, UninitializedMemory };

namespace detail {

/// A native array's memory starts on a cache line, so that batches of whole lines that different workers write
/// share none (100 matrices are 100 lines).
inline constexpr std::size_t kLineBytes = 64;

/// Memory of a native array shared by all its copies.
struct NativeBlock {
    virtual ~NativeBlock() = default;
    std::atomic<bool> released{false};
    std::atomic<int> jobs{0};  // scheduled jobs holding the array that have not been completed
};

/// While a job is being copied into the scheduler: the arrays it holds.
struct JobCapture {
    std::vector<std::shared_ptr<NativeBlock>> blocks;
};
JobCapture*& currentCapture();
[[noreturn]] void throwJobsError(std::string what);

struct JobState;
/// `execute(job, begin, end)` runs the indices [begin, end) of one batch.
std::shared_ptr<JobState> startJob(std::shared_ptr<const void> job, void (*execute)(const void*, int, int), int length,
                                   int batchSize, JobCapture capture);

}  // namespace detail

/// A fixed-length array of trivially copyable values outside the managed objects. Copies share the memory (a job
/// holds a copy); Dispose releases it for every copy at once.
template <class T>
class NativeArray {
    static_assert(std::is_trivially_copyable_v<T>, "native arrays hold trivially copyable values");

public:
    /// Not created: every access throws.
    NativeArray() = default;
    /// `length` values, all bytes zero with ClearMemory, otherwise T's construction values.
    NativeArray(int length, Allocator allocator, NativeArrayOptions options = NativeArrayOptions::ClearMemory) {
        (void)allocator;
        if (length < 0) detail::throwJobsError("A native array's length must not be negative");
        auto block = std::make_shared<Block>();
        const std::size_t count = static_cast<std::size_t>(length);
        block->data.reset(static_cast<T*>(::operator new[](sizeof(T) * count, std::align_val_t{detail::kLineBytes})));
        std::uninitialized_value_construct_n(block->data.get(), count);
        if (options == NativeArrayOptions::ClearMemory && length > 0)
            std::memset(static_cast<void*>(block->data.get()), 0, sizeof(T) * static_cast<std::size_t>(length));
        block_ = std::move(block);
        length_ = length;
    }
    NativeArray(const NativeArray& other) : block_(other.block_), length_(other.length_), forJob_(other.forJob_) {
        if (detail::JobCapture* capture = detail::currentCapture(); capture && block_) {
            forJob_ = true;
            capture->blocks.push_back(block_);
        }
    }
    NativeArray& operator=(const NativeArray& other) {
        if (this != &other) *this = NativeArray(other);
        return *this;
    }
    NativeArray(NativeArray&&) noexcept = default;
    NativeArray& operator=(NativeArray&&) noexcept = default;

    /// Made and not yet released (the same for every copy).
    bool IsCreated() const { return block_ && !block_->released.load(std::memory_order_acquire); }
    int Length() const { return length_; }

    /// The element at `index`; shallow: a const array gives writable elements, as a job's copy needs.
    T& operator[](int index) const {
        check();
        if (index < 0 || index >= length_)
            detail::throwJobsError("Index " + std::to_string(index) + " is out of range of a native array of length " +
                                   std::to_string(length_));
        return block_->data[static_cast<std::size_t>(index)];
    }
    /// The elements [start, start + count), checked once: for a job that writes a whole batch.
    std::span<T> Slice(int start, int count) const {
        check();
        if (start < 0 || count < 0 || start > length_ - count)
            detail::throwJobsError("Elements [" + std::to_string(start) + ", " + std::to_string(start + count) +
                                   ") are out of range of a native array of length " + std::to_string(length_));
        return {block_->data.get() + start, static_cast<std::size_t>(count)};
    }
    /// Copies every element into `destination`, which must have the same length.
    void CopyTo(std::span<T> destination) const {
        check();
        if (destination.size() != static_cast<std::size_t>(length_))
            detail::throwJobsError("CopyTo needs a destination of the native array's length");
        // A loop, not memcpy: g++ 12 at -O3 warns falsely about the bounds of an inlined memcpy here.
        const T* source = block_->data.get();
        for (std::size_t i = 0; i < destination.size(); ++i) destination[i] = source[i];
    }
    /// Releases the memory of every copy. Throws when already released or while a scheduled job holds it.
    void Dispose() {
        check();
        block_->released.store(true, std::memory_order_release);
        block_->data.reset();
    }

private:
    struct AlignedDelete {
        void operator()(T* p) const { ::operator delete[](p, std::align_val_t{detail::kLineBytes}); }
    };
    struct Block : detail::NativeBlock {
        std::unique_ptr<T[], AlignedDelete> data;
    };
    void check() const {
        if (!IsCreated()) detail::throwJobsError("The native array has been released or was never made");
        if (!forJob_ && block_->jobs.load(std::memory_order_acquire) > 0)
            detail::throwJobsError("The native array is held by a scheduled job: complete the job first");
    }
    std::shared_ptr<Block> block_;
    int length_ = 0;
    bool forJob_ = false;  // the copy of a scheduled job
};

/// A job that runs a whole batch [begin, end) in one call.
template <class Job>
concept RangeJob = requires(const Job& job, int index) {
    job.ExecuteRange(index, index);
};

/// A scheduled job. Copies refer to the same job; the last copy to go waits for it.
class JobHandle {
public:
    /// Refers to no job: already complete.
    JobHandle() = default;
    /// Waits until the job has run (the calling thread helps), gives its arrays back and throws again a failure
    /// of Execute (once). Completing again does nothing.
    void Complete();
    /// The job has run all its batches; its arrays stay held until Complete.
    bool IsCompleted() const;

private:
    template <class Job>
    friend JobHandle ScheduleParallelFor(const Job&, int, int);
    explicit JobHandle(std::shared_ptr<detail::JobState> state) : state_(std::move(state)) {}
    std::shared_ptr<detail::JobState> state_;
};

/// Schedules `job.Execute(i)` for every i in [0, length), on worker threads, in batches of `batchSize`
/// consecutive indices taken whole by one worker (the last may be shorter); a RangeJob gets one
/// `ExecuteRange(begin, end)` per batch instead. Each thread takes its batches one at a time from its own share
/// of the range, the same share from one job to the next, before it helps with the others'. The job is copied;
/// the copy holds the job's native arrays until the handle is completed. Returns at once.
template <class Job>
JobHandle ScheduleParallelFor(const Job& job, int length, int batchSize) {
    if (length < 0) detail::throwJobsError("A job's length must not be negative");
    if (batchSize <= 0) detail::throwJobsError("A job's batch size must be positive");
    detail::JobCapture capture;
    detail::currentCapture() = &capture;
    std::shared_ptr<const Job> copy;
    try {
        copy = std::make_shared<const Job>(job);
    } catch (...) {
        detail::currentCapture() = nullptr;
        throw;
    }
    detail::currentCapture() = nullptr;
    auto execute = [](const void* j, int begin, int end) {
        const Job& body = *static_cast<const Job*>(j);
        if constexpr (RangeJob<Job>)
            body.ExecuteRange(begin, end);
        else
            for (int i = begin; i < end; ++i) body.Execute(i);
    };
    return JobHandle(detail::startJob(std::move(copy), execute, length, batchSize, std::move(capture)));
}

/// Inside Execute: the index of the batch the worker is running; -1 outside a job.
int currentBatchIndex();

}  // namespace platform
