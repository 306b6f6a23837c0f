#pragma once
// Cameras: the view and the projection of a rendered picture, and the service that evaluates the cameras once
// per frame and records what each of them rendered.
//
// Camera space looks down -z: worldToCameraMatrix = Scale(1, 1, -1) * inverse(TRS(position, rotation, 1)). The
// object's scale does not change the view, so camera-space distances are world units. Projections are OpenGL
// style (clip z in [-1, 1]). Screen points are in pixels from the lower-left corner of what the camera renders to
// (its target texture, or else the screen), with z the distance in world units in front of the camera.
//
// Rendering, in Phase::Render of every frame: the active and enabled cameras, by depth (lower first), equal
// depths in the order they became active and enabled. For each camera, the behaviours of its object that are
// active and enabled receive the call by name "OnPreCull", then "OnPreRender"; then the camera's matrices are
// recorded; then "OnPostRender". A behaviour takes part by registering an operation of that name.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/math/geometry.h"
#include "platform/render/material.h"

namespace platform {

/// A texture that a camera renders into instead of the screen (its size is the texture's width and height).
class RenderTexture : public Texture {};

/// Renders the scene from its object's position and rotation.
class Camera : public Behaviour {
public:
    /// Vertical field of view in degrees.
    float fieldOfView() const { return fieldOfView_; }
    void setFieldOfView(float degrees) { fieldOfView_ = degrees; }
    /// Distances in world units from the camera to the near and far clip planes.
    float nearClipPlane() const { return nearClipPlane_; }
    void setNearClipPlane(float distance) { nearClipPlane_ = distance; }
    float farClipPlane() const { return farClipPlane_; }
    void setFarClipPlane(float distance) { farClipPlane_ = distance; }
    /// Render order: cameras of lower depth render first.
    float depth() const { return depth_; }
    void setDepth(float depth) { depth_ = depth; }

    /// What the camera renders into; unset renders to the screen.
    Ref<RenderTexture> targetTexture() const { return targetTexture_; }
    void setTargetTexture(Ref<RenderTexture> target) { targetTexture_ = target; }

    /// Width over height: the value set, or else the target's (1 for a target of no height).
    float aspect() const;
    void setAspect(float aspect);
    /// Follows the size of the target again.
    void ResetAspect() { explicitAspect_ = false; }

    /// The matrix set explicitly, or else the perspective of fieldOfView, aspect and the clip planes.
    Matrix4x4 projectionMatrix() const;
    /// Fixes the projection: field of view, aspect and clip planes no longer change it until ResetProjectionMatrix.
    void setProjectionMatrix(const Matrix4x4& projection);
    void ResetProjectionMatrix() { explicitProjection_ = false; }
    bool hasExplicitProjection() const { return explicitProjection_; }

    /// World space to camera space (looking down -z; see the header comment).
    Matrix4x4 worldToCameraMatrix() const;
    /// projectionMatrix with its near plane replaced by `clipPlane`, a camera-space plane (a, b, c, d) holding the
    /// points p with a p.x + b p.y + c p.z + d = 0 and the camera on its negative side (d < 0). Points of the
    /// plane map to NDC z = -1; rows 0, 1 and 3 are unchanged.
    Matrix4x4 CalculateObliqueMatrix(Vector4 clipPlane) const;

    /// The size in pixels of what the camera renders to: the target texture, or else the screen.
    int pixelWidth() const;
    int pixelHeight() const;
    /// A world point in pixels from the target's lower-left corner; z is its distance in world units in front of
    /// the camera (negative behind it). Points in the camera's plane give non-finite x and y.
    Vector3 WorldToScreenPoint(Vector3 position) const;
    /// The ray from the near plane through the screen point (pixels; z is ignored), pointing away from the camera.
    Ray ScreenPointToRay(Vector3 position) const;

    /// The first active and enabled camera tagged "MainCamera", in the order they became so; null if none.
    static Camera* main();
    /// The active and enabled cameras, in the order they became so.
    static std::vector<Camera*> allCameras();
    static int allCamerasCount();

    void OnEnable() override;
    void OnDisable() override;

private:
    float fieldOfView_ = 60;
    float nearClipPlane_ = 0.3f;
    float farClipPlane_ = 1000;
    float depth_ = 0;
    Ref<RenderTexture> targetTexture_;
    float aspect_ = 1;
    bool explicitAspect_ = false;
    Matrix4x4 projection_;
    bool explicitProjection_ = false;
};

/// What one camera rendered in a frame.
struct CameraRender {
    Ref<Camera> camera;
    std::string name;  // the camera's object, at the time of the render
    float depth = 0;
    Ref<RenderTexture> target;  // unset: the screen
    Matrix4x4 worldToCamera;
    Matrix4x4 projection;
};

/// Keeps the active and enabled cameras and renders them in Phase::Render (see the header comment).
class CameraService : public Service {
public:
    /// Called by Camera when it becomes active and enabled, and when it stops being so.
    void add(Camera* camera);
    void remove(Camera* camera);
    /// The listed cameras that still exist, in the order they were added.
    std::vector<Camera*> cameras() const;

    void step(Phase phase) override;

    /// The cameras of the last rendered frame, in render order.
    const std::vector<CameraRender>& rendered() const { return rendered_; }
    /// The frame count of that frame; -1 before the first.
    std::int64_t renderedFrame() const { return renderedFrame_; }

private:
    std::vector<Handle> cameras_;
    std::vector<CameraRender> rendered_;
    std::int64_t renderedFrame_ = -1;
};

}  // namespace platform
