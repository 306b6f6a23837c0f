// The settings store: whatever it read or was given, a save and a reload in the next run give back exactly
// what it held, floats bit for bit. An input starting with '!' is a list of changes to store; any other input
// is the text of settings.json.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "fuzz_support.h"
#include "platform/settings/settings.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

using Values = std::map<std::string, SettingsStore::Value, std::less<>>;

bool same(const SettingsStore::Value& a, const SettingsStore::Value& b) {
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a)) return std::memcmp(f, &std::get<float>(b), sizeof(float)) == 0;
    return a == b;
}

SettingsStore& store() { return Engine::current().service<SettingsStore>(); }

/// Notes what the store now holds under `key`.
void note(Values& held, const std::string& key) {
    if (const SettingsStore::Value* v = store().find(key))
        held.insert_or_assign(key, *v);
    else
        held.erase(key);
}

void change(fuzz_support::Bytes& in, Values& held) {
    while (!in.empty()) {
        const int kind = in.next() % 4;
        const std::string key = in.text(in.next() % 12);
        switch (kind) {
            case 0:
                Settings::SetInt(key, in.value<std::int32_t>());
                break;
            case 1: {
                const float f = in.value<float>();
                Settings::SetFloat(key, f);
                if (std::isfinite(f) && key.find_first_not_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos &&
                    !store().find(key))
                    fuzz_support::broken("a finite float was refused");
                break;
            }
            case 2:
                Settings::SetString(key, in.text(in.next() % 24));
                break;
            default:
                Settings::DeleteKey(key);
        }
        note(held, key);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path folder = fuzz_support::scratchFolder("settings") / "store";
    fs::remove_all(folder);
    const std::string text(reinterpret_cast<const char*>(data), size);
    Values held;
    {
        Engine engine;
        engine.log().setCapture(false);
        Settings::SetFolder(folder);
        if (!text.empty() && text[0] == '!') {
            fuzz_support::Bytes in(data + 1, size - 1);
            change(in, held);
        } else {
            fuzz_support::writeFile(folder / "settings.json", text);
            Json doc = Json::parse(text, nullptr, false);
            if (doc.is_object())
                for (const auto& item : doc.items()) note(held, item.key());
        }
        // Something to write, whatever was read.
        Settings::SetString("written", Settings::GetString("written") + "+");
        note(held, "written");
        if (!Settings::Save()) fuzz_support::broken("the save failed");
    }
    Engine engine;
    engine.log().setCapture(false);
    Settings::SetFolder(folder);
    for (const auto& [key, value] : held) {
        const SettingsStore::Value* back = store().find(key);
        if (!back || !same(*back, value)) fuzz_support::broken("'" + key + "' did not come back as saved");
    }
    return 0;
}
