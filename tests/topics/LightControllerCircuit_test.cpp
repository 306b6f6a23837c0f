/*
 * Checks a circuit driven by status texts and by presses, which act on separate things. "On" and
 * "Off" set both lamps and arm the hint through `CanShow`; "hintOn" shows the hint if it is armed
 * and disarms it. A press toggles the switch animation and hides the hint, leaving the lamps and
 * the arming alone.
 */
#include "topics/LightControllerCircuit.h"

#include "circuit_fixture.h"
#include "step_machine.h"

using namespace platform;
using testing_support::fieldOf;

namespace {

class LightControllerCircuitTest : public testing_support::CircuitTest {
protected:
    MeshRenderer* lamp1 = lamp("Lamp1");
    MeshRenderer* lamp2 = lamp("Lamp2");
    LightControllerCircuit* circuit = make("Circuit")->AddComponent<LightControllerCircuit>();

    void SetUp() override {
        CircuitTest::SetUp();
        circuit->Lamp1 = lamp1;
        circuit->Lamp2 = lamp2;
        circuit->hint = hint;
        circuit->switchMetal = switchAnimator;
    }
};

TEST_F(LightControllerCircuitTest, HintPulsesTowardsOnePointThree) { expectHintPulse(1.3f); }

TEST_F(LightControllerCircuitTest, LampsFollowOnAndOffAndTheHintShowsOncePerLampChange) {
    struct Case {
        const char* status;
        bool lampsLit;
        bool hintShown;  // after the hint was hidden before the notification
    };
    // The rows form one sequence on the same circuit, so their order matters. The first "On" arms
    // the hint, the next "hintOn" shows it, and the one after that shows nothing until "Off" arms
    // it again.
    const Case cases[] = {
        {"hintOn", false, false},  // no lamp change yet
        {"On", true, false},      {"hintOn", true, true},   {"hintOn", true, false},  {"on", true, false},
        {"HintOn", true, false},  {"", true, false},        {"Started", true, false}, {"Off", false, false},
        {"hintOn", false, true},  {"hintOn", false, false}, {"Off", false, false},    {"On", true, false},
        {"hintOn", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // Hidden before each text, so a visible hint afterwards was shown by this very row.
        hint->SetActive(false);
        circuit->Light(c.status);
        EXPECT_EQ(lit(lamp1), c.lampsLit);
        EXPECT_EQ(lit(lamp2), c.lampsLit);
        EXPECT_EQ(hint->activeSelf(), c.hintShown);
    }
    EXPECT_FALSE(lampMaterial->IsKeywordEnabled("_EMISSION"));
}

TEST_F(LightControllerCircuitTest, PressesToggleTheSwitchAndHideTheHintWithoutTouchingTheLamps) {
    circuit->Light("On");
    // Each pass presses three times, an odd number, so the switch ends where the first press put
    // it and the next pass begins from the opposite state.
    for (bool on : {true, false, true}) {
        hint->SetActive(true);
        circuit->StartSwitchAnimation();
        EXPECT_EQ(switchAnimator->GetBool("Switch"), on);
        EXPECT_EQ(fieldOf(circuit, "isOn"), on);
        EXPECT_FALSE(hint->activeSelf());
        circuit->StartSwitchAnimation();  // hidden already: stays hidden
        circuit->StartSwitchAnimation();
        EXPECT_FALSE(hint->activeSelf());
        EXPECT_TRUE(lit(lamp1));
    }
    // Armed by the "On" at the top and not used up since, as no "hintOn" has been sent.
    EXPECT_EQ(fieldOf(circuit, "CanShow"), true) << "a press does not disarm the hint";
    circuit->Light("hintOn");
    EXPECT_TRUE(hint->activeSelf());
}

}  // namespace
