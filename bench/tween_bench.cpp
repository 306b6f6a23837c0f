// The tween library with 10,000 tweens: one pass over running tweens (a mix of world moves, scales and
// alphas with five eases, half of them ping-pong), reported as tweens advanced per millisecond
// ("tweens_per_ms"), on root objects (depth:0, the baseline) and on objects one and two parents deep, each under
// its own turned, scaled and moved parents. Goal: at least 60,000 tweens per ms at depths 1 and 2, with no
// loss at depth 0. Then cancelling the tweens of one object; cancelling every tween.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/engine.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"

using namespace platform;

namespace {

constexpr int kTweens = 10000;
constexpr Ease kEases[] = {Ease::Linear, Ease::InOutCubic, Ease::OutCubic, Ease::OutElastic, Ease::OutQuad};

struct World {
    Engine engine;
    Scene* scene = engine.scenes().CreateScene("Bench");
    std::vector<GameObject*> objects;
    std::vector<Image*> images;

    /// `count` objects, each under a chain of `depth` parents of its own.
    explicit World(int count, int depth = 0) {
        for (int i = 0; i < count; ++i) {
            Transform* parent = nullptr;
            for (int d = 0; d < depth; ++d) {
                GameObject* p = GameObject::Create("p", scene);
                p->transform()->SetParent(parent, false);
                p->transform()->setLocalPosition({1, static_cast<float>(d), -2});
                p->transform()->setLocalEulerAngles({10, 30.0f * static_cast<float>(d + 1), 0});
                p->transform()->setLocalScale({2, 2, 2});
                parent = p->transform();
            }
            GameObject* go = GameObject::Create("o", scene);
            go->transform()->SetParent(parent, false);
            objects.push_back(go);
            images.push_back(go->AddComponent<Image>());
        }
    }
    Tweener& tweens() { return engine.service<Tweener>(); }

    /// `perObject` tweens on each of kTweens / perObject objects.
    void startMix(int perObject = 1) {
        for (int i = 0; i < kTweens; ++i) {
            const std::size_t o = static_cast<std::size_t>(i / perObject);
            const float seconds = 1.0f + static_cast<float>(i % 7) * 0.25f;
            TweenHandle h;
            switch (i % 3) {
                case 0:
                    h = Tween::MoveY(objects[o], 100, seconds);
                    break;
                case 1:
                    h = Tween::Scale(objects[o], {2, 2, 1}, seconds);
                    break;
                default:
                    h = Tween::Alpha(images[o], 0, seconds);
                    break;
            }
            h.setEase(kEases[i % 5]);
            if (i % 2 == 0)
                h.setLoopPingPong();
            else
                h.setRepeat(0);  // keeps running: every pass advances kTweens tweens
        }
    }
};

void BM_AdvanceTweens(benchmark::State& state) {
    World world(kTweens, static_cast<int>(state.range(0)));
    world.startMix();
    Tweener& tweens = world.tweens();
    for (auto _ : state) tweens.advance(1.0f / 60.0f);
    if (tweens.count() != kTweens) state.SkipWithError("tweens ended");
    state.counters["tweens_per_ms"] = benchmark::Counter(
        static_cast<double>(kTweens) * static_cast<double>(state.iterations()) / 1000.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AdvanceTweens)->ArgName("depth")->Arg(0)->Arg(1)->Arg(2);

/// Cancels the tweens of one object (state.range(0) tweens each) among kTweens running tweens.
void BM_CancelByObject(benchmark::State& state) {
    const int perObject = static_cast<int>(state.range(0));
    World world(kTweens / perObject);
    Tweener& tweens = world.tweens();
    std::size_t next = world.objects.size();
    for (auto _ : state) {
        if (next == world.objects.size()) {
            state.PauseTiming();
            tweens.cancelAll();
            world.startMix(perObject);
            next = 0;
            state.ResumeTiming();
        }
        tweens.cancel(world.objects[next++]);
    }
}
BENCHMARK(BM_CancelByObject)->Arg(1)->Arg(10);

void BM_CancelAll(benchmark::State& state) {
    World world(kTweens);
    Tweener& tweens = world.tweens();
    for (auto _ : state) {
        state.PauseTiming();
        world.startMix();
        state.ResumeTiming();
        tweens.cancelAll();
    }
}
BENCHMARK(BM_CancelAll);

}  // namespace

BENCHMARK_MAIN();
