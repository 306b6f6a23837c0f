// One frame over 10,000 behaviours: Update-only, LateUpdate-only and without per-frame moments.
// Reported as time per behaviour per frame ("ns_per_behaviour").
#include <benchmark/benchmark.h>

#include "platform/engine/engine.h"

using namespace platform;

namespace {

float g_sink = 0;

template <int N>
class Spinner : public Behaviour {
public:
    float angle = 0;
    void Update() override { angle += 0.5f * N; }
};

template <int N>
class Follower : public Behaviour {
public:
    float value = 0;
    void LateUpdate() override { value += 0.25f * N; }
};

class Idle : public Behaviour {
public:
    float value = 0;
};

constexpr int kBehaviours = 10000;

template <class Add>
void runFrames(benchmark::State& state, Add add) {
    Engine engine;
    engine.scenes().CreateScene("Bench");
    // Ten behaviours per object, as components are in real scenes.
    for (int i = 0; i < kBehaviours / 10; ++i) {
        GameObject* go = GameObject::Create("o");
        for (int k = 0; k < 10; ++k) add(go, i * 10 + k);
    }
    engine.step(1.0f / 60);
    for (auto _ : state) engine.step(1.0f / 60);
    benchmark::DoNotOptimize(g_sink);
    state.counters["ns_per_behaviour"] = benchmark::Counter(static_cast<double>(state.iterations()) * kBehaviours,
                                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void UpdateOnly(benchmark::State& state) {
    runFrames(state, [](GameObject* go, int i) {
        switch (i % 3) {
            case 0:
                go->AddComponent<Spinner<1>>();
                break;
            case 1:
                go->AddComponent<Spinner<2>>();
                break;
            default:
                go->AddComponent<Spinner<3>>();
                break;
        }
    });
}

void LateUpdateOnly(benchmark::State& state) {
    runFrames(state, [](GameObject* go, int i) {
        switch (i % 3) {
            case 0:
                go->AddComponent<Follower<1>>();
                break;
            case 1:
                go->AddComponent<Follower<2>>();
                break;
            default:
                go->AddComponent<Follower<3>>();
                break;
        }
    });
}

void NoPerFrameMoments(benchmark::State& state) {
    runFrames(state, [](GameObject* go, int) { go->AddComponent<Idle>(); });
}

}  // namespace

BENCHMARK(UpdateOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(LateUpdateOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(NoPerFrameMoments)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
