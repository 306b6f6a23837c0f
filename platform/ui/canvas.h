#pragma once
// Canvases: the root of an interface layer; a disabled canvas shows nothing and takes no pointer events.
#include "platform/engine/engine.h"

namespace platform {

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

/// An interface layer; its enabled switch shows or hides everything under it.
class Canvas : public Behaviour {  // registered as "Canvas"
public:
    /// Screen-overlay canvases lie in screen pixels: a world position on them is a screen position.
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    /// Draw order among canvases; higher on top.
    int sortingOrder = 0;

    /// Whether every canvas at or above `object` is enabled (true under no canvas).
    static bool AllEnabledAbove(const GameObject* object);
};

}  // namespace platform
