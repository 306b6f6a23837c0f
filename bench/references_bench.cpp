// Loading a scene of N roots, each with a legend toggle that references another root, by path or by id
// ("seconds_per_reference": the whole load divided by N). A path costs one look-up per name, so the time per path
// reference stays about the same from 2,000 to 16,000 roots, as it does for ids (the baseline).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/content/content.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

/// A content folder holding Scenes/Refs.json: `count` roots "o<i>", each referencing root "o<j>" by path or by
/// its component's id, j spread over the whole scene.
fs::path writeScene(int count, bool byPath) {
    fs::path folder = fs::temp_directory_path() / ("lessons-references-" + std::to_string(getpid()) + "-" +
                                                   std::to_string(count) + (byPath ? "-path" : "-id"));
    fs::create_directories(folder / "Scenes");
    std::ofstream out(folder / "Scenes" / "Refs.json");
    out << "{\"roots\": [";
    for (int i = 0; i < count; ++i) {
        const int j = static_cast<int>((static_cast<long long>(i) * 7919 + 1) % count);
        out << (i ? ",\n" : "\n") << "{\"name\": \"o" << i
            << "\", \"components\": [{\"type\": \"legend_text\", \"id\": \"c" << i
            << "\", \"fields\": {\"Legend\": " << (byPath ? "{\"path\": \"o" : "{\"id\": \"c") << j << "\"}}}]}";
    }
    out << "\n]}\n";
    return folder;
}

void LoadReferences(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool byPath = state.range(1) != 0;
    const fs::path folder = writeScene(count, byPath);
    for (auto _ : state) {
        Engine engine;
        engine.log().setCapture(false);
        engine.service<ContentLibrary>().mount(folder);
        std::string error;
        if (!engine.scenes().LoadSceneNow("Refs", error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(engine.objects().size());
    }
    fs::remove_all(folder);
    state.SetLabel(byPath ? "path" : "id");
    state.counters["seconds_per_reference"] =
        benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(LoadReferences)
    ->ArgsProduct({{2000, 16000}, {1, 0}})
    ->ArgNames({"roots", "path"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
