#pragma once
// The intro-video controller. The intro is over when the video ends, when the left mouse button goes down, or
// at start when the stored setting "DONT_PLAY_INTRO" is exactly 1; each time, UI is set active. Nothing hides
// UI again. Quitting deletes the setting, so the intro plays at the next start.
#include "platform/engine/core.h"
#include "platform/video/video.h"

class JSONResponse : public platform::Behaviour {
public:
    platform::Ref<platform::VideoPlayer> videoPlayer;  // the intro video
    platform::Ref<platform::GameObject> UI;            // the interface revealed when the intro is over

    /// Subscribes to the video's end, then skips the intro when the stored setting says so.
    void Start() override;
    /// The skip input: the left button of a present mouse going down this frame (never touches or keys).
    void Update() override;
    /// Deletes "DONT_PLAY_INTRO".
    void OnApplicationQuit() override;

    /// The end-reached event of videoPlayer; `source` is not used.
    void EndReached(platform::VideoPlayer* source);
    /// Asks the application to quit.
    void OnClickExitApp();
};
