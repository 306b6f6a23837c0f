// Any scenario script run on the demo content for at most ten simulated seconds: it runs, or stops with a
// fault and status 2; nothing escapes or crashes. Stored settings go to a scratch folder, emptied each time.
#include <cstdint>
#include <filesystem>
#include <string>

#include "fuzz_support.h"
#include "platform/content/content.h"
#include "platform/settings/settings.h"
#include "scenario/scenario_runner.h"

namespace fs = std::filesystem;
using namespace platform;
using namespace scenario;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Scenario scenario;
    try {
        scenario = Scenario::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.scenario");
    } catch (const ScenarioError&) {
        return 0;
    }
    const fs::path settings = fuzz_support::scratchFolder("scenario") / "settings";
    fs::remove_all(settings);
    Engine engine;
    engine.log().setCapture(false);
    Settings::SetFolder(settings);
    ContentLibrary& library = engine.service<ContentLibrary>();
    library.mount(LESSONS_SOURCE_DIR "/content");
    ScenarioRunner runner(engine, std::move(scenario));
    runner.frameLimit = 600;
    int status = runner.run(library.startScene());
    if (status != 0 && status != 2) fuzz_support::broken("exit status " + std::to_string(status));
    if (status == 2 && runner.error().empty()) fuzz_support::broken("a fault without its message");
    return 0;
}
