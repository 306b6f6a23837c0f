#pragma once
// The portal view: every frame, after all per-frame work, each portal camera takes the main camera's pose
// relative to Source, turned half round about Source's up axis, relative to Destination, and gets the main
// camera's projection with its near plane on Destination's plane (an oblique projection).
#include <vector>

#include "platform/render/camera.h"

/// Places every portal camera, enabled or not. An unset main camera, Source or Destination skips the step; an
/// unset entry is skipped.
class Portal : public platform::Behaviour {
public:
    platform::Ref<platform::Camera> MainCamera;  // whose view is carried through; base of the projections
    std::vector<platform::Ref<platform::Camera>> PortalCameras;  // placed each frame; may be empty
    platform::Ref<platform::Transform> Source;                   // the entrance
    platform::Ref<platform::Transform> Destination;  // the exit; its forward axis is the clip plane's normal

    void LateUpdate() override;
};
