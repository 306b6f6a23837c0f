/*
 * Steps a small scene through time and reads the cutoff height that DissolveObject writes to the
 * material its renderer draws with. The fixture builds the object inactive, sets its stored height
 * as content would and then activates it, so the component starts with the height in place. The
 * tests cover the swing over a whole period, an object under a turned parent and a height of zero.
 */
#include "samples/DissolveObject.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

using namespace platform;

namespace {

/// Sets a stored field as content would.
void setField(Object* target, const char* name, const Json& value) {
    struct Plain final : ReadContext {
        Object* resolve(const Json&, const TypeInfo&) override { return nullptr; }
        [[noreturn]] void fail(const std::string& what) override { throw std::runtime_error(what); }
    } ctx;
    // The name must be that of a stored field, as the result of the lookup is used unchecked.
    target->type().findField(name)->read(static_cast<void*>(target), value, ctx);
}

class DissolveObjectTest : public testing_support::EngineTest {
protected:
    DissolveObjectTest() { frameTime = 0.5f; }
    Renderer* renderer = nullptr;
    Material* shared = engine.createAsset<Material>("dissolve");

    DissolveObject* dissolving(float y, float objectHeight = 1) {
        GameObject* go = make("statue");
        // Activation waits until the material and the height are set, so the component does not
        // start on defaults.
        go->SetActive(false);
        go->transform()->setPosition(Vector3(4, y, -1));
        renderer = go->AddComponent<MeshRenderer>();
        renderer->sharedMaterial = shared;
        auto* d = go->AddComponent<DissolveObject>();
        setField(d, "objectHeight", objectHeight);
        go->SetActive(true);
        return d;
    }
    float cutoff() { return renderer->drawnMaterial()->GetFloat("_CutoffHeight"); }
};

TEST_F(DissolveObjectTest, TheCutoffSwingsAboutTheObjectHeight) {
    dissolving(2);
    step();  // t = 0
    EXPECT_NE(renderer->drawnMaterial(), shared);
    EXPECT_EQ(cutoff(), 2);
    EXPECT_EQ(renderer->drawnMaterial()->GetFloat("_NoiseStrength"), 0.25f);
    EXPECT_FALSE(shared->HasProperty("_CutoffHeight"));
    // The frames are 0.5 s apart, so four more reach t = 2, a quarter of the 8 s period. A height
    // of 1 swings by half of it, from 1.5 to 2.5 about y = 2.
    step(4);  // t = 2: the top of the swing
    EXPECT_NEAR(cutoff(), 2.5f, 1e-5f);
    step(8);  // t = 6: the bottom
    EXPECT_NEAR(cutoff(), 1.5f, 1e-5f);
    step(4);  // t = 8: a whole period
    EXPECT_NEAR(cutoff(), 2, 1e-5f);
}

TEST_F(DissolveObjectTest, TheCutoffFollowsTheWorldHeightUnderATurnedParent) {
    GameObject* parent = make("plinth");
    parent->transform()->setPosition(Vector3(0, 10, 0));
    parent->transform()->setEulerAngles(Vector3(0, 0, 90));  // local x points up
    DissolveObject* d = dissolving(2, 0);
    d->transform()->SetParent(parent->transform(), false);  // keeps the local (4, 2, -1)
    step();
    // The parent stands at height 10 and its turn makes the local x of 4 point up: 10 + 4 = 14.
    EXPECT_NEAR(cutoff(), 14, 1e-5f);
}

TEST_F(DissolveObjectTest, WithoutHeightTheCutoffStaysAtTheObject) {
    dissolving(-3, 0);
    for (int i = 0; i < 6; ++i) {
        step();
        EXPECT_EQ(cutoff(), -3);
    }
}

}  // namespace
