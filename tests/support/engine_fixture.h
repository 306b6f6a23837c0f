#pragma once
// A scene built in code, frames stepped with a chosen frame time and input, and the captured log.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/input/input.h"

namespace testing_support {

class EngineTest : public ::testing::Test {
protected:
    platform::Engine engine;
    platform::Scene* scene = engine.scenes().CreateScene("Main");
    float frameTime = 1.0f / 60.0f;

    /// Runs `frames` frames of `frameTime`.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.step(frameTime);
    }
    /// Runs frames until at least `seconds` of frame time have passed.
    void stepSeconds(double seconds) {
        double target = engine.time().unscaledTime + seconds - platform::kTimeSlack;
        while (engine.time().unscaledTime < target) engine.step(frameTime);
    }
    platform::InputState& input() { return platform::inputOf(engine); }
    platform::GameObject* make(std::string name, platform::Transform* parent = nullptr) {
        platform::GameObject* go = platform::GameObject::Create(std::move(name), scene);
        if (parent) go->transform()->SetParent(parent, false);
        return go;
    }
    const std::vector<platform::LogEntry>& log() { return engine.log().entries(); }
    /// The texts of the captured entries, optionally of one level.
    std::vector<std::string> logTexts() {
        std::vector<std::string> out;
        for (const auto& e : log()) out.push_back(e.text);
        return out;
    }
    std::vector<std::string> logTexts(platform::LogLevel level) {
        std::vector<std::string> out;
        for (const auto& e : log())
            if (e.level == level) out.push_back(e.text);
        return out;
    }
    void clearLog() { engine.log().clear(); }
};

}  // namespace testing_support
