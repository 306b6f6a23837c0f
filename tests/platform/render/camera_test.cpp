/*
 * Checks a camera's matrices, its conversion between world and screen, the choice of the main
 * camera and the order of rendering. Expected values come from separately built matrices or from
 * points placed relative to the camera's transform, on a screen that starts at 1920 by 1080. Most
 * tests query a camera directly; the last one steps the engine, lets probe behaviours log the
 * rendering moments and reads the matrices that CameraService recorded for that frame.
 */
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/reflect.h"
#include "support/engine_fixture.h"

using namespace platform;

namespace {

class CameraTest : public testing_support::EngineTest {
protected:
    Camera* makeCamera(std::string name, Vector3 position = {}, Quaternion rotation = {}) {
        GameObject* go = make(std::move(name));
        go->transform()->SetPositionAndRotation(position, rotation);
        return go->AddComponent<Camera>();
    }
};

// Callers loosen the tolerance for screen points, where values near 1000 leave a float fewer
// digits after the point.
void expectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void expectNear(const Matrix4x4& actual, const Matrix4x4& expected, float tolerance) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(actual(r, c), expected(r, c), tolerance) << "row " << r << " col " << c;
}

TEST_F(CameraTest, ProjectionFollowsTheSettingsUntilSetExplicitly) {
    Camera* cam = makeCamera("cam");
    EXPECT_EQ(cam->fieldOfView(), 60.0f);
    EXPECT_EQ(cam->nearClipPlane(), 0.3f);
    EXPECT_EQ(cam->farClipPlane(), 1000.0f);
    EXPECT_EQ(cam->aspect(), 1920.0f / 1080.0f);
    EXPECT_EQ(cam->projectionMatrix(), Matrix4x4::Perspective(60, 1920.0f / 1080.0f, 0.3f, 1000));

    input().screenWidth = 800;
    input().screenHeight = 800;
    // No aspect has been set, so it is taken from the screen at the time of the call: 800 by 800
    // gives 1.
    cam->setFieldOfView(90);
    EXPECT_EQ(cam->projectionMatrix(), Matrix4x4::Perspective(90, 1, 0.3f, 1000));
    cam->setAspect(2);
    // A set aspect ignores the screen. After the reset the new width counts, giving 100 / 800 =
    // 0.125.
    input().screenWidth = 100;
    EXPECT_EQ(cam->aspect(), 2.0f);
    cam->ResetAspect();
    EXPECT_EQ(cam->aspect(), 100.0f / 800.0f);

    const Matrix4x4 fixed = Matrix4x4::Ortho(-1, 1, -1, 1, 1, 10);
    cam->setProjectionMatrix(fixed);
    // With an explicit matrix in place these settings are stored without showing in the
    // projection. The reset below reveals both, the angle of 30 and the near plane of 2.
    cam->setFieldOfView(30);
    cam->setNearClipPlane(2);
    EXPECT_TRUE(cam->hasExplicitProjection());
    EXPECT_EQ(cam->projectionMatrix(), fixed);
    cam->ResetProjectionMatrix();
    EXPECT_EQ(cam->projectionMatrix(), Matrix4x4::Perspective(30, 100.0f / 800.0f, 2, 1000));
}

TEST_F(CameraTest, CameraSpaceLooksDownMinusZInWorldUnits) {
    Camera* cam = makeCamera("cam", Vector3(1, 2, 3), Quaternion::Euler(20, 70, 10));
    cam->transform()->setLocalScale(Vector3(3, 3, 3));  // the object's scale does not change the view
    const Transform* t = cam->transform();
    const Matrix4x4 view = cam->worldToCameraMatrix();
    expectNear(view.MultiplyPoint3x4(t->position() + t->forward() * 5), Vector3(0, 0, -5));
    expectNear(view.MultiplyPoint3x4(t->position() + t->right() * 2 + t->up()), Vector3(2, 1, 0));
    // A rotation combined with one flipped axis has determinant -1. If the scale of 3 leaked into
    // the view, the magnitude would be 1/27.
    EXPECT_NEAR(view.determinant(), -1.0f, 1e-5f);
}

// Lengyel's oblique near plane: points of the plane land on NDC z = -1, the other rows stay.
TEST_F(CameraTest, ObliqueProjectionPutsThePlaneOnTheNearPlane) {
    Camera* cam = makeCamera("cam");
    struct Case {
        const char* name;
        Vector3 normal;  // the camera at the origin lies on the negative side
        Vector3 point;
    };
    // Normals and points are in camera space, where visible points have negative z.
    const std::vector<Case> cases = {
        {"facing", Vector3(0, 0, -1), Vector3(0, 0, -4)},
        {"tilted", Vector3(0.3f, -0.5f, -1).normalized(), Vector3(1, -0.5f, -6)},
        {"steep", Vector3(-0.8f, 0.2f, -0.4f).normalized(), Vector3(-2, 1, -3)},
    };
    // The derived projection has to be tested first, because the explicit one stays on the camera
    // once set. The second pass also updates zNear inside the call, for the near plane check at
    // the end.
    for (bool explicitBase : {false, true}) {
        float zNear = cam->nearClipPlane();
        if (explicitBase) cam->setProjectionMatrix(Matrix4x4::Perspective(40, 1.5f, zNear = 0.5f, 200));
        const Matrix4x4 base = cam->projectionMatrix();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // The w part is the plane's value at the origin, where the camera sits. For the facing
            // case the dot product is 4, so w is -4 and the camera is on the negative side, as the
            // assertion demands.
            const Vector4 plane(c.normal, -Vector3::Dot(c.normal, c.point));
            ASSERT_LT(plane.w, 0);
            const Matrix4x4 oblique = cam->CalculateObliqueMatrix(plane);
            // Only the third row may differ, so x, y and w are compared exactly.
            for (int row : {0, 1, 3}) EXPECT_EQ(oblique.GetRow(row), base.GetRow(row));
            // Two directions in the plane, to walk over it.
            const Vector3 u = Vector3::Cross(c.normal, Vector3(0.1f, 1, 0.2f)).normalized();
            // Both vectors are perpendicular to the normal, so adding any multiple of them to the
            // point stays on the plane.
            const Vector3 v = Vector3::Cross(c.normal, u);
            for (float a : {-3.0f, 0.0f, 2.0f})
                for (float b : {-1.0f, 0.5f, 4.0f}) {
                    const Vector4 clip = oblique * Vector4(c.point + u * a + v * b, 1);
                    // NDC z = -1 means clip.z = -clip.w. Testing the sum avoids dividing by w, and
                    // the tolerance grows with w to match the rounding error.
                    EXPECT_NEAR(clip.z + clip.w, 0.0f, 1e-4f * std::fabs(clip.w) + 1e-5f);
                }
        }
        // This is the camera's own near plane: at z = -zNear, -z - zNear is 0. Clipping against it
        // must reproduce the base matrix.
        const Vector4 nearPlane(0, 0, -1, -zNear);
        expectNear(cam->CalculateObliqueMatrix(nearPlane), base, 1e-4f);
    }
}

TEST_F(CameraTest, ScreenPointsAndRaysAgree) {
    Camera* cam = makeCamera("cam", Vector3(4, -1, 2), Quaternion::Euler(-15, 120, 0));
    const Transform* t = cam->transform();

    // A point straight ahead lands in the middle of the screen, and its z is the depth in world
    // units.
    const Vector3 ahead = cam->WorldToScreenPoint(t->position() + t->forward() * 10);
    expectNear(ahead, Vector3(960, 540, 10), 1e-3f);
    // The top edge of the vertical field of view is the top of the screen.
    const Vector3 top = t->position() + (t->forward() + t->up() * std::tan(30 * mathf::Deg2Rad)) * 7;
    // Half of the 60 degree field is 30, so rising by tan 30 per unit forward follows the top
    // edge; 7 units ahead that gives y = 1080 and depth 7.
    expectNear(cam->WorldToScreenPoint(top), Vector3(960, 1080, 7), 1e-2f);
    EXPECT_LT(cam->WorldToScreenPoint(t->position() - t->forward() * 3).z, 0);

    const Ray center = cam->ScreenPointToRay(Vector3(960, 540, 0));
    // Rays start on the near plane, 0.3 ahead, not at the camera's position.
    expectNear(center.origin, t->position() + t->forward() * 0.3f);
    expectNear(center.direction, t->forward());

    // A target texture replaces the screen: its size gives the pixels and the aspect.
    auto* texture = engine.createAsset<RenderTexture>();
    texture->width = 512;
    texture->height = 256;
    cam->setTargetTexture(texture);
    EXPECT_EQ(cam->aspect(), 2.0f);
    expectNear(cam->WorldToScreenPoint(t->position() + t->forward() * 10), Vector3(256, 128, 10), 1e-3f);
    expectNear(cam->ScreenPointToRay(Vector3(256, 128, 0)).direction, t->forward());
    // Returns to the screen's size, so the round trip below converts both ways with the same
    // pixels.
    cam->setTargetTexture(nullptr);
    const Vector3 target = t->position() + t->forward() * 12 + t->right() * 3 - t->up() * 2;
    const Ray ray = cam->ScreenPointToRay(cam->WorldToScreenPoint(target));
    // Projects the target onto the ray. The point at that length equals the target only if the ray
    // passes through it, and the length is a true distance only for a unit direction, which is
    // checked last.
    const float along = Vector3::Dot(target - ray.origin, ray.direction);
    expectNear(ray.GetPoint(along), target, 1e-3f);
    EXPECT_NEAR(ray.direction.magnitude(), 1.0f, 1e-6f);
}

TEST_F(CameraTest, MainIsTheFirstActiveEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* side = makeCamera("side");
    Camera* first = makeCamera("first");
    Camera* second = makeCamera("second");
    first->gameObject()->setTag("MainCamera");
    second->gameObject()->setTag("MainCamera");
    // The side camera is older but has no tag, so it is passed over; allCameras lists it
    // regardless.
    EXPECT_EQ(Camera::main(), first);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{side, first, second}));

    first->setEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCamerasCount(), 1);
    first->setEnabled(true);  // back at the end of the order
    // The first camera was enabled again before this one became active, so the list regains its
    // original order.
    second->gameObject()->SetActive(true);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{side, first, second}));
    Destroy(first->gameObject());
    // The destroyed camera is removed at the end of the frame, so a step is needed before the
    // second one takes over.
    step();
    EXPECT_EQ(Camera::main(), second);
}

// Records the rendering moments it receives.
class RenderProbe : public Behaviour {
public:
    // Must be set before the first step, since the callbacks use it unchecked, and the vector must
    // outlive the steps that log to it.
    std::vector<std::string>* calls = nullptr;
    Ref<Camera> disableOnPreCull;
    void OnPreCull() {
        calls->push_back(name() + " PreCull");
        // An unset or destroyed camera reads as null and leaves the callback a plain log entry.
        if (Camera* c = disableOnPreCull.get()) c->setEnabled(false);
    }
    void OnPreRender() { calls->push_back(name() + " PreRender"); }
    void OnPostRender() { calls->push_back(name() + " PostRender"); }
};
// The three methods override nothing; registering them as named ops is what lets the engine find
// and call them.
REFLECT(RenderProbe) {
    reflect<RenderProbe>("RenderProbe", "tests.RenderProbe")
        .base<Behaviour>()
        .op("OnPreCull", &RenderProbe::OnPreCull)
        .op("OnPreRender", &RenderProbe::OnPreRender)
        .op("OnPostRender", &RenderProbe::OnPostRender);
}

TEST_F(CameraTest, RenderingVisitsEnabledCamerasByDepthAndRecordsTheirMatrices) {
    std::vector<std::string> calls;
    Camera* back = makeCamera("back", Vector3(0, 0, -5));
    Camera* front = makeCamera("front");
    Camera* off = makeCamera("off");
    // Puts this camera after the front one, although it was created first.
    back->setDepth(2);
    off->setEnabled(false);
    for (Camera* c : {back, front, off}) c->gameObject()->AddComponent<RenderProbe>()->calls = &calls;
    back->GetComponent<RenderProbe>()->setEnabled(false);  // a disabled behaviour hears nothing
    front->setProjectionMatrix(Matrix4x4::Ortho(-2, 2, -2, 2, 1, 50));
    auto* target = engine.createAsset<RenderTexture>();
    back->setTargetTexture(target);

    step();
    EXPECT_EQ(calls, (std::vector<std::string>{"front PreCull", "front PreRender", "front PostRender"}));
    const auto& rendered = engine.service<CameraService>().rendered();
    // The back camera is rendered although its probe is silent: disabling the behaviour mutes the
    // callbacks, not the camera.
    ASSERT_EQ(rendered.size(), 2u);
    EXPECT_EQ(rendered[0].name, "front");
    EXPECT_EQ(rendered[0].projection, Matrix4x4::Ortho(-2, 2, -2, 2, 1, 50));
    EXPECT_EQ(rendered[1].camera.get(), back);
    EXPECT_EQ(rendered[1].target.get(), target);
    EXPECT_EQ(rendered[0].target.get(), nullptr);
    // Nothing has moved since the step, so the camera's current matrices must equal the recorded
    // ones.
    EXPECT_EQ(rendered[1].worldToCamera, back->worldToCameraMatrix());
    EXPECT_EQ(rendered[1].projection, back->projectionMatrix());
    EXPECT_EQ(engine.service<CameraService>().renderedFrame(), 0);

    // A moment that switches off a camera still to come keeps it out of this frame.
    calls.clear();
    // The front camera renders first, so its PreCull runs before the back camera's turn. The
    // single entry afterwards also shows that the record starts afresh each frame.
    front->GetComponent<RenderProbe>()->disableOnPreCull = back;
    step();
    EXPECT_EQ(engine.service<CameraService>().rendered().size(), 1u);
    EXPECT_EQ(engine.service<CameraService>().renderedFrame(), 1);
}

}  // namespace
