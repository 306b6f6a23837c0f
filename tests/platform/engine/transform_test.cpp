/*
 * Checks how transforms combine local placement through their parents, and that world values stay
 * right while the hierarchy changes. The hand-computed tests set up small trees and compare within
 * a tolerance. The tests of kept values instead compare each queried world value exactly with one
 * rebuilt from the local values, using the composed helpers and expectFresh. Querying before a
 * change matters there, since that fills the kept values the change must then invalidate.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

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
    // The local offset (0, 0, 1) is scaled to (0, 0, 2), turned by the yaw to (2, 0, 0), then
    // moved by the parent's (1, 0, 0) to (3, 0, 0).
    expectNear(c->position(), {3, 0, 0});
    expectNear(c->forward(), {1, 0, 0});
    expectNear(c->right(), {0, 0, -1});
    expectNear(c->lossyScale(), {2, 2, 2});
    // This is the parent's own position, so the local offset must come back as zero whatever the
    // parent's turn and scale.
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
    // The yaw takes c's offset to (1, 0, 0); g then lies one unit along c's forward (0, -1, 0),
    // which gives (1, -1, 0).
    expectNear(g->position(), {1, -1, 0});
    // Setting the world rotation under the turned parent gives back the local turn that composes to it.
    const Quaternion world = Quaternion::Euler({30, 45, 60});
    c->setRotation(world);
    // A quaternion and its negation are the same rotation, so a dot product of 1 or -1 counts as
    // equal.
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
    // The world offset from the parent is (0, 6, 0). Undoing the turn of 90 about z gives (6, 0,
    // 0), and dividing by the x scale of 2 gives 3. The z scale of 0 can't be divided by, and that
    // axis has to come out as 0 without spoiling x and y.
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
    // With its local values kept, (1, 2, 3) is turned by the parent's yaw to (3, 2, -1) and moved
    // by (5, 0, 0) to (8, 2, -1).
    expectNear(b->position(), {8, 2, -1});
    EXPECT_EQ(p->childCount(), 2);
    EXPECT_EQ(b->GetSiblingIndex(), 1);
    b->SetSiblingIndex(0);
    EXPECT_EQ(p->GetChild(0), b);
    b->SetParent(nullptr);
    // A transform detached from its parent goes to the end of the scene's root list.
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
    // The offset from the pivot is (1, 0, 0); a quarter turn about up makes it (0, 0, -1), and
    // adding the pivot gives (1, 0, -1). The object's own facing turns by the same angle, as the
    // next check shows.
    expectNear(orbit->position(), {1, 0, -1});
    expectNear(orbit->forward(), {1, 0, 0});
}

TEST_F(TransformTest, MakingAnObjectItsOwnDescendantIsRefused) {
    Transform* p = make("p")->transform();
    Transform* c = make("c", p)->transform();
    p->SetParent(c);
    // The refusal leaves the hierarchy as it was and logs a single error.
    EXPECT_EQ(p->parent(), nullptr);
    EXPECT_EQ(logTexts(LogLevel::Error).size(), 1u);
}

// The oracle for kept world values: the composition from the local values, level by level, every time.
Matrix4x4 composedMatrix(const Transform* t) {
    Matrix4x4 local = Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
    // The parent's product is built first and the local matrix multiplied on its right. Float
    // products are not associative, so another grouping could differ in the last bits and break
    // the exact comparison in expectFresh.
    return t->parent() ? composedMatrix(t->parent()) * local : local;
}
Quaternion composedRotation(const Transform* t) {
    return t->parent() ? composedRotation(t->parent()) * t->localRotation() : t->localRotation();
}
Vector3 composedScale(const Transform* t) {
    // Scales combine component by component and rotation plays no part, so this is not read back
    // from the composed matrix.
    return t->parent() ? Vector3::Scale(composedScale(t->parent()), t->localScale()) : t->localScale();
}

/// Every world value of `t` and its parent equals, bit for bit, a fresh composition.
void expectFresh(const Transform* t) {
    // The cast gives both list elements the same type. For a root the second one is null and is
    // skipped.
    for (const Transform* at : {t, static_cast<const Transform*>(t->parent())}) {
        if (!at) continue;
        EXPECT_EQ(at->localToWorldMatrix(), composedMatrix(at)) << at->name();
        EXPECT_EQ(at->worldToLocalMatrix(), composedMatrix(at).inverse()) << at->name();
        EXPECT_EQ(at->rotation(), composedRotation(at)) << at->name();
        EXPECT_EQ(at->lossyScale(), composedScale(at)) << at->name();
        // The expected position goes through the parent's matrix, not through the transform's own,
        // because the rounding has to match exactly.
        const Vector3 p =
            at->parent() ? composedMatrix(at->parent()).MultiplyPoint3x4(at->localPosition()) : at->localPosition();
        EXPECT_EQ(at->position(), p) << at->name();
    }
}

// World values are kept between queries; whatever changes a transform or any of its parents (or moves it to
// another parent) must show in the next query of everything below it.
TEST_F(TransformTest, KeptWorldValuesFollowEveryChangeAbove) {
    struct Tree {
        Transform *top, *mid, *leaf, *other;
    };
    using Change = void (*)(Tree&);
    const std::pair<const char*, Change> kChanges[] = {
        {"top local position",
         [](Tree& t) {
             t.top->setLocalPosition({-4, 1, 2});
         }},
        {"top local rotation", [](Tree& t) { t.top->setLocalRotation(Quaternion::Euler(10, 200, 5)); }},
        {"top euler angles",
         [](Tree& t) {
             t.top->setLocalEulerAngles({0, 0, 33});
         }},
        {"top local scale",
         [](Tree& t) {
             t.top->setLocalScale({1, 3, 0.5f});
         }},
        {"mid world position",
         [](Tree& t) {
             t.mid->setPosition({7, 8, 9});
         }},
        {"mid world rotation", [](Tree& t) { t.mid->setRotation(Quaternion::Euler(45, 0, 0)); }},
        {"mid lossy scale",
         [](Tree& t) {
             t.mid->setLossyScale({3, 3, 3});
         }},
        {"mid turns about itself",
         [](Tree& t) {
             t.mid->Rotate({0, 30, 0});
         }},
        {"mid turns about an axis", [](Tree& t) { t.mid->Rotate(Vector3::right(), 15, Space::World); }},
        {"mid moves around a pivot",
         [](Tree& t) {
             t.mid->RotateAround({1, 1, 1}, Vector3::up(), 60);
         }},
        {"mid looks at a point",
         [](Tree& t) {
             t.mid->LookAt({0, 5, 5});
         }},
        {"mid moves to another parent", [](Tree& t) { t.mid->SetParent(t.other, false); }},
        {"mid moves keeping its place", [](Tree& t) { t.mid->SetParent(t.other, true); }},
        {"mid becomes a root", [](Tree& t) { t.mid->SetParent(nullptr, false); }},
        {"leaf world position",
         [](Tree& t) {
             t.leaf->setPosition({0, -1, 0});
         }},
        {"top under another", [](Tree& t) { t.top->SetParent(t.other, false); }},
        // The leaf's own change keeps what it knows of its parent's kept maps; the change above must still reach it.
        {"leaf moves, then mid",
         [](Tree& t) {
             t.leaf->setLocalPosition({1, 1, 1});
             t.mid->setLocalPosition({2, 0, 0});
         }},
        {"leaf moves, then top",
         [](Tree& t) {
             t.leaf->setLocalScale({2, 1, 1});
             t.top->setLocalEulerAngles({0, 45, 0});
         }},
        {"leaf moves, then to another parent",
         [](Tree& t) {
             t.leaf->setLocalPosition({1, 1, 1});
             t.leaf->SetParent(t.other, false);
         }},
    };
    for (const auto& [name, change] : kChanges) {
        SCOPED_TRACE(name);
        // A new tree is built for each change, so no change sees the effects or the kept values of
        // an earlier one.
        Tree t{make("top")->transform(), nullptr, nullptr, make("other")->transform()};
        t.mid = make("mid", t.top)->transform();
        t.leaf = make("leaf", t.mid)->transform();
        t.top->setLocalPosition({1, 2, 3});
        t.top->setLocalEulerAngles({0, 90, 0});
        t.top->setLocalScale({2, 2, 2});
        t.mid->setLocalPosition({0, 0.5f, 1});
        t.mid->setLocalEulerAngles({30, 0, 10});
        t.leaf->setLocalPosition({0.25f, 0, -1});
        t.other->setLocalPosition({-3, 0, 0});
        t.other->setLocalEulerAngles({0, 0, 90});
        t.leaf->setPosition(t.leaf->position());  // fills the parents' kept maps from world space
        const Matrix4x4 before = t.leaf->localToWorldMatrix();
        expectFresh(t.leaf);  // fills every other kept value
        // The values were all queried just before, so a change that fails to invalidate something
        // below it leaves an old value for the next expectFresh to catch.
        change(t);
        expectFresh(t.leaf);
        if (std::string_view(name) != "mid moves keeping its place") {  // the one change that keeps the leaf put
            // This guards against a table entry that has no effect on the leaf, which would pass
            // the freshness check without testing anything.
            EXPECT_FALSE(t.leaf->localToWorldMatrix() == before);
        }
        // A world position set after the change lands where asked: the maps from world space followed it too.
        t.leaf->setPosition({4, -2, 6});
        expectNear(t.leaf->position(), {4, -2, 6});
    }
}

TEST_F(TransformTest, CopiesPlacedUnderAParentComposeThroughIt) {
    GameObject* original = make("original");
    make("inner", original->transform())->transform()->setLocalPosition({0, 1, 0});
    Transform* p = make("p")->transform();
    p->setLocalPosition({5, 0, 0});
    p->setLocalEulerAngles({0, 90, 0});
    expectFresh(p);
    original->transform()->setLocalPosition({1, 0, 0});
    // Querying here fills the inner object's kept values while it hangs under the original. A copy
    // that went on using them under p would then fail the check in the loop.
    expectFresh(original->transform()->GetChild(0));
    for (bool stays : {false, true}) {
        GameObject* copy = Instantiate(original, p, stays);
        expectFresh(copy->transform()->GetChild(0));
        // When the copy stays, its world position remains (1, 0, 0). Otherwise (1, 0, 0) is taken
        // as local: the yaw turns it to (0, 0, -1) and the parent's offset makes it (5, 0, -1).
        expectNear(copy->transform()->position(), stays ? Vector3{1, 0, 0} : Vector3{5, 0, -1});
    }
}

}  // namespace
