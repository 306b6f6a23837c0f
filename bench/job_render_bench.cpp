// The instanced helix with its defaults (100,000 matrices in batches of 100, 1023 drawn): one whole frame with
// the component, and the parallel job alone against the same loop on the main thread.
#include <benchmark/benchmark.h>

#include "platform/engine/engine.h"
#include "samples/JobRender.h"

using namespace platform;

namespace {

void BM_HelixFrame(benchmark::State& state) {
    Engine engine;
    engine.scenes().CreateScene("Bench");
    GameObject* go = GameObject::Create("helix");
    auto* helix = go->AddComponent<JobRender>();
    helix->mesh = engine.createAsset<Mesh>();
    helix->mat = engine.createAsset<Material>();
    for (auto _ : state) engine.step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * helix->computeSize);
}
BENCHMARK(BM_HelixFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HelixJob(benchmark::State& state) {
    constexpr int kSize = 100000;
    NativeArray<Matrix4x4> output(kSize, Allocator::Persistent);
    float time = 0;
    for (auto _ : state) {
        JobHandle handle = ScheduleParallelFor(JobRender::RenderJob{time, output, 3}, kSize, 100);
        handle.Complete();
        benchmark::DoNotOptimize(output[kSize - 1]);
        time += 1.0f / 60.0f;
    }
    output.Dispose();
    state.SetItemsProcessed(state.iterations() * kSize);
}
BENCHMARK(BM_HelixJob)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HelixMainThreadOnly(benchmark::State& state) {
    constexpr int kSize = 100000;
    NativeArray<Matrix4x4> output(kSize, Allocator::Persistent);
    JobRender::RenderJob job{0, output, 3};
    for (auto _ : state) {
        for (int i = 0; i < kSize; ++i) job.Execute(i);
        benchmark::DoNotOptimize(output[kSize - 1]);
        job.time += 1.0f / 60.0f;
    }
    output.Dispose();
    state.SetItemsProcessed(state.iterations() * kSize);
}
BENCHMARK(BM_HelixMainThreadOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
