// Removing N objects with one behaviour each in one frame, by destroy (of roots, and of the children of one
// parent), deactivation, disabling and the unload of their scene. Reported as time per removed object
// ("ns_per_object"); the cost at 32,000 is read as a ratio against the cost at 2,000 in the same run, which stays near
// 1 when removal is linear.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "platform/engine/engine_internal.h"

using namespace platform;

namespace {

class Ticker : public Behaviour {
public:
    int ticks = 0;
    void Update() override { ++ticks; }
};

enum class Removal { Destroy, DestroySiblings, Deactivate, Disable, SceneUnload };

void removeMany(benchmark::State& state, Removal how) {
    const auto n = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        Engine engine;
        engine.scenes().setSource([](std::string_view, Scene&, std::string&) { return true; });
        engine.scenes().CreateScene("Bench");
        std::vector<GameObject*> objects;
        std::vector<Ticker*> tickers;
        objects.reserve(n);
        GameObject* parent = how == Removal::DestroySiblings ? GameObject::Create("parent") : nullptr;
        for (std::size_t i = 0; i < n; ++i) {
            objects.push_back(GameObject::Create("o"));
            if (parent) objects.back()->transform()->SetParent(parent->transform(), false);
            tickers.push_back(objects.back()->AddComponent<Ticker>());
        }
        engine.step(1.0f / 60);
        if (how == Removal::SceneUnload) engine.scenes().LoadSceneAsync("Next", LoadSceneMode::Single);
        auto begin = std::chrono::steady_clock::now();
        switch (how) {
            case Removal::Destroy:
            case Removal::DestroySiblings:
                for (GameObject* go : objects) Destroy(go);
                break;
            case Removal::Deactivate:
                for (GameObject* go : objects) go->SetActive(false);
                break;
            case Removal::Disable:
                for (Ticker* t : tickers) t->setEnabled(false);
                break;
            case Removal::SceneUnload:
                break;  // the next frame joins the new scene, which destroys every object of the old one
        }
        engine.step(1.0f / 60);
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
        if (platform::EngineInternals::behaviours(engine).count(1) != 0) state.SkipWithError("behaviours left listed");
    }
    state.counters["ns_per_object"] = benchmark::Counter(static_cast<double>(state.iterations() * n),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void DestroyObjects(benchmark::State& state) { removeMany(state, Removal::Destroy); }
void DestroySiblings(benchmark::State& state) { removeMany(state, Removal::DestroySiblings); }
void DeactivateObjects(benchmark::State& state) { removeMany(state, Removal::Deactivate); }
void DisableBehaviours(benchmark::State& state) { removeMany(state, Removal::Disable); }
void UnloadScene(benchmark::State& state) { removeMany(state, Removal::SceneUnload); }

}  // namespace

BENCHMARK(DestroyObjects)->Arg(2000)->Arg(32000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(DestroySiblings)->Arg(2000)->Arg(32000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(DeactivateObjects)->Arg(2000)->Arg(32000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(DisableBehaviours)->Arg(2000)->Arg(32000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(UnloadScene)->Arg(2000)->Arg(32000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
