#pragma once
// The fly camera: moves and turns its own object every frame by the settings of the device type (desktop or
// handheld), and cycles which camera is enabled among the main camera and the portal cameras.
#include <utility>
#include <vector>

#include "cameras/DesktopCamera.h"
#include "cameras/MobileCamera.h"
#include "platform/render/camera.h"

/// Each frame, in Update: the cycle (when asked for), then PreviousPosition, then the move and the turn. On a
/// device type other than handheld and desktop nothing happens. A settings asset missing for the device, or an
/// unset camera entry, is skipped silently.
class CamController : public platform::Behaviour {
public:
    platform::Ref<platform::Camera> MainCamera;                  // first entry of the cycle
    std::vector<platform::Ref<platform::Camera>> PortalCameras;  // after the main camera, in order; may be empty
    platform::Ref<::DesktopCamera> DesktopCamera;                // settings on desktop computers
    platform::Ref<::MobileCamera> MobileCamera;                  // settings on handheld devices

    /// The object's world position at the beginning of this frame's step, before the move.
    platform::Vector3 PreviousPosition() const { return previousPosition; }

    /// Builds the cycle: the main camera, then the portal cameras. Enables and disables nothing.
    void Start() override;
    void Update() override;

private:
    REFLECT_PRIVATE(CamController);
    std::pair<platform::Quaternion, platform::Vector3> CalculateNextTransform();
    bool CycleCamera();

    platform::Vector3 previousPosition;
    int CameraIndex = 0;  // index in AllCameras of the current camera of the cycle
    std::vector<platform::Ref<platform::Camera>> AllCameras;
};
