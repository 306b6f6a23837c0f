// The content loader on any text, in a content folder that also holds a copy of the demo content (so that
// references to its assets and templates resolve). The first byte says which file the rest is:
//   C content.json, S a scene (loaded, then run for a few frames), T a template (loaded, then placed in a scene
//   and run), anything else a data asset.
// Bad content must end in one ContentError (or a logged error); nothing else may escape or crash.
#include <cstdint>
#include <filesystem>
#include <string>

#include "fuzz_support.h"
#include "platform/content/content.h"
#include "platform/content/resources.h"
#include "platform/settings/settings.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

const fs::path& contentFolder() {
    static const fs::path folder = [] {
        fs::path f = fuzz_support::scratchFolder("content") / "content";
        fs::copy(LESSONS_SOURCE_DIR "/content", f, fs::copy_options::recursive);
        fs::remove(f / "content.json");
        return f;
    }();
    return folder;
}

void run(Engine& engine, int frames) {
    for (int i = 0; i < frames && !engine.ended(); ++i) engine.step(1.0f / 30.0f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const fs::path& folder = contentFolder();
    const char role = static_cast<char>(data[0]);
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const fs::path file = role == 'C'   ? folder / "content.json"
                          : role == 'S' ? folder / "Scenes" / "Fuzz.json"
                          : role == 'T' ? folder / "Resources" / "Fuzz.json"
                                        : folder / "Data" / "Fuzz.json";
    fuzz_support::writeFile(file, text);
    {
        Engine engine;
        engine.log().setCapture(false);
        Settings::SetFolder(fuzz_support::scratchFolder("content") / "settings");
        ContentLibrary& library = engine.service<ContentLibrary>();
        try {
            library.mount(folder);
            if (role == 'S') {
                std::string error;
                if (engine.scenes().LoadSceneNow("Fuzz", error)) run(engine, 3);
            } else if (role == 'T') {
                if (GameObject* root = Resources::Load("Fuzz")) {
                    engine.scenes().CreateScene("Main");
                    Instantiate(root);
                    run(engine, 3);
                }
            } else if (role != 'C') {
                library.loadAsset("Data/Fuzz.json");
            }
        } catch (const ContentError&) {
        }
        Settings::DeleteAll();
    }
    fs::remove(file);
    return 0;
}
