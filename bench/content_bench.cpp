// Loading content and running it headless.
// - LoadContent: every scene and every template of a content folder, into a fresh engine ("ms" per load).
//   Goal: the whole demo content in under 50 ms.
// - RunStartScene: frames of the start scene (the intro and the menu), 10,000 a run ("frames_per_second").
// - RunLesson: the same with a live lesson: the heart spawned by the lesson player and playing, its effects
//   sounding. Goal: at least 20,000 frames per second.
// The folder is $LESSONS_BENCH_CONTENT, else the repository's content/, else the player's test content.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "lesson/VRSpawner.h"
#include "platform/content/content.h"
#include "platform/content/resources.h"
#include "platform/engine/find.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

fs::path contentFolder() {
    if (const char* chosen = std::getenv("LESSONS_BENCH_CONTENT"); chosen && *chosen) return chosen;
    fs::path demo = fs::path(LESSONS_SOURCE_DIR) / "content";
    if (fs::exists(demo / "content.json")) return demo;
    return fs::path(LESSONS_SOURCE_DIR) / "tests/player/content";
}

/// Scene names and resource paths of a folder, as the loader names them.
struct Inventory {
    std::vector<std::string> scenes, templates;
};

Inventory inventory(const fs::path& root) {
    Inventory out;
    auto list = [&](const fs::path& dir, std::vector<std::string>& into) {
        if (!fs::is_directory(dir)) return;
        for (const auto& entry : fs::recursive_directory_iterator(dir))
            if (entry.is_regular_file() && entry.path().extension() == ".json")
                into.push_back(entry.path().lexically_relative(dir).replace_extension().generic_string());
    };
    list(root / "Scenes", out.scenes);
    list(root / "Resources", out.templates);
    return out;
}

void LoadContent(benchmark::State& state) {
    fs::path root = contentFolder();
    Inventory files = inventory(root);
    for (auto _ : state) {
        Engine engine;
        engine.log().setCapture(false);
        engine.service<ContentLibrary>().mount(root);
        for (const std::string& name : files.scenes) {
            std::string error;
            if (!engine.scenes().LoadSceneNow(name, error)) state.SkipWithError(error.c_str());
        }
        for (const std::string& path : files.templates)
            if (!Resources::Load(path)) state.SkipWithError(("template failed: " + path).c_str());
        benchmark::DoNotOptimize(engine.objects().size());
    }
    state.counters["scenes"] = static_cast<double>(files.scenes.size());
    state.counters["templates"] = static_cast<double>(files.templates.size());
}
BENCHMARK(LoadContent)->Unit(benchmark::kMillisecond);

/// A fresh engine serving `root` with its start scene joined; logs are not kept.
std::unique_ptr<Engine> startEngine(benchmark::State& state, const fs::path& root) {
    auto engine = std::make_unique<Engine>();
    engine->log().setCapture(false);
    ContentLibrary& content = engine->service<ContentLibrary>();
    content.mount(root);
    std::string error;
    if (!engine->scenes().LoadSceneNow(content.startScene(), error)) state.SkipWithError(error.c_str());
    return engine;
}

/// Runs `frames` frames of 1/60 s with the timer on, then tears the engine down with it off.
void runTimed(benchmark::State& state, std::unique_ptr<Engine>& engine, int frames) {
    state.ResumeTiming();
    for (int i = 0; i < frames; ++i) engine->step(1.0f / 60);
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
}

void RunStartScene(benchmark::State& state) {
    constexpr int kFrames = 10000;
    fs::path root = contentFolder();
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Engine> engine = startEngine(state, root);
        runTimed(state, engine, kFrames);
    }
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrames, benchmark::Counter::kIsRate);
}
BENCHMARK(RunStartScene)->Unit(benchmark::kMillisecond);

void RunLesson(benchmark::State& state) {
    constexpr int kFrames = 10000;
    fs::path root = contentFolder();
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Engine> engine = startEngine(state, root);
        std::vector<VRSpawner*> spawners = FindObjectsOfType<VRSpawner>();
        GameObject* heart = Resources::Load("Science prefabs/Heart");
        if (spawners.empty() || !heart) {
            state.SkipWithError("the content has no lesson player or no heart template");
            break;
        }
        spawners[0]->Spawn(heart);
        spawners[0]->OnClickPlay();
        spawners[0]->OnClickSFX();
        runTimed(state, engine, kFrames);
    }
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrames, benchmark::Counter::kIsRate);
}
BENCHMARK(RunLesson)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
