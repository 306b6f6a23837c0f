#pragma once
// A scrolling texture: the "_BaseMap" offset grows with the time since start, without wrapping.
#include "platform/render/render.h"

class RotateTextureOffset : public platform::Behaviour {
private:
    platform::Ref<platform::Renderer> rend;  // the one on this object, found at start

public:
    float scrollSpeed = 0.1f;  // offset units per second

    void Start() override;
    /// Offset of "_BaseMap" = (time since start × scrollSpeed, 0).
    void Update() override;

    REFLECT_PRIVATE(RotateTextureOffset);
};
