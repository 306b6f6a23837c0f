// The instanced helix with its defaults (100,000 matrices in batches of 100, 1023 drawn).
// - HelixFrame / FloorFrame: one whole frame of the component, and of its floor: a component of the same shape
//   (the same buffers, job API, batches, complete, copy and draw) whose job only copies matrices computed once.
//   Goal: HelixFrame at most 1.6 times FloorFrame.
// - HelixJob/threads:N: the job alone on N threads (the one that completes it and N - 1 workers), "speedup"
//   against one thread measured in the same program (the first case: the median of its repetitions). The
//   workers start in an untimed job first. Goal: a speedup of at least 0.7 N for 2, 4 and 8 threads.
// - HelixMainThreadOnly: the same batches run one after another on the main thread.
#include <benchmark/benchmark.h>
#include <tbb/global_control.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <span>
#include <utility>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/reflect.h"
#include "samples/JobRender.h"

using namespace platform;

namespace {

constexpr int kSize = 100000;
constexpr int kBatch = 100;

/// The floor of the helix: the same component, with a job that copies precomputed matrices.
class FloorRender : public Behaviour {
public:
    struct CopyJob {
        NativeArray<Matrix4x4> source;
        NativeArray<Matrix4x4> output;
        void ExecuteRange(int begin, int end) const {
            std::span<const Matrix4x4> from = source.Slice(begin, end - begin);
            std::copy(from.begin(), from.end(), output.Slice(begin, end - begin).begin());
        }
    };

    Ref<Mesh> mesh;
    Ref<Material> mat;

    void OnEnable() override {
        source = NativeArray<Matrix4x4>(kSize, Allocator::Persistent);
        ScheduleParallelFor(JobRender::RenderJob{0, source, 3}, kSize, kBatch).Complete();
        output = NativeArray<Matrix4x4>(kSize, Allocator::Persistent);
        matrices = std::vector<Matrix4x4>(kSize);
    }
    void Update() override { handle = ScheduleParallelFor(CopyJob{source, output}, kSize, kBatch); }
    void LateUpdate() override {
        handle.Complete();
        output.CopyTo(matrices);
        Graphics::DrawMeshInstanced(mesh.get(), 0, mat.get(), matrices, Graphics::kMaxInstances, ShadowCastingMode::On,
                                    true, 0, LightProbeUsage::BlendProbes);
    }
    void OnDisable() override {
        handle.Complete();
        source.Dispose();
        output.Dispose();
    }

private:
    NativeArray<Matrix4x4> source, output;
    JobHandle handle;
    std::vector<Matrix4x4> matrices;
};

template <class Component>
void frames(benchmark::State& state) {
    Engine engine;
    engine.scenes().CreateScene("Bench");
    auto* c = GameObject::Create("helix")->AddComponent<Component>();
    c->mesh = engine.createAsset<Mesh>();
    c->mat = engine.createAsset<Material>();
    engine.step(1.0f / 60.0f);  // allocations and first touches
    for (auto _ : state) engine.step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * kSize);
}

void HelixFrame(benchmark::State& state) { frames<JobRender>(state); }
void FloorFrame(benchmark::State& state) { frames<FloorRender>(state); }
BENCHMARK(HelixFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(FloorFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// Seconds per job of every run, by thread count. A run of fewer iterations is the framework's estimate of how
// many to take; the speedup compares the runs of the most iterations.
std::map<int, std::vector<std::pair<std::int64_t, double>>> g_runs;

/// The median seconds per job of the measured runs (those of the most iterations) with `threads` threads.
double medianSecondsPerJob(int threads) {
    const auto& runs = g_runs[threads];
    std::int64_t most = 0;
    for (const auto& run : runs) most = std::max(most, run.first);
    std::vector<double> seconds;
    for (const auto& run : runs)
        if (run.first == most) seconds.push_back(run.second);
    std::sort(seconds.begin(), seconds.end());
    return seconds[seconds.size() / 2];
}

void HelixJob(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    tbb::global_control limit(tbb::global_control::max_allowed_parallelism, static_cast<std::size_t>(threads));
    NativeArray<Matrix4x4> output(kSize, Allocator::Persistent);
    float time = 0;
    // One job before timing: the workers for the new limit start, and every page of the output is touched.
    ScheduleParallelFor(JobRender::RenderJob{time, output, 3}, kSize, kBatch).Complete();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        ScheduleParallelFor(JobRender::RenderJob{time, output, 3}, kSize, kBatch).Complete();
        benchmark::DoNotOptimize(output[kSize - 1]);
        time += 1.0f / 60.0f;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                           static_cast<double>(state.iterations());
    output.Dispose();
    g_runs[threads].emplace_back(state.iterations(), seconds);
    if (g_runs.count(1)) state.counters["speedup"] = medianSecondsPerJob(1) / seconds;
    state.SetItemsProcessed(state.iterations() * kSize);
}
BENCHMARK(HelixJob)->ArgName("threads")->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

void HelixMainThreadOnly(benchmark::State& state) {
    NativeArray<Matrix4x4> output(kSize, Allocator::Persistent);
    JobRender::RenderJob job{0, output, 3};
    for (auto _ : state) {
        for (int begin = 0; begin < kSize; begin += kBatch) job.ExecuteRange(begin, std::min(kSize, begin + kBatch));
        benchmark::DoNotOptimize(output[kSize - 1]);
        job.time += 1.0f / 60.0f;
    }
    output.Dispose();
    state.SetItemsProcessed(state.iterations() * kSize);
}
BENCHMARK(HelixMainThreadOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

REFLECT(FloorRender) { reflect<FloorRender>("FloorRender").base<Behaviour>(); }

BENCHMARK_MAIN();
