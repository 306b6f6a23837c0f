#include "platform/jobs/jobs.h"

#include <tbb/global_control.h>
#include <tbb/info.h>
#include <tbb/parallel_for.h>
#include <tbb/partitioner.h>
#include <tbb/task_arena.h>
#include <tbb/task_group.h>

#include <algorithm>
#include <cstdint>
#include <mutex>

namespace platform {

namespace {
thread_local int t_batch = -1;
}

int currentBatchIndex() { return t_batch; }

namespace detail {

JobCapture*& currentCapture() {
    thread_local JobCapture* capture = nullptr;
    return capture;
}

void throwJobsError(std::string what) { throw JobsError(what); }

namespace {

/// The threads that may run a job at once: one per core, or fewer under a process-wide limit.
int allowedThreads() {
    const std::size_t limit = tbb::global_control::active_value(tbb::global_control::max_allowed_parallelism);
    return static_cast<int>(
        std::clamp<std::size_t>(limit, 1, static_cast<std::size_t>(tbb::info::default_concurrency())));
}

/// The arena that jobs run in: one slot per allowed thread, the first kept for the thread that completes a job.
/// Its slot numbers are dense, so a thread's slot names its home span of batches (see startJob); the implicit
/// arena has a slot per core whatever the limit and hands workers scattered slots. A job keeps its arena alive.
std::shared_ptr<tbb::task_arena> jobArena() {
    static std::mutex mutex;
    static std::shared_ptr<tbb::task_arena> arena;
    static int threads = 0;
    std::lock_guard lock(mutex);
    if (const int allowed = allowedThreads(); !arena || threads != allowed) {
        arena = std::make_shared<tbb::task_arena>(allowed, 1);
        threads = allowed;
    }
    return arena;
}

/// The batches [next, end) not yet taken, alone on a cache line: one thread takes most of them.
struct alignas(64) Span {
    std::atomic<int> next{0};
    int end = 0;
};

}  // namespace

/// One scheduled job: the task group running it (not movable: held by pointer) in the jobs' arena, the job's
/// copy, the arrays it holds and its spans of batches.
struct JobState {
    std::shared_ptr<const void> job;
    std::vector<std::shared_ptr<NativeBlock>> blocks;
    std::shared_ptr<tbb::task_arena> arena = jobArena();
    std::vector<Span> spans;
    std::atomic<bool> failed{false};  // a batch threw: no further batch is taken
    std::atomic<bool> done{false};
    bool completed = false;  // Complete ran; the arrays are given back
    std::unique_ptr<tbb::task_group> group = std::make_unique<tbb::task_group>();
    tbb::task_handle pending;  // with a single thread: the job, run by the first wait

    /// Waits inside the arena, so that the calling thread runs batches too.
    void wait() {
        arena->execute([this] {
            if (pending) group->run(std::move(pending));
            group->wait();
        });
    }
    void giveBack() {
        if (completed) return;
        completed = true;
        for (auto& b : blocks) b->jobs.fetch_sub(1, std::memory_order_acq_rel);
        blocks.clear();
    }
    ~JobState() {
        // A task group must be waited on before it goes; a failure nobody completed is dropped here.
        try {
            wait();
        } catch (...) {
        }
        giveBack();
    }
};

std::shared_ptr<JobState> startJob(std::shared_ptr<const void> job, void (*execute)(const void*, int, int), int length,
                                   int batchSize, JobCapture capture) {
    auto state = std::make_shared<JobState>();
    state->job = std::move(job);
    state->blocks = std::move(capture.blocks);
    for (auto& b : state->blocks) b->jobs.fetch_add(1, std::memory_order_acq_rel);
    // The batches are cut into one span of consecutive batches per thread of the arena. A thread takes the
    // batches of the span of its own slot first, one at a time, then helps with the others' remainders. So a
    // thread writes the same part of a job's arrays every frame and finds it in its own cache (handed to whichever
    // thread was free, the lines moved between cores every frame), while a thread that comes late or is held up
    // leaves no batch waiting for it.
    const int batches = static_cast<int>((static_cast<std::int64_t>(length) + batchSize - 1) / batchSize);
    const int spanCount = std::min(batches, state->arena->max_concurrency());
    state->spans = std::vector<Span>(static_cast<std::size_t>(spanCount));
    for (int k = 0; k < spanCount; ++k) {
        state->spans[k].next.store(static_cast<int>(static_cast<std::int64_t>(batches) * k / spanCount));
        state->spans[k].end = static_cast<int>(static_cast<std::int64_t>(batches) * (k + 1) / spanCount);
    }
    JobState* s = state.get();  // the state outlives the task: its destructor waits
    const void* body = s->job.get();
    auto runBatch = [=](int b) {
        const int saved = t_batch;
        t_batch = b;
        const std::int64_t first = static_cast<std::int64_t>(b) * batchSize;
        const int end = static_cast<int>(std::min<std::int64_t>(length, first + batchSize));
        try {
            execute(body, static_cast<int>(first), end);
        } catch (...) {
            t_batch = saved;
            s->failed.store(true, std::memory_order_relaxed);
            throw;
        }
        t_batch = saved;
    };
    auto takeBatches = [=](int) {
        const int home = tbb::this_task_arena::current_thread_index() % spanCount;
        for (int d = 0; d < spanCount; ++d) {
            Span& span = s->spans[static_cast<std::size_t>((home + d) % spanCount)];
            while (!s->failed.load(std::memory_order_relaxed) && span.next.load(std::memory_order_relaxed) < span.end) {
                const int b = span.next.fetch_add(1, std::memory_order_relaxed);
                if (b >= span.end) break;
                runBatch(b);
            }
        }
    };
    tbb::task_handle task = s->group->defer([=] {
        struct MarkDone {
            std::atomic<bool>* done;
            ~MarkDone() { done->store(true, std::memory_order_release); }
        } mark{&s->done};
        if (spanCount > 0) tbb::parallel_for(0, spanCount, takeBatches, tbb::simple_partitioner());
    });
    // Enqueued, not spawned: the workers start on it while the scheduling thread, outside the arena, goes on. An
    // arena without workers would be given one for an enqueued task, over the limit: there the job waits for
    // the thread that completes it.
    if (s->arena->max_concurrency() > 1)
        s->arena->enqueue(std::move(task));
    else
        s->pending = std::move(task);
    return state;
}

}  // namespace detail

void JobHandle::Complete() {
    if (!state_ || state_->completed) return;
    try {
        state_->wait();
    } catch (...) {
        state_->giveBack();
        throw;
    }
    state_->giveBack();
}

bool JobHandle::IsCompleted() const { return !state_ || state_->done.load(std::memory_order_acquire); }

}  // namespace platform
