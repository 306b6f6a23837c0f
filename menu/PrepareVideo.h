#pragma once
// Keeps a play button unusable until its video is prepared; each prepared event adds one click listener that
// plays the video that reported it (none is ever removed).
#include "platform/engine/core.h"
#include "platform/ui/button.h"
#include "platform/video/video.h"

class PrepareVideo : public platform::Behaviour {
public:
    platform::Ref<platform::VideoPlayer> videoPlayer;  // the video to prepare
    platform::Ref<platform::Button> btn;               // plays the video once it is prepared

    /// Makes btn non-interactable, begins preparing the video and subscribes to its prepared event.
    void Awake() override;
    /// Logs "Loaded ...", adds a click listener to btn that plays `source`, and makes btn interactable.
    void OnPrepareCompleted(platform::VideoPlayer* source);
};
