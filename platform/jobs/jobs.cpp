#include "platform/jobs/jobs.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <tbb/partitioner.h>
#include <tbb/task_group.h>

#include <algorithm>
#include <cstdint>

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

/// One scheduled job: the task group running it (not movable: held by pointer), the job's copy and the arrays
/// it holds.
struct JobState {
    std::shared_ptr<const void> job;
    std::vector<std::shared_ptr<NativeBlock>> blocks;
    std::atomic<bool> done{false};
    bool completed = false;  // Complete ran; the arrays are given back
    std::unique_ptr<tbb::task_group> group = std::make_unique<tbb::task_group>();

    void giveBack() {
        if (completed) return;
        completed = true;
        for (auto& b : blocks) b->jobs.fetch_sub(1, std::memory_order_acq_rel);
        blocks.clear();
    }
    ~JobState() {
        // A task group must be waited on before it goes; a failure nobody completed is dropped here.
        try {
            group->wait();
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
    const int batches = static_cast<int>((static_cast<std::int64_t>(length) + batchSize - 1) / batchSize);
    const void* body = state->job.get();
    std::atomic<bool>* done = &state->done;  // the state outlives the task: its destructor waits
    state->group->run([=] {
        struct MarkDone {
            std::atomic<bool>* done;
            ~MarkDone() { done->store(true, std::memory_order_release); }
        } mark{done};
        // Over batch indices, one index per chunk: a grain size alone does not give exact batches.
        tbb::parallel_for(
            tbb::blocked_range<int>(0, batches, 1),
            [=](const tbb::blocked_range<int>& range) {
                for (int b = range.begin(); b != range.end(); ++b) {
                    const int saved = t_batch;
                    t_batch = b;
                    const std::int64_t first = static_cast<std::int64_t>(b) * batchSize;
                    const int end = static_cast<int>(std::min<std::int64_t>(length, first + batchSize));
                    try {
                        execute(body, static_cast<int>(first), end);
                    } catch (...) {
                        t_batch = saved;
                        throw;
                    }
                    t_batch = saved;
                }
            },
            tbb::simple_partitioner());
    });
    return state;
}

}  // namespace detail

void JobHandle::Complete() {
    if (!state_ || state_->completed) return;
    try {
        state_->group->wait();
    } catch (...) {
        state_->giveBack();
        throw;
    }
    state_->giveBack();
}

bool JobHandle::IsCompleted() const { return !state_ || state_->done.load(std::memory_order_acquire); }

}  // namespace platform
