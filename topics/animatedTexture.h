#pragma once
// A flip-book: the main texture of its renderer's own material jumps by framesPerSecond frames each whole
// second of the time since start.
#include <vector>

#include "platform/render/render.h"

class animatedTexture : public platform::Behaviour {
public:
    std::vector<platform::Ref<platform::Texture>> frames;
    int framesPerSecond = 10;

    /// Frame (framesPerSecond × whole seconds) mod the frame count, on the renderer found on this object now.
    void Update() override;
};
