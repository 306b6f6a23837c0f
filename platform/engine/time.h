#pragma once
// Time and the application as components read them; both belong to the current engine.
#include <cstdint>
#include <string>

namespace platform {

/// Time of the current frame (of the fixed step inside FixedUpdate).
struct Time {
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static double timeAsDouble();
    static float fixedDeltaTime();
    static float timeScale();
    static void setTimeScale(float scale);
    static std::int64_t frameCount();
};

/// The application: frame rate, quit, URLs.
struct Application {
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);
    /// Asks for the run to end at the end of this frame, after OnApplicationQuit of every behaviour.
    static void Quit();
    static bool isQuitting();
    static void OpenURL(const std::string& url);
};

}  // namespace platform
