#include <gtest/gtest.h>

#include <cmath>

#include "support/engine_fixture.h"

using namespace platform;

namespace {

void expectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

using TransformTest = testing_support::EngineTest;

TEST_F(TransformTest, WorldPlacementComposesThroughParents) {
    Transform* p = make("p")->transform();
    Transform* c = make("c", p)->transform();
    p->setPosition({1, 0, 0});
    p->setEulerAngles({0, 90, 0});
    p->setLocalScale({2, 2, 2});
    c->setLocalPosition({0, 0, 1});
    expectNear(c->position(), {3, 0, 0});
    expectNear(c->forward(), {1, 0, 0});
    expectNear(c->right(), {0, 0, -1});
    expectNear(c->lossyScale(), {2, 2, 2});
    c->setPosition({1, 0, 0});
    expectNear(c->localPosition(), {0, 0, 0});
}

TEST_F(TransformTest, WorldRotationUnderARotatedParentAppliesTheChildsTurnFirst) {
    Transform* p = make("p")->transform();
    Transform* c = make("c", p)->transform();
    Transform* g = make("g", c)->transform();
    p->setEulerAngles({0, 90, 0});
    c->setLocalPosition({0, 0, 1});
    c->setLocalEulerAngles({90, 0, 0});
    g->setLocalPosition({0, 0, 1});
    // The child pitches its forward down to -y, then the parent's yaw keeps it there and turns its up to +x.
    expectNear(c->forward(), {0, -1, 0});
    expectNear(c->up(), {1, 0, 0});
    expectNear(g->position(), {1, -1, 0});
    // Setting the world rotation under the turned parent gives back the local turn that composes to it.
    const Quaternion world = Quaternion::Euler({30, 45, 60});
    c->setRotation(world);
    EXPECT_NEAR(std::fabs(Quaternion::Dot(c->rotation(), world)), 1, 1e-5f);
    EXPECT_NEAR(std::fabs(Quaternion::Dot(c->localRotation(), Quaternion::Inverse(p->rotation()) * world)), 1, 1e-5f);
}

TEST_F(TransformTest, SettingTheWorldPositionUnderAParentFlattenedOnOneAxisKeepsTheOtherAxes) {
    Transform* p = make("p")->transform();
    Transform* c = make("c", p)->transform();
    p->setPosition({10, 20, 30});
    p->setEulerAngles({0, 0, 90});
    p->setLocalScale({2, 1, 0});
    c->setPosition({10, 26, 30});
    expectNear(c->localPosition(), {3, 0, 0});
    expectNear(c->position(), {10, 26, 30});
}

TEST_F(TransformTest, ReparentingKeepsWorldOrLocalPlacement) {
    Transform* p = make("p")->transform();
    p->setPosition({5, 0, 0});
    p->setEulerAngles({0, 90, 0});
    Transform* a = make("a")->transform();
    Transform* b = make("b")->transform();
    a->setPosition({1, 2, 3});
    b->setPosition({1, 2, 3});
    a->SetParent(p, true);
    b->SetParent(p, false);
    expectNear(a->position(), {1, 2, 3});
    expectNear(a->rotation() * Vector3::forward(), Vector3::forward());
    expectNear(b->localPosition(), {1, 2, 3});
    expectNear(b->position(), {8, 2, -1});
    EXPECT_EQ(p->childCount(), 2);
    EXPECT_EQ(b->GetSiblingIndex(), 1);
    b->SetSiblingIndex(0);
    EXPECT_EQ(p->GetChild(0), b);
    b->SetParent(nullptr);
    EXPECT_EQ(scene->GetRootGameObjects().back(), b->gameObject());
    EXPECT_EQ(p->Find("a"), a);
}

TEST_F(TransformTest, TurningAboutOwnAxesAndAboutAWorldPivot) {
    Transform* t = make("t")->transform();
    t->setEulerAngles({0, 90, 0});
    t->Rotate({90, 0, 0}, Space::Self);  // pitch about its own right axis, which is world back
    expectNear(t->forward(), {0, -1, 0});
    Transform* orbit = make("o")->transform();
    orbit->setPosition({2, 0, 0});
    orbit->RotateAround({1, 0, 0}, Vector3::up(), 90);
    expectNear(orbit->position(), {1, 0, -1});
    expectNear(orbit->forward(), {1, 0, 0});
}

TEST_F(TransformTest, MakingAnObjectItsOwnDescendantIsRefused) {
    Transform* p = make("p")->transform();
    Transform* c = make("c", p)->transform();
    p->SetParent(c);
    EXPECT_EQ(p->parent(), nullptr);
    EXPECT_EQ(logTexts(LogLevel::Error).size(), 1u);
}

}  // namespace
