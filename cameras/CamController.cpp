/*
 * Moves and turns its object each frame and cycles through a list of cameras, with both the motion
 * and the cycle request coming from the settings object for the current device type. Start builds
 * the camera list that Update indexes, so it has to run first. Update handles the camera switch
 * before the motion.
 */
#include "cameras/CamController.h"

#include "platform/engine/reflect.h"
#include "platform/input/input.h"

using namespace platform;

void CamController::Start() {
    // The main camera takes index 0 and is added even when unset, so the list is never empty and
    // the modulo in Update never divides by zero.
    AllCameras.clear();
    AllCameras.push_back(MainCamera);
    for (const Ref<Camera>& portal : PortalCameras) AllCameras.push_back(portal);
}

void CamController::Update() {
    if (CycleCamera()) {
        // Only the current camera is switched off and the next one on; the others keep their state.
        if (Camera* current = AllCameras[static_cast<std::size_t>(CameraIndex)].get()) current->setEnabled(false);
        // Wraps at the end: with two portal cameras the list holds three, and index 2 goes to (2 +
        // 1) % 3 = 0.
        CameraIndex = (CameraIndex + 1) % static_cast<int>(AllCameras.size());
        if (Camera* next = AllCameras[static_cast<std::size_t>(CameraIndex)].get()) next->setEnabled(true);
    }
    Transform* t = transform();
    // Saved before the move, so it holds where this frame started.
    previousPosition = t->position();
    const auto [rotation, translation] = CalculateNextTransform();
    t->setPosition(t->position() + translation);
    t->setLocalRotation(rotation * t->localRotation());
}

std::pair<Quaternion, Vector3> CamController::CalculateNextTransform() {
    const Transform* t = transform();
    switch (SystemInfo::deviceType()) {
        case DeviceType::Handheld:
            // The leading :: names the type, which the member of the same name hides here.
            if (::MobileCamera* settings = MobileCamera.get())
                return settings->CalculateNextTransform(t->right(), t->up(), t->forward());
            break;
        case DeviceType::Desktop:
            if (::DesktopCamera* settings = DesktopCamera.get())
                return settings->CalculateNextTransform(t->right(), t->up(), t->forward());
            break;
        default:
            break;
    }
    // Identity and zero leave the transform unchanged when the device has no settings.
    return {Quaternion::identity(), Vector3::zero()};
}

bool CamController::CycleCamera() {
    switch (SystemInfo::deviceType()) {
        case DeviceType::Handheld:
            return MobileCamera && MobileCamera->CycleCamera();
        case DeviceType::Desktop:
            return DesktopCamera && DesktopCamera->CycleCamera();
        default:
            return false;
    }
}

REFLECT(CamController) {
    reflect<CamController>("CamController")
        .base<Behaviour>()
        .field("MainCamera", &CamController::MainCamera)
        .field("PortalCameras", &CamController::PortalCameras)
        .field("DesktopCamera", &CamController::DesktopCamera)
        .field("MobileCamera", &CamController::MobileCamera)
        .property("PreviousPosition", &CamController::PreviousPosition)
        .field("CameraIndex", &CamController::CameraIndex, Access::Private)
        .field("AllCameras", &CamController::AllCameras, Access::Private);
}
