// One frame over 10,000 behaviours: Update-only, LateUpdate-only and without per-frame moments.
// Reported as time per behaviour per frame ("ns_per_behaviour").
// The mixed case: 24 types (8 with Update, 8 with LateUpdate, 8 with both) chosen at random, one per object,
// objects activated in shuffled order, at 10,000 and 100,000 behaviours; reported as time per moment call
// ("ns_per_call"), the cost at 100,000 read as a ratio against the one at 10,000, and against the floor: the
// same calls on the same shapes with no engine around them (BareCallsShuffled).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include <sys/mman.h>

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

// The floor of MixedShuffled: its calls and nothing else. 24 types of one-line objects (a vtable pointer and a
// float, as the behaviours above), each type's objects side by side in cache-line slots on huge pages, as the
// engine's pools keep them, called per type in the shuffled order of activation, with the engine's prefetch
// distance. What this machine's memory allows for calls in an order that is not the order of memory.
class Callee {
public:
    virtual ~Callee() = default;
    virtual void Update() {}
    virtual void LateUpdate() {}
};
template <int N, int Moments>  // 1: Update, 2: LateUpdate, 3: both
class alignas(64) Bare final : public Callee {
public:
    float value = 0;
    void Update() override {
        if constexpr (Moments & 1) value += 0.5f * N;
    }
    void LateUpdate() override {
        if constexpr (Moments & 2) value -= 0.25f * N;
    }
};
static_assert(sizeof(Bare<0, 1>) == 64);

template <int... N>
Callee* makeBare(void* slot, int kind, std::integer_sequence<int, N...>) {
    Callee* made = nullptr;
    ((kind == N ? (void)(made = new (slot) Bare<N, 1>) : (void)0), ...);
    ((kind == 8 + N ? (void)(made = new (slot) Bare<N, 2>) : (void)0), ...);
    ((kind == 16 + N ? (void)(made = new (slot) Bare<N, 3>) : (void)0), ...);
    return made;
}

void BareCallsShuffled(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    std::mt19937 random(12345);  // the same kinds and order as MixedShuffled
    std::uniform_int_distribution<int> kind(0, 23);
    std::vector<int> kinds(n);
    std::size_t perKind[24] = {};
    for (int& k : kinds) ++perKind[k = kind(random)];
    // One region per kind, in kind order, every region on a line boundary.
    constexpr std::size_t kHuge = 2 * 1024 * 1024;
    const std::size_t bytes = (n * 64 + kHuge - 1) / kHuge * kHuge;
    std::unique_ptr<char, decltype(&std::free)> storage(static_cast<char*>(std::aligned_alloc(kHuge, bytes)),
                                                        &std::free);
    ::madvise(storage.get(), bytes, MADV_HUGEPAGE);
    char* next[24];
    char* at = storage.get();
    for (int k = 0; k < 24; ++k) {
        next[k] = at;
        at += perKind[k] * 64;
    }
    std::vector<Callee*> objects;
    std::size_t calls = 0;
    for (int k : kinds) {
        objects.push_back(makeBare(next[k], k, std::make_integer_sequence<int, 8>{}));
        next[k] += 64;
        calls += k >= 16 ? 2 : 1;
    }
    std::vector<int> order(n);
    for (std::size_t i = 0; i < n; ++i) order[i] = static_cast<int>(i);
    std::shuffle(order.begin(), order.end(), random);
    // Per moment, a list per kind in order of first appearance, as the engine groups behaviours by type.
    std::vector<std::vector<Callee*>> groups[2];
    int groupOf[2][24];
    std::fill(&groupOf[0][0], &groupOf[0][0] + 48, -1);
    for (int i : order) {
        const int k = kinds[static_cast<std::size_t>(i)];
        for (int m = 0; m < 2; ++m) {
            if (!((k >= 16 ? 3 : k >= 8 ? 2 : 1) & (1 << m))) continue;
            if (groupOf[m][k] < 0) {
                groupOf[m][k] = static_cast<int>(groups[m].size());
                groups[m].emplace_back();
            }
            groups[m][static_cast<std::size_t>(groupOf[m][k])].push_back(objects[static_cast<std::size_t>(i)]);
        }
    }
    constexpr std::size_t kAhead = 64;
    auto pass = [&](int m) {
        for (const std::vector<Callee*>& items : groups[m])
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (i + kAhead < items.size()) __builtin_prefetch(items[i + kAhead]);
                if (m == 0)
                    items[i]->Update();
                else
                    items[i]->LateUpdate();
            }
    };
    pass(0);
    pass(1);
    for (auto _ : state) {
        pass(0);
        pass(1);
        benchmark::ClobberMemory();
    }
    for (Callee* c : objects) c->~Callee();
    state.counters["ns_per_call"] = benchmark::Counter(static_cast<double>(state.iterations() * calls),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
}  // namespace

BENCHMARK(MixedShuffled)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareCallsShuffled)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(UpdateOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(LateUpdateOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(NoPerFrameMoments)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
