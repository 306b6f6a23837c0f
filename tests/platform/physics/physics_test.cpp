/*
 * Checks raycasts, collider bounds and trigger callbacks against a real engine that the tests step
 * by hand. Ray and bounds tests query the scene straight after building it, with no step in
 * between. Trigger tests place a zone and a body, step the engine and compare the lines that
 * logging behaviours append to one shared list, so the order of callbacks across objects is
 * checked along with their content. The list is emptied for each test and by each frame() call,
 * while a bare step() keeps adding to it.
 */
#include "platform/physics/physics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/engine_fixture.h"

using namespace platform;

namespace {

// Global because AddComponent creates the behaviours without arguments, which leaves no
// constructor through which to hand them a list.
std::vector<std::string> g_events;

/// Writes "<object> <moment> <other>" for every trigger callback it gets.
class TriggerLog : public Behaviour {
public:
    void OnTriggerEnter(Collider* other) override { g_events.push_back(cat(name(), " enter ", other->name())); }
    void OnTriggerStay(Collider* other) override { g_events.push_back(cat(name(), " stay ", other->name())); }
    void OnTriggerExit(Collider* other) override { g_events.push_back(cat(name(), " exit ", other->name())); }
};

class PhysicsTest : public testing_support::EngineTest {
protected:
    PhysicsTest() {
        frameTime = 0.02f;  // one fixed step per frame
        g_events.clear();
    }
    BoxCollider* box(const std::string& name, Vector3 position, Vector3 size = Vector3::one()) {
        GameObject* go = make(name);
        go->transform()->setPosition(position);
        auto* c = go->AddComponent<BoxCollider>();
        // The size is in local units, so the default box reaches 0.5 from its position on each
        // axis: one at z = 5 starts at 4.5.
        c->size = size;
        return c;
    }
    /// A trigger zone and a body with a rigidbody, both logging, the body `distance` away along x.
    void zoneAndBody(float distance, bool rigidbody = true) {
        // The zone spans -1 to 1 on x and the body 0.5 to either side of its position, so they
        // touch up to a distance of about 1.5. The zone gets no rigidbody; the pair depends on the
        // body's.
        zone = box("zone", Vector3(0, 0, 0), Vector3(2, 2, 2));
        zone->isTrigger = true;
        zone->gameObject()->AddComponent<TriggerLog>();
        body = box("body", Vector3(distance, 0, 0));
        if (rigidbody) body->gameObject()->AddComponent<Rigidbody>();
        body->gameObject()->AddComponent<TriggerLog>();
    }
    /// The events of the next frame.
    std::vector<std::string> frame() {
        // Drops what earlier steps logged. To collect events over several frames, call step()
        // directly and read the list afterwards.
        g_events.clear();
        step();
        return g_events;
    }
    void moveBody(float x) { body->transform()->setPosition(Vector3(x, 0, 0)); }
    BoxCollider* zone = nullptr;
    BoxCollider* body = nullptr;
};

using Events = std::vector<std::string>;

void expectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(PhysicsTest, RaycastGivesTheNearestHit) {
    BoxCollider* farBox = box("far", Vector3(0, 0, 10));
    BoxCollider* nearBox = box("near", Vector3(0, 0, 5));
    RaycastHit hit;
    // The direction has length 2 on purpose: the distance must still come out as 4.5 world units,
    // not 2.25 multiples of the direction.
    ASSERT_TRUE(Physics::Raycast(Ray(Vector3(0, 0, 0), Vector3(0, 0, 2)), hit));
    EXPECT_EQ(hit.collider.get(), nearBox);
    EXPECT_EQ(hit.transform(), nearBox->transform());
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);
    expectNear(hit.point, Vector3(0, 0, 4.5f));
    expectNear(hit.normal, Vector3(0, 0, -1));
    EXPECT_EQ(Physics::RaycastAll(Ray(Vector3(0, 0, 0), Vector3::forward())).size(), 2u);
    // The far box was created first, so finding it at index 1 shows that the hits are not in
    // creation order.
    EXPECT_EQ(Physics::RaycastAll(Ray(Vector3(0, 0, 0), Vector3::forward()))[1].collider.get(), farBox);

    // The limit of 4.4 ends just short of the face at 4.5. The hit still holds the near box from
    // the first cast, so the null collider shows that a miss resets it.
    EXPECT_FALSE(Physics::Raycast(Ray(Vector3(0, 0, 0), Vector3::forward()), hit, 4.4f));
    EXPECT_EQ(hit.collider.get(), nullptr);
    EXPECT_FALSE(Physics::Raycast(Ray(Vector3(0, 0, 0), Vector3::back()), hit));     // behind
    EXPECT_FALSE(Physics::Raycast(Ray(Vector3(0, 3, 0), Vector3::forward()), hit));  // beside
    // From inside the near box: the far one.
    ASSERT_TRUE(Physics::Raycast(Ray(Vector3(0, 0, 5), Vector3::forward()), hit));
    EXPECT_EQ(hit.collider.get(), farBox);
}

TEST_F(PhysicsTest, RaycastSkipsWhatDoesNotTakePart) {
    BoxCollider* nearBox = box("near", Vector3(0, 0, 5));
    BoxCollider* farBox = box("far", Vector3(0, 0, 10));
    const Ray ray(Vector3(0, 0, 0), Vector3::forward());
    RaycastHit hit;
    // One way to take the near box out of the ray's path. The cases share a scene, so undo must
    // restore everything that apply changed.
    struct Case {
        const char* what;
        std::function<void()> apply, undo;
        QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal;
    };
    PhysicsService& physics = engine.service<PhysicsService>();
    std::vector<Case> cases = {
        {"disabled", [&] { nearBox->setEnabled(false); }, [&] { nearBox->setEnabled(true); }},
        {"inactive", [&] { nearBox->gameObject()->SetActive(false); }, [&] { nearBox->gameObject()->SetActive(true); }},
        {"ignore raycast layer", [&] { nearBox->gameObject()->setLayer(2); },
         [&] { nearBox->gameObject()->setLayer(0); }},
        {"trigger, ignored by the query", [&] { nearBox->isTrigger = true; }, [&] { nearBox->isTrigger = false; },
         QueryTriggerInteraction::Ignore},
        {"trigger, ignored globally",
         [&] {
             nearBox->isTrigger = true;
             // The flag only matters for a query left at UseGlobal, and only for triggers, so this
             // case has to change both the box and the service.
             physics.queriesHitTriggers = false;
         },
         [&] {
             nearBox->isTrigger = false;
             physics.queriesHitTriggers = true;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.apply();
        ASSERT_TRUE(Physics::Raycast(ray, hit, mathf::Infinity, Physics::DefaultRaycastLayers, c.query));
        EXPECT_EQ(hit.collider.get(), farBox);
        c.undo();
        // The second cast proves that undo worked, so the next case starts with the near box
        // hittable again.
        ASSERT_TRUE(Physics::Raycast(ray, hit, mathf::Infinity, Physics::DefaultRaycastLayers, c.query));
        EXPECT_EQ(hit.collider.get(), nearBox);
    }
    // Layer 2 is left out of DefaultRaycastLayers but is part of AllLayers, so the mask alone
    // brings the box back.
    nearBox->gameObject()->setLayer(2);
    EXPECT_TRUE(Physics::Raycast(ray, hit, mathf::Infinity, Physics::AllLayers));
    nearBox->isTrigger = true;
    EXPECT_TRUE(Physics::Raycast(ray, hit, mathf::Infinity, Physics::AllLayers));  // triggers are hit
    EXPECT_EQ(hit.collider.get(), nearBox);
}

TEST_F(PhysicsTest, RaycastAndBoundsFollowTheTransform) {
    BoxCollider* c = box("turned", Vector3(0, 0, 10));
    c->transform()->setLocalEulerAngles(Vector3(0, 30, 0));
    c->transform()->setLocalScale(Vector3(2, 2, 2));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray(Vector3(0, 0, 0), Vector3::forward()), hit));
    // Scaling by 2 puts the face 1 unit from the centre. Turned by 30 degrees, it crosses the ray
    // 1 / cos 30 = 1.1547 before the centre, which gives a distance of about 8.845.
    const float toFace = 1 / std::cos(30 * mathf::Deg2Rad);
    EXPECT_NEAR(hit.distance, 10 - toFace, 1e-4f);
    expectNear(hit.normal, Vector3(-0.5f, 0, -std::cos(30 * mathf::Deg2Rad)));

    BoxCollider* b = box("bounds", Vector3(10, 0, 0), Vector3(2, 4, 6));
    b->center = Vector3(1, 0, 0);
    b->transform()->setLocalScale(Vector3(1, 2, 1));
    // Scale applies to size and centre alike: y grows from 4 to 8, while the centre offset of 1 on
    // x is unscaled and lands at 11.
    expectNear(b->bounds().center, Vector3(11, 0, 0));
    expectNear(b->bounds().size(), Vector3(2, 8, 6));
    b->transform()->setLocalEulerAngles(Vector3(0, 90, 0));
    // A quarter turn about y takes +x to -z, so the offset centre moves to z = -1 and the x and z
    // sizes swap. The box now spans 7 to 13 on x, and its corner (13, 4, 0) counts as inside.
    expectNear(b->bounds().center, Vector3(10, 0, -1));
    expectNear(b->bounds().size(), Vector3(6, 8, 2));
    EXPECT_TRUE(b->bounds().Contains(Vector3(13, 4, 0)));
    EXPECT_FALSE(b->bounds().Contains(Vector3(13.1f, 0, 0)));
}

TEST_F(PhysicsTest, TriggerEnterStayExitAcrossFrames) {
    zoneAndBody(5);
    EXPECT_EQ(frame(), Events{});
    moveBody(1.4f);  // touching from the side
    // The first step in contact gives only the enter; stays begin with the following step.
    EXPECT_EQ(frame(), (Events{"zone enter body", "body enter zone"}));
    EXPECT_EQ(frame(), (Events{"zone stay body", "body stay zone"}));
    moveBody(0);
    EXPECT_EQ(frame(), (Events{"zone stay body", "body stay zone"}));
    moveBody(1.6f);
    EXPECT_EQ(frame(), (Events{"zone exit body", "body exit zone"}));
    EXPECT_EQ(frame(), Events{});
}

TEST_F(PhysicsTest, InOneStepEntersComeFirstThenStaysThenExits) {
    // With the body at -0.4 it spans -0.9 to 0.1 and overlaps the left box, which ends at -0.8. At
    // 0.4 it spans -0.1 to 0.9 and overlaps the right box, which starts at 0.8. The side boxes
    // have no log, so only the body reports them.
    zoneAndBody(0);
    BoxCollider* left = box("left", Vector3(-1.3f, 0, 0));  // touches the body where it is now
    left->isTrigger = true;
    BoxCollider* right = box("right", Vector3(1.3f, 0, 0));  // touches it once it has moved
    right->isTrigger = true;
    moveBody(-0.4f);
    frame();
    moveBody(0.4f);  // leaves the left zone, stays in the middle one, enters the right one
    EXPECT_EQ(frame(), (Events{"body enter right", "zone stay body", "body stay zone", "body exit left"}));
}

TEST_F(PhysicsTest, CallbacksRunInEveryFixedStep) {
    zoneAndBody(0);
    frameTime = 0.05f;  // two fixed steps in the first frame, three in the second (0.1 s in all)
    EXPECT_EQ(frame(), (Events{"zone enter body", "body enter zone", "zone stay body", "body stay zone"}));
    // Three steps with a stay for each of the two listeners make six events.
    EXPECT_EQ(frame().size(), 6u);
}

TEST_F(PhysicsTest, PairsNeedATriggerAndARigidbody) {
    struct Case {
        const char* what;
        bool rigidbody;
        std::function<void()> setUp;
    };
    // The lambdas read zone and body when they run, after zoneAndBody has assigned the new pair
    // for that case.
    std::vector<Case> cases = {
        {"no rigidbody", false, [] {}},
        {"no trigger", true, [&] { zone->isTrigger = false; }},
        {"one rigidbody for both", false,
         [&] {
             // Under the body, the zone's collider belongs to the same rigidbody, and colliders of
             // one rigidbody do not trigger each other.
             zone->transform()->SetParent(body->transform());
             body->gameObject()->AddComponent<Rigidbody>();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_events.clear();
        zoneAndBody(0, c.rigidbody);
        c.setUp();
        step(3);
        EXPECT_EQ(g_events, Events{});
        // Destruction takes effect at the end of a frame, hence the extra step; otherwise the old
        // pair would still overlap the next case's boxes.
        Destroy(zone->gameObject());
        Destroy(body->gameObject());
        step();
    }
}

TEST_F(PhysicsTest, RigidbodyOnAParentHearsItsChildColliders) {
    // At distance 5 the body stays clear of the zone, so the events come from the child alone.
    zoneAndBody(5);
    GameObject* parent = make("parent");
    parent->AddComponent<Rigidbody>();
    parent->AddComponent<TriggerLog>();
    BoxCollider* child = box("child", Vector3(0, 0, 0));
    child->transform()->SetParent(parent->transform());
    // The callback goes to the object that owns the rigidbody, but the zone is told of the
    // collider that touched it, which is the child.
    EXPECT_EQ(frame(), (Events{"zone enter child", "parent enter zone"}));  // the child itself has no log
}

TEST_F(PhysicsTest, DisabledBehavioursHearTriggers) {
    zoneAndBody(0);
    zone->GetComponent<TriggerLog>()->setEnabled(false);
    EXPECT_EQ(frame(), (Events{"zone enter body", "body enter zone"}));
}

TEST_F(PhysicsTest, ADestroyedColliderExitsAtTheEndOfItsFrame) {
    zoneAndBody(0);
    // Gets the enter out of the way, so the next frame starts with a stay.
    step();
    Ref<BoxCollider> gone = zone;
    Destroy(zone->gameObject());
    // The frame still touches it; at its end, before removal, both hear the exit.
    EXPECT_EQ(frame(), (Events{"zone stay body", "body stay zone", "zone exit body", "body exit zone"}));
    EXPECT_EQ(gone.get(), nullptr);
    EXPECT_EQ(frame(), Events{});

    // Only the collider component destroyed: its object hears the exit too.
    zone = box("zone2", Vector3(0, 0, 0), Vector3(2, 2, 2));
    zone->isTrigger = true;
    zone->gameObject()->AddComponent<TriggerLog>();
    frame();
    Destroy(zone);
    // This zone was made after the body, so the body now comes first in the pair, the reverse of
    // the order above.
    EXPECT_EQ(frame(), (Events{"body stay zone2", "zone2 stay body", "body exit zone2", "zone2 exit body"}));
    EXPECT_EQ(frame(), Events{});
}

TEST_F(PhysicsTest, ADeactivatedOrDisabledColliderExitsToTheOtherSide) {
    zoneAndBody(0);
    step();
    body->gameObject()->SetActive(false);
    // An inactive object hears nothing, not even its own exit. Disabling just the collider, as
    // done to the zone below, leaves its object active, so both sides hear that exit.
    EXPECT_EQ(frame(), (Events{"zone exit body"}));
    body->gameObject()->SetActive(true);
    // Coming back counts as a new contact, so it starts with an enter rather than a stay.
    EXPECT_EQ(frame(), (Events{"zone enter body", "body enter zone"}));
    zone->setEnabled(false);
    EXPECT_EQ(frame(), (Events{"zone exit body", "body exit zone"}));
    EXPECT_EQ(frame(), Events{});
}

/// Deactivates the other collider's object and makes a new trigger on its own object when something enters.
class Reactor : public Behaviour {
public:
    // Changes the set of colliders while the callbacks of the same step are still being delivered.
    void OnTriggerEnter(Collider* other) override {
        other->gameObject()->SetActive(false);
        auto* extra = gameObject()->AddComponent<BoxCollider>();
        extra->isTrigger = true;
        g_events.push_back(cat(name(), " reacted"));
    }
};

TEST_F(PhysicsTest, CallbacksMayChangeWhatTouches) {
    zoneAndBody(0);
    // Added after the log, so the zone's enter line precedes the reaction.
    zone->gameObject()->AddComponent<Reactor>();
    // The zone's callbacks deactivate the body before it hears its own enter.
    EXPECT_EQ(frame(), (Events{"zone enter body", "zone reacted"}));
    // The pair had been entered, so the zone is still owed an exit although the body is inactive.
    // The added trigger contributes nothing, as the body was gone before it could touch.
    EXPECT_EQ(frame(), (Events{"zone exit body"}));
    EXPECT_EQ(frame(), Events{});
}

}  // namespace
