/*
 * Turns an earth transform and checks the shade that two sky drivers derive from it, one from the
 * y angle and one from the z angle. Both renderers start from the same shared material, yet each
 * must end up with its own value.
 */
#include "topics/nightCycle.h"

#include "support/engine_fixture.h"
#include "topics/nightCycle_va.h"

using namespace platform;

namespace {

class NightCycleTest : public testing_support::EngineTest {
protected:
    Material* shared = engine.createAsset<Material>("Night");
    GameObject* earth = make("Earth");

    template <class Driver>
    MeshRenderer* drive() {
        GameObject* sky = make("Sky");
        auto* r = sky->AddComponent<MeshRenderer>();
        r->sharedMaterial = shared;
        sky->AddComponent<Driver>()->earth = earth->transform();
        return r;
    }
    float shade(MeshRenderer* r) { return r->drawnMaterial()->GetFloat("Vector1_4385052A"); }
};

TEST_F(NightCycleTest, TheShadeIsHalfTheEarthAngleOver180OfItsOwnAxisAndSign) {
    MeshRenderer* byY = drive<nightCycle>();
    MeshRenderer* byZ = drive<nightCycle_va>();
    struct Case {
        Vector3 angles;
        float y, z;
    };
    // For y, 180 degrees gives -(180 / 180) / 2 = -0.5; for z, 270 gives (270 / 180) / 2 = 0.75.
    const Case cases[] = {{{0, 90, 0}, -0.25f, 0}, {{0, 0, 90}, 0, 0.25f}, {{0, 180, 270}, -0.5f, 0.75f}};
    for (const Case& c : cases) {
        earth->transform()->setLocalEulerAngles(c.angles);
        // Leaves only this frame's lines in the log: the y driver's first, as it was created
        // first.
        clearLog();
        step();
        EXPECT_NEAR(shade(byY), c.y, 1e-6f);
        EXPECT_NEAR(shade(byZ), c.z, 1e-6f);
        EXPECT_EQ(logTexts(LogLevel::Info), (std::vector<std::string>{str(shade(byY)), str(shade(byZ))}));
    }
    EXPECT_FALSE(shared->HasProperty("Vector1_4385052A"));
}

}  // namespace
