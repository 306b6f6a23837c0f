/*
 * Computes camera matrices and screen conversions, and runs each frame's camera pass. Enabled
 * cameras register with the service and leave it when disabled, so lookups such as main() see them
 * in the order they were enabled. In the render phase the service sorts them by depth, calls the
 * behaviours beside each camera before and after its turn, and records the matrices in rendered_.
 * The projection and aspect come from the lens settings and target size unless set explicitly.
 */
#include "platform/render/camera.h"

#include <algorithm>

#include "platform/engine/reflect.h"
#include "platform/input/input.h"

namespace platform {

namespace {

float sgn(float a) { return a > 0 ? 1.0f : (a < 0 ? -1.0f : 0.0f); }

// Calls `moment` by name on the active and enabled behaviours of the camera's object.
void notify(Camera& camera, const char* moment) {
    // Handles are copied first because a called behaviour may add or destroy components; each is
    // looked up again just before its turn.
    std::vector<Handle> targets;
    for (const auto& c : camera.gameObject()->components()) targets.push_back(c->handle());
    for (Handle h : targets) {
        auto* b = dynamic_cast<Behaviour*>(objectTable().get(h));
        if (b && b->isActiveAndEnabled()) callByName(b, moment);
    }
}

}  // namespace

float Camera::aspect() const {
    if (explicitAspect_) return aspect_;
    // A target with no height gives 1 instead of a division by zero.
    return pixelHeight() > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()) : 1.0f;
}

void Camera::setAspect(float aspect) {
    aspect_ = aspect;
    explicitAspect_ = true;
}

Matrix4x4 Camera::projectionMatrix() const {
    if (explicitProjection_) return projection_;
    return Matrix4x4::Perspective(fieldOfView_, aspect(), nearClipPlane_, farClipPlane_);
}

void Camera::setProjectionMatrix(const Matrix4x4& projection) {
    projection_ = projection;
    explicitProjection_ = true;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    // The object's scale is left out so that it cannot distort the view. Flipping z makes the
    // camera look down negative z: a point 5 units ahead gets view z = -5.
    return Matrix4x4::Scale(Vector3(1, 1, -1)) * Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()).inverse();
}

// Lengyel's oblique near plane: Q is the corner of the view volume opposite the plane, in camera space; the new
// third row puts the plane at NDC z = -1 and keeps Q on the far plane.
Matrix4x4 Camera::CalculateObliqueMatrix(Vector4 clipPlane) const {
    Matrix4x4 m = projectionMatrix();
    // The plane's signs pick the clip-space corner, and the inverse projection carries it back to
    // camera space.
    const Vector4 q = m.inverse() * Vector4(sgn(clipPlane.x), sgn(clipPlane.y), 1, 1);
    const Vector4 row3 = m.GetRow(3);
    const Vector4 scaled = clipPlane * (2.0f * Vector4::Dot(row3, q) / Vector4::Dot(clipPlane, q));
    // Depth plus w is now a multiple of the plane, zero on it, which is NDC z = -1. At q the new
    // row gives 2 * dot(row3, q) - dot(row3, q), equal to w, so q lands at z = 1.
    m.SetRow(2, scaled - row3);
    return m;
}

int Camera::pixelWidth() const {
    // Without a live target texture, the size falls back to the screen's.
    const RenderTexture* target = targetTexture_.get();
    return target ? target->width : Screen::width();
}
int Camera::pixelHeight() const {
    const RenderTexture* target = targetTexture_.get();
    return target ? target->height : Screen::height();
}

Vector3 Camera::WorldToScreenPoint(Vector3 position) const {
    const Vector4 view = worldToCameraMatrix() * Vector4(position, 1);
    const Vector4 clip = projectionMatrix() * view;
    // Maps NDC from -1..1 to 0..width, so x = 0 on an 800 pixel width becomes 400. The returned z
    // is the distance ahead of the camera, negative behind it.
    const float x = (clip.x / clip.w + 1.0f) * 0.5f * static_cast<float>(pixelWidth());
    const float y = (clip.y / clip.w + 1.0f) * 0.5f * static_cast<float>(pixelHeight());
    return {x, y, -view.z};
}

Ray Camera::ScreenPointToRay(Vector3 position) const {
    // Undoes the mapping of WorldToScreenPoint: pixel 600 of 800 becomes 0.5. The z of `position`
    // is not used.
    const float x = 2.0f * position.x / static_cast<float>(pixelWidth()) - 1.0f;
    const float y = 2.0f * position.y / static_cast<float>(pixelHeight()) - 1.0f;
    const Matrix4x4 clipToWorld = (projectionMatrix() * worldToCameraMatrix()).inverse();
    // The ray starts on the near plane, not at the camera's position, so hit distances are
    // measured from there.
    const Vector3 nearPoint = clipToWorld.MultiplyPoint(Vector3(x, y, -1));
    const Vector3 farPoint = clipToWorld.MultiplyPoint(Vector3(x, y, 1));
    return Ray(nearPoint, farPoint - nearPoint);
}

Camera* Camera::main() {
    if (!Engine::exists()) return nullptr;
    const CameraService* service = Engine::current().findService<CameraService>();
    if (!service) return nullptr;
    // With several tagged cameras the one enabled earliest wins; disabling and enabling a camera
    // moves it to the end.
    for (Camera* c : service->cameras())
        if (c->CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    if (!Engine::exists()) return {};
    const CameraService* service = Engine::current().findService<CameraService>();
    return service ? service->cameras() : std::vector<Camera*>{};
}

int Camera::allCamerasCount() { return static_cast<int>(allCameras().size()); }

void Camera::OnEnable() { Engine::current().service<CameraService>().add(this); }

void Camera::OnDisable() {
    if (auto* service = Engine::current().findService<CameraService>()) service->remove(this);
}

void CameraService::add(Camera* camera) {
    ObjectTable& table = objectTable();
    // Clears handles of cameras that are gone, then adds this one only if absent, so that it
    // cannot render twice in a frame.
    std::erase_if(cameras_, [&](Handle h) { return table.get(h) == nullptr; });
    if (std::find(cameras_.begin(), cameras_.end(), camera->handle()) == cameras_.end())
        cameras_.push_back(camera->handle());
}

void CameraService::remove(Camera* camera) { std::erase(cameras_, camera->handle()); }

std::vector<Camera*> CameraService::cameras() const {
    std::vector<Camera*> out;
    for (Handle h : cameras_)
        if (auto* c = static_cast<Camera*>(objectTable().get(h))) out.push_back(c);
    return out;
}

void CameraService::step(Phase phase) {
    if (phase != Phase::Render) return;
    // The records cover one render phase only, and renderedFrame_ says which frame they belong to.
    rendered_.clear();
    renderedFrame_ = Time::frameCount();
    std::vector<Camera*> order = cameras();
    // Lower depth renders first, and the stable sort keeps equal depths in the order they were
    // enabled.
    std::stable_sort(order.begin(), order.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
    // The moments may switch cameras or destroy objects: hold handles and check each camera before its turn.
    std::vector<Ref<Camera>> queue(order.begin(), order.end());
    for (const Ref<Camera>& ref : queue) {
        Camera* camera = ref.get();
        if (!camera || !camera->isActiveAndEnabled()) continue;
        notify(*camera, "OnPreCull");
        notify(*camera, "OnPreRender");
        // Recorded after OnPreCull and OnPreRender so that camera changes made there count in this
        // frame; changes made in OnPostRender come too late for this record.
        rendered_.push_back(CameraRender{camera, camera->name(), camera->depth(), camera->targetTexture(),
                                         camera->worldToCameraMatrix(), camera->projectionMatrix()});
        notify(*camera, "OnPostRender");
    }
}

REFLECT(RenderTexture) { reflect<RenderTexture>("RenderTexture", "platform.RenderTexture").base<Texture>(); }

// The hasExplicitProjection property has a getter only, while aspect can also be set, which makes
// it explicit.
REFLECT(Camera) {
    reflect<Camera>("Camera", "platform.Camera")
        .base<Behaviour>()
        .field("fieldOfView", &Camera::fieldOfView, &Camera::setFieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane, &Camera::setNearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane, &Camera::setFarClipPlane)
        .field("depth", &Camera::depth, &Camera::setDepth)
        .field("targetTexture", &Camera::targetTexture, &Camera::setTargetTexture)
        .property("aspect", &Camera::aspect, &Camera::setAspect)
        .property("hasExplicitProjection", &Camera::hasExplicitProjection)
        .op("ResetAspect", &Camera::ResetAspect)
        .op("ResetProjectionMatrix", &Camera::ResetProjectionMatrix);
}

}  // namespace platform
