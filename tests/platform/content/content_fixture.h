#pragma once
// An engine with a content folder of its own, in a fresh temporary directory, written by the test.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/content/content.h"
#include "platform/content/resources.h"
#include "support/engine_fixture.h"

namespace testing_support {

/// A fresh temporary folder named after the running test, removed afterwards.
class TempFolder {
protected:
    TempFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        base = std::filesystem::temp_directory_path() / ("lessons-" + std::to_string(getpid()) + "-" + name);
        std::filesystem::remove_all(base);
        std::filesystem::create_directories(base);
    }
    ~TempFolder() { std::filesystem::remove_all(base); }

    std::filesystem::path base;
};

// The folder is made before the engine and removed after it, which may write settings as it ends.
class ContentTest : public TempFolder, public EngineTest {
protected:
    ContentTest() : folder(base / "content") { std::filesystem::create_directories(folder); }

    /// Writes `text` to `relative` under the content folder, making its folders.
    void write(const std::string& relative, const std::string& text) {
        std::filesystem::path p = folder / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    platform::ContentLibrary& library() { return engine.service<platform::ContentLibrary>(); }
    void mount() { library().mount(folder); }
    /// Loads the scene `name` at once; null (and `error` set) on failure.
    platform::Scene* loadScene(const std::string& name, std::string& error) {
        return engine.scenes().LoadSceneNow(name, error);
    }
    platform::GameObject* find(platform::Scene* scene, const std::string& path) {
        std::string first = path.substr(0, path.find('/'));
        for (platform::GameObject* root : scene->GetRootGameObjects()) {
            if (root->name() != first) continue;
            if (first == path) return root;
            platform::Transform* t = root->transform()->Find(path.substr(first.size() + 1));
            return t ? t->gameObject() : nullptr;
        }
        return nullptr;
    }

    std::filesystem::path folder;  // the content folder, in `base`
};

}  // namespace testing_support
