#pragma once
// Screen callouts: interface labels that follow 3D anchor points, recomputed every frame. The labels lie on
// an interface layer drawn over the screen in pixel units, where a world position is a screen position.
#include <vector>

#include "platform/engine/core.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"

class CalloutText : public platform::Behaviour {
public:
    platform::Ref<platform::Camera> cam;                        // the view the labels follow
    std::vector<platform::Ref<platform::RectTransform>> cible;  // the labels; entry i belongs to anchor i
    std::vector<platform::Ref<platform::Transform>> feature;    // the 3D anchors

    /// Puts label i at anchor i's screen point (pixels from the view's lower-left corner, z the distance in
    /// front of the camera), with no depth or edge test. Unset entries skip their pair; labels beyond the
    /// anchors stay, and anchors beyond the labels are left out.
    void Update() override;
};
