/*
 * Checks an asset that holds a position, Euler angles and a scale and copies them to or from a
 * Transform. The tests apply values under moved, scaled and turned parents to show that local
 * placement is meant, then carry a placement from one object to another through the asset. The
 * last one looks the type up in the registry and applies it by name.
 */
#include "lesson/TransformData.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/engine_fixture.h"

using namespace platform;

namespace {

using TransformDataTest = testing_support::EngineTest;

// Used where values pass through a quaternion or a parent's transform and pick up rounding; plain
// stored values are compared exactly instead.
void expectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(TransformDataTest, ConstructionValues) {
    auto* data = engine.createAsset<TransformData>();
    EXPECT_EQ(data->position, Vector3(0, 0, 0));
    EXPECT_EQ(data->rotationEuler, Vector3(0, 0, 0));
    // A scale of one lets an untouched asset place an object at its parent's origin in normal
    // size; zero would collapse it.
    EXPECT_EQ(data->scale, Vector3(1, 1, 1));
}

TEST_F(TransformDataTest, ApplySetsLocalPlacementUnderAParent) {
    GameObject* parent = make("parent");
    parent->transform()->setPosition(Vector3(10, 0, 0));
    parent->transform()->setLocalScale(Vector3(2, 2, 2));
    GameObject* child = make("child", parent->transform());
    auto* data = engine.createAsset<TransformData>();
    data->position = Vector3(1, 2, 3);
    data->rotationEuler = Vector3(10, 20, 30);
    data->scale = Vector3(0.5f, 4, 1);

    data->ApplyToTransform(child->transform());
    EXPECT_EQ(child->transform()->localPosition(), Vector3(1, 2, 3));
    expectNear(child->transform()->localEulerAngles(), Vector3(10, 20, 30));
    EXPECT_EQ(child->transform()->localScale(), Vector3(0.5f, 4, 1));
    // The parent doubles the local position and then adds its own: 10 + 2 · 1 = 12, 2 · 2 = 4, 2 ·
    // 3 = 6.
    expectNear(child->transform()->position(), Vector3(12, 4, 6));

    data->ApplyToTransform(nullptr);  // no target: nothing to place
    EXPECT_EQ(data->position, Vector3(1, 2, 3));
}

TEST_F(TransformDataTest, ApplySetsLocalNotWorldAnglesUnderARotatedParent) {
    GameObject* parent = make("parent");
    parent->transform()->setEulerAngles(Vector3(0, 90, 0));
    GameObject* child = make("child", parent->transform());
    auto* data = engine.createAsset<TransformData>();
    data->rotationEuler = Vector3(10, 20, 30);
    data->ApplyToTransform(child->transform());
    expectNear(child->transform()->localEulerAngles(), Vector3(10, 20, 30));
    // The parent's turn about y adds to the child's own: 90 + 20 = 110, with x and z unchanged.
    // Had the angles been written as world angles, this would read 20.
    expectNear(child->transform()->eulerAngles(), Vector3(10, 110, 30));
}

TEST_F(TransformDataTest, CaptureThenApplyCarriesLocalPlacement) {
    GameObject* from = make("from", make("fromParent")->transform());
    // The offset puts the source at (-2, 4, 12) in the world, so capturing the world position
    // would not give the expected (3, -1, 7).
    from->transform()->parent()->setPosition(Vector3(-5, 5, 5));
    from->transform()->setLocalPosition(Vector3(3, -1, 7));
    from->transform()->setLocalEulerAngles(Vector3(45, 300, 15));
    from->transform()->setLocalScale(Vector3(2, 3, 4));
    GameObject* to = make("to");
    // A far-off start shows that applying replaces the old placement and does not add to it.
    to->transform()->setPosition(Vector3(100, 100, 100));

    auto* data = engine.createAsset<TransformData>();
    data->CaptureFromTransform(from->transform());
    EXPECT_EQ(data->position, Vector3(3, -1, 7));
    // The angle of 300 must come back as 300, not as the equal turn of -60.
    expectNear(data->rotationEuler, Vector3(45, 300, 15));
    EXPECT_EQ(data->scale, Vector3(2, 3, 4));

    data->ApplyToTransform(to->transform());
    EXPECT_EQ(to->transform()->localPosition(), Vector3(3, -1, 7));
    Quaternion a = from->transform()->localRotation(), b = to->transform()->localRotation();
    // A quaternion and its negative describe the same rotation, so the dot product may be 1 or -1;
    // its absolute value accepts both.
    EXPECT_NEAR(std::fabs(Quaternion::Dot(a, b)), 1, 1e-5f);
    EXPECT_EQ(to->transform()->localScale(), Vector3(2, 3, 4));
}

TEST_F(TransformDataTest, RegisteredAsAnAuthoredAsset) {
    const TypeInfo* type = TypeRegistry::instance().find("TransformData");
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(type->isObject);
    EXPECT_FALSE(type->isComponent);
    EXPECT_EQ(type->base, &typeOf<Object>());
    EXPECT_EQ(type->attributes,
              (std::map<std::string, std::string>{
                  {"menuName", "ScriptableObjects/TransformData"}, {"fileName", "TransformData"}, {"order", "1"}}));
    ASSERT_EQ(type->fields.size(), 3u);
    EXPECT_EQ(type->fields[0].name, "position");
    EXPECT_EQ(type->fields[1].name, "rotationEuler");
    EXPECT_EQ(type->fields[2].name, "scale");
    for (const FieldInfo& f : type->fields) EXPECT_TRUE(f.stored);
    for (const char* op : {"ApplyToTransform", "CaptureFromTransform"}) {
        const OperationInfo* info = type->findOperation(op);
        // The lookup gives null for an unknown name, so the test stops here before reading the
        // argument type.
        ASSERT_NE(info, nullptr) << op;
        EXPECT_EQ(info->arg, ArgKind::Object);
        // The argument has to be declared as a Transform, since the call by name below passes one
        // as a generic object argument.
        EXPECT_EQ(info->objectType, &typeOf<Transform>());
    }
    ASSERT_EQ(type->operations.size(), 2u);
    EXPECT_EQ(type->operations[0].name, "ApplyToTransform");

    // Called by name, as content would.
    auto* data = engine.createAsset<TransformData>();
    // Position alone is changed, so the value found on the target can have come only through the
    // named call.
    data->position = Vector3(4, 5, 6);
    GameObject* go = make("target");
    EXPECT_TRUE(callByName(data, "ApplyToTransform", Arg::of(go->transform())));
    EXPECT_EQ(go->transform()->localPosition(), Vector3(4, 5, 6));
}

}  // namespace
