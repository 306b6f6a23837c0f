// One frame over 10,000 behaviours: Update-only, LateUpdate-only and without per-frame moments.
// Reported as time per behaviour per frame ("ns_per_behaviour").
// The mixed case: 24 types (8 with Update, 8 with LateUpdate, 8 with both) chosen at random, one per object,
// objects activated in shuffled order, at 10,000 and 100,000 behaviours; reported as time per moment call
// ("ns_per_call"), the cost at 100,000 read as a ratio against the one at 10,000.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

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

template <int N>
class Both : public Behaviour {
public:
    float value = 0;
    void Update() override { value += 0.5f * N; }
    void LateUpdate() override { value -= 0.25f * N; }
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

template <int... N>
void addMixed(GameObject* go, int kind, std::integer_sequence<int, N...>) {
    // kind 0..7: Update, 8..15: LateUpdate, 16..23: both.
    ((kind == N ? (void)go->AddComponent<Spinner<N>>() : (void)0), ...);
    ((kind == 8 + N ? (void)go->AddComponent<Follower<N>>() : (void)0), ...);
    ((kind == 16 + N ? (void)go->AddComponent<Both<N>>() : (void)0), ...);
}

void MixedShuffled(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    Engine engine;
    engine.scenes().CreateScene("Bench");
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> kind(0, 23);
    std::vector<GameObject*> objects;
    std::size_t calls = 0;
    for (std::size_t i = 0; i < n; ++i) {
        GameObject* go = GameObject::Create("o");
        go->SetActive(false);
        int k = kind(random);
        addMixed(go, k, std::make_integer_sequence<int, 8>{});
        calls += k >= 16 ? 2 : 1;
        objects.push_back(go);
    }
    std::shuffle(objects.begin(), objects.end(), random);
    for (GameObject* go : objects) go->SetActive(true);
    engine.step(1.0f / 60);
    for (auto _ : state) engine.step(1.0f / 60);
    state.counters["ns_per_call"] = benchmark::Counter(static_cast<double>(state.iterations() * calls),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(MixedShuffled)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(UpdateOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(LateUpdateOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(NoPerFrameMoments)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
