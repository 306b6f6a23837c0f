/*
 * Checks where a portal puts its cameras and which projection it gives them. The main camera's
 * pose is taken into the local frame of Source, turned half round the up axis and carried out
 * through Destination. The tests place the main camera, run a frame and compare each portal camera
 * with that rule worked out by hand. The projection is the main camera's, with its near plane laid
 * onto the destination's plane. The small conversion helpers in MathUtil are tested here too.
 */
#include "cameras/Portal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "cameras/MathUtil.h"
#include "cameras/support.h"
#include "support/engine_fixture.h"

using namespace platform;
using testing_support::expectNear;

namespace {

// A quaternion and its negative describe the same rotation, so the dot product may be 1 or -1. The
// absolute value accepts both.
void expectSameRotation(Quaternion actual, Quaternion expected) {
    EXPECT_NEAR(std::fabs(Quaternion::Dot(actual, expected)), 1.0f, 1e-5f);
}

// Moves the main camera in Update, before the portal runs.
class Mover : public Behaviour {
public:
    // Added once per frame without the frame time, so it is a distance per frame.
    Vector3 velocity;
    void Update() override { transform()->setPosition(transform()->position() + velocity); }
};

class PortalTest : public testing_support::EngineTest {
protected:
    Camera* mainCamera = make("main")->AddComponent<Camera>();
    Transform* source = make("source")->transform();
    Transform* destination = make("destination")->transform();
    Portal* portal = make("portal")->AddComponent<Portal>();

    void SetUp() override {
        source->SetPositionAndRotation(Vector3(3, 0, -2), Quaternion::Euler(0, 30, 0));
        // The destination is turned about all three axes, so that a mix-up of local and world axes
        // cannot cancel out.
        destination->SetPositionAndRotation(Vector3(10, 5, 1), Quaternion::Euler(10, -60, 5));
        portal->MainCamera = mainCamera;
        portal->Source = source;
        portal->Destination = destination;
    }
    // The new camera gets no pose or projection here; whatever it has after a step came from the
    // portal.
    Camera* addPortalCamera() {
        Camera* c = make("portalCamera")->AddComponent<Camera>();
        portal->PortalCameras.push_back(c);
        return c;
    }
    // The pose is given in Source's local frame, so positive z is in front of the source.
    // TransformPoint includes the scale of the source, the rotation does not.
    void placeMain(Vector3 localPosition, Quaternion localRotation) {
        mainCamera->transform()->SetPositionAndRotation(source->TransformPoint(localPosition),
                                                        source->rotation() * localRotation);
    }
};

TEST_F(PortalTest, MathUtilConversions) {
    EXPECT_EQ(MathUtil::ZeroV3, Vector3(0, 0, 0));
    EXPECT_EQ(MathUtil::OneV3, Vector3(1, 1, 1));
    EXPECT_EQ(MathUtil::PosToV4(Vector3(1, -2, 3)), Vector4(1, -2, 3, 1));
    EXPECT_EQ(MathUtil::ToV3(Vector4(1, -2, 3, 5)), Vector3(1, -2, 3));  // w dropped, not divided by
    // Only the directions of columns 2 and 1 count.
    const Quaternion q = Quaternion::Euler(20, 40, 60);
    const Matrix4x4 scaled = Matrix4x4::TRS(Vector3(7, 8, 9), q, Vector3(2, 3, 0.5f));
    // The translation and the unequal scale change lengths and the last column, not the column
    // directions, so the plain rotation must come back.
    expectSameRotation(MathUtil::QuaternionFromMatrix(scaled), q);
}

TEST_F(PortalTest, NothingIsPlacedWithoutPortalCamerasOrWithoutAnEnd) {
    Camera* bystander = make("bystander")->AddComponent<Camera>();
    bystander->transform()->setPosition(Vector3(1, 1, 1));
    placeMain(Vector3(0, 1, 2), Quaternion::identity());
    step();  // an empty array
    EXPECT_EQ(bystander->transform()->position(), Vector3(1, 1, 1));
    EXPECT_FALSE(bystander->hasExplicitProjection());

    // The list now holds a real camera and a null entry, but with no source there is no frame to
    // measure in, so neither pose nor projection may change.
    portal->PortalCameras = {bystander, nullptr};
    portal->Source = nullptr;
    step();
    EXPECT_EQ(bystander->transform()->position(), Vector3(1, 1, 1));
    EXPECT_FALSE(bystander->hasExplicitProjection());
}

TEST_F(PortalTest, MainCameraAtTheSourceLooksBackOutOfTheDestination) {
    Camera* c = addPortalCamera();
    placeMain(Vector3::zero(), Quaternion::identity());
    step();
    expectNear(c->transform()->position(), destination->position());
    // The half turn about the up axis reverses forward and leaves up as it was.
    expectNear(c->transform()->forward(), -destination->forward());
    expectNear(c->transform()->up(), destination->up());
}

// Distances from Source are measured in its local frame (scale included) and carried over behind Destination;
// a uniform scale leaves the rotation alone.
TEST_F(PortalTest, AnOffsetInFrontOfTheSourceIsCarriedBehindTheDestination) {
    Camera* c = addPortalCamera();
    const Quaternion look = Quaternion::Euler(-20, 35, 0);
    Quaternion unscaledRotation;
    // The scale of 1 must come first because its rotation is the reference for the second pass.
    for (float scale : {1.0f, 2.0f}) {
        SCOPED_TRACE(scale);
        source->setLocalScale(Vector3(scale, scale, scale));
        mainCamera->transform()->SetPositionAndRotation(source->position() + source->forward() * 2 + source->up() * 1,
                                                        source->rotation() * look);
        step();
        // At scale 1 the local offset is 1 up and 2 in front, which becomes 1 up and 2 behind. At
        // scale 2 the same world offset measures half as much locally and comes out as 0.5 up and
        // 1 behind.
        expectNear(c->transform()->position(),
                   destination->position() - destination->forward() * (2 / scale) + destination->up() * (1 / scale));
        if (scale == 1) unscaledRotation = c->transform()->rotation();
        expectSameRotation(c->transform()->rotation(), unscaledRotation);
    }
}

TEST_F(PortalTest, OneTransformAsBothEndsTurnsTheMainCameraHalfRoundItsUpAxis) {
    Camera* c = addPortalCamera();
    portal->Destination = source;
    mainCamera->transform()->SetPositionAndRotation(Vector3(5, 2, 4), Quaternion::Euler(15, 200, 0));
    step();
    const Quaternion half = Quaternion::AngleAxis(180, source->up());
    // With both ends in one place the mapping reduces to turning the offset from the source by 180
    // degrees, so the camera's distance from it stays the same.
    expectNear(c->transform()->position(), source->position() + half * (Vector3(5, 2, 4) - source->position()));
    expectSameRotation(c->transform()->rotation(), half * Quaternion::Euler(15, 200, 0));
}

TEST_F(PortalTest, EveryPortalCameraGetsThePoseAndTheObliqueProjectionOfTheMainCamera) {
    mainCamera->setFieldOfView(45);
    // The moving main camera shows that the portal follows every frame and uses the position after
    // the move, not the one from before it.
    mainCamera->gameObject()->AddComponent<Mover>()->velocity = Vector3(0.5f, 0, 0.25f);
    Camera* first = addPortalCamera();
    Camera* second = addPortalCamera();
    second->setEnabled(false);  // placed all the same
    // A field of view unlike the main camera's 45 would show in the matrix comparison below if the
    // portal kept it.
    second->setFieldOfView(100);
    placeMain(Vector3(0.5f, 1, 3), Quaternion::Euler(0, 170, 0));
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        // Worked out before the step, since the mover changes the position during it.
        const Vector3 moved = mainCamera->transform()->position() + Vector3(0.5f, 0, 0.25f);
        step();
        expectNear(mainCamera->transform()->position(), moved);
        // The pose is that of the main camera after its move in this frame.
        const Vector3 expected = destination->TransformPoint(Quaternion::AngleAxis(180, Vector3::up()) *
                                                             source->InverseTransformPoint(moved));
        for (Camera* c : {first, second}) {
            expectNear(c->transform()->position(), expected);
            EXPECT_EQ(c->transform()->rotation(), first->transform()->rotation());
            EXPECT_TRUE(c->hasExplicitProjection());
        }
        EXPECT_EQ(second->projectionMatrix(), first->projectionMatrix());
        // Rows 0, 1 and 3 are the main camera's; points of the destination's plane land on the near plane.
        const Matrix4x4 base = mainCamera->projectionMatrix();
        // Tilting the near plane changes row 2 alone, the one that yields clip z. Screen position
        // and perspective must stay those of the main camera, or the portal image would not line
        // up.
        for (int row : {0, 1, 3}) EXPECT_EQ(first->projectionMatrix().GetRow(row), base.GetRow(row));
        const Matrix4x4 toClip = first->projectionMatrix() * first->worldToCameraMatrix();
        // Local z is 0 for all three, so they lie in the destination's plane at different places;
        // one point would not prove the tilt.
        for (Vector3 local : {Vector3(0, 0, 0), Vector3(1, 2, 0), Vector3(-3, 0.5f, 0)}) {
            const Vector4 clip = toClip * Vector4(destination->TransformPoint(local), 1);
            // The near plane is where clip z equals -w, so the sum must vanish. The tolerance
            // grows with w because rounding errors do, and the constant part covers a small w.
            EXPECT_NEAR(clip.z + clip.w, 0.0f, 1e-4f * std::fabs(clip.w) + 1e-4f);
        }
        // A point just beyond the plane, in front of the portal camera, lies inside the clip volume.
        const Vector4 beyond = toClip * Vector4(destination->position() + destination->forward() * 0.5f, 1);
        // Between -w and w means behind the near plane and before the far one. This also catches a
        // plane facing the wrong way, which the points on the plane itself would not show.
        EXPECT_GT(beyond.z, -beyond.w);
        EXPECT_LT(beyond.z, beyond.w);
    }
}

}  // namespace
