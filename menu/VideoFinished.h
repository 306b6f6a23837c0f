#pragma once
// Removes the intro's video screen, and itself, when the intro video ends or its skip control is pressed.
#include "platform/engine/core.h"
#include "platform/video/video.h"

class VideoFinished : public platform::Behaviour {
public:
    platform::Ref<platform::VideoPlayer> VideoIntro;  // the intro video it watches
    platform::Ref<platform::GameObject> RawImage;     // the video screen

    /// Subscribes to the end of VideoIntro for good.
    void Start() override;
    /// The end-reached event: logs "Finished playing", then destroys the screen and this object; the video
    /// goes on as it is.
    void EndReached(platform::VideoPlayer* vp);
    /// The skip control: destroys the screen and this object, then stops the video.
    void SkipIntro();
};
