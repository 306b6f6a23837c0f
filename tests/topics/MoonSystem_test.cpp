/*
 * Checks the vector a moon's material receives from the earth's local Z angle. Each frame the
 * control divides the angle by 360, writes the result into a vector whose layout depends on
 * whether it passes 0.99, and logs it. The value goes to the renderer's own material instance.
 */
#include "topics/MoonSystem.h"

#include <cmath>

#include "support/engine_fixture.h"

using namespace platform;

namespace {

class MoonSystemTest : public testing_support::EngineTest {
protected:
    Material* shared = engine.createAsset<Material>("Moon");
    GameObject* earth = make("Earth");
    GameObject* moon = make("Moon");
    MeshRenderer* renderer = moon->AddComponent<MeshRenderer>();
    MoonSystem* system = moon->AddComponent<MoonSystem>();

    void SetUp() override {
        renderer->sharedMaterial = shared;
        system->earth = earth->transform();
    }
};

TEST_F(MoonSystemTest, TheVectorSwapsItsXAndZInTheLast3Point6DegreesOfATurn) {
    struct Case {
        float angle;
        float a;
        bool swapped;
    };
    // 357 / 360 is 0.9916667, past 0.99, so x and z are swapped; 356 / 360 is 0.9888889 and keeps
    // the normal order.
    const Case cases[] = {
        {357, 0.9916667f, true},
        {356, 0.9888889f, false},
        {356.4f, 0.99f, true},  // the float nearest 0.99 lies above the double 0.99
        {std::nextafter(356.4f, 0.0f), 0.98999989f, false},
        {90, 0.25f, false},
        {0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        earth->transform()->setLocalEulerAngles({0, 0, c.angle});
        // Confirms the angle survives being set and read back; a rounding change would move the
        // cases next to the limit.
        ASSERT_EQ(earth->transform()->localEulerAngles().z, c.angle);
        clearLog();
        step();
        const Vector4 v = renderer->drawnMaterial()->GetVector("Vector3_BB28AB1D");
        // Takes the value from the slot where this layout puts it; the comparison of the whole
        // vector then catches a wrong layout.
        const float a = c.swapped ? v.x : v.z;
        EXPECT_NEAR(a, c.a, 6e-8f);  // within one step of the float
        EXPECT_EQ(v, c.swapped ? Vector4(a, 0, -1, 0) : Vector4(-1, 0, a, 0));
        EXPECT_EQ(logTexts(LogLevel::Info), std::vector<std::string>{str(a)});
    }
    EXPECT_EQ(str(0.9916667f), "0.9916667");
    EXPECT_FALSE(shared->HasProperty("Vector3_BB28AB1D"));
}

}  // namespace
