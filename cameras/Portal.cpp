/*
 * Carries the main camera's pose from Source to Destination for each portal camera, then gives
 * that camera a clipped projection. The pose has to be set first, because the clip plane is
 * expressed in the portal camera's own space.
 */
#include "cameras/Portal.h"

#include "cameras/MathUtil.h"
#include "platform/engine/reflect.h"

using namespace platform;

void Portal::LateUpdate() {
    Camera* main = MainCamera.get();
    Transform* source = Source.get();
    Transform* destination = Destination.get();
    if (!main || !source || !destination) return;
    for (const Ref<Camera>& entry : PortalCameras) {
        Camera* portal = entry.get();
        if (!portal) continue;
        // The half turn is applied in Source's frame, after the point has been taken into it.
        const Matrix4x4 half =
            Matrix4x4::TRS(MathUtil::ZeroV3, Quaternion::AngleAxis(180, Vector3::up()), MathUtil::OneV3);
        const Matrix4x4 m = half * source->worldToLocalMatrix();
        // The half turn negates x and z: a main camera at (2, 0, -3) in Source's frame gives (-2,
        // 0, 3), which is then read in Destination's frame.
        const Vector3 p = MathUtil::ToV3(m * MathUtil::PosToV4(main->transform()->position()));
        const Quaternion q = MathUtil::QuaternionFromMatrix(m) * main->transform()->rotation();
        Transform* placed = portal->transform();
        placed->setPosition(destination->TransformPoint(p));
        placed->setRotation(destination->rotation() * q);

        const Vector3 n = destination->forward();
        // Points on the plane give 0: forward (0, 0, 1) at position (0, 0, 5) makes (0, 0, 1, -5).
        const Vector4 plane(n, -Vector3::Dot(n, destination->position()));
        // A plane is carried over by the inverse transpose of the matrix that carries points.
        const Vector4 cameraPlane = portal->worldToCameraMatrix().inverse().transpose() * plane;
        portal->setProjectionMatrix(main->CalculateObliqueMatrix(cameraPlane));
    }
}

REFLECT(Portal) {
    reflect<Portal>("Portal")
        .base<Behaviour>()
        .field("MainCamera", &Portal::MainCamera)
        .field("PortalCameras", &Portal::PortalCameras)
        .field("Source", &Portal::Source)
        .field("Destination", &Portal::Destination);
}
