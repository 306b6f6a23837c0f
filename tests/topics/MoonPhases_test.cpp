/*
 * Checks that moving a slider turns a light by value / 30 of a full circle. The control subscribes
 * to the slider when it starts, so a frame must be stepped before a change has effect, and from
 * then on the rotation is written inside the slider's notification.
 */
#include "topics/MoonPhases.h"

#include "support/engine_fixture.h"

using namespace platform;

namespace {

class MoonPhasesTest : public testing_support::EngineTest {
protected:
    GameObject* sky = make("Sky");
    GameObject* light = make("MoonLight", sky->transform());
    Slider* slider = make("Slider")->AddComponent<Slider>();
    MoonPhases* moon = light->AddComponent<MoonPhases>();

    void SetUp() override {
        slider->maxValue = 30;
        // The turned parent makes world and local rotation differ, so writing the wrong one would
        // fail the comparisons.
        sky->transform()->setEulerAngles({0, 45, 0});
        light->transform()->setRotation(Quaternion::Euler(10, 20, 30));
        moon->slider = slider;
    }
};

TEST_F(MoonPhasesTest, UntilTheSliderChangesTheAuthoredRotationStays) {
    const Quaternion authored = light->transform()->rotation();
    step(3);
    EXPECT_EQ(slider->onValueChanged.runtimeListenerCount(), 1);
    EXPECT_EQ(light->transform()->rotation(), authored);
    // A silent change followed by a frame shows that the value is not polled.
    slider->SetValueWithoutNotify(10);
    step();
    EXPECT_EQ(light->transform()->rotation(), authored);
}

TEST_F(MoonPhasesTest, TheWorldRotationTurnsAboutZByValueOver30Turns) {
    step();
    struct Case {
        float value;
        float z;
    };
    // 1 × 100 ÷ 30 ÷ 100 × 360 in single precision is 11.999999, not 12.
    const Case cases[] = {{1, 11.999999f}, {15, 180}, {30, 360}, {0, 0}, {7.5f, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        slider->setValue(c.value);
        const Quaternion expected = Quaternion::Euler(90, 0, c.z);
        const Quaternion actual = light->transform()->rotation();
        // Comparing components is stricter than comparing rotations, since q and -q are the same
        // rotation but would differ here.
        EXPECT_NEAR(actual.x, expected.x, 1e-6f);
        EXPECT_NEAR(actual.y, expected.y, 1e-6f);
        EXPECT_NEAR(actual.z, expected.z, 1e-6f);
        EXPECT_NEAR(actual.w, expected.w, 1e-6f);
    }
    moon->setEnabled(false);  // the listener is never removed
    slider->setValue(15);
    EXPECT_LT(Quaternion::Angle(light->transform()->rotation(), Quaternion::Euler(90, 0, 180)), 1e-3f);
}

}  // namespace
