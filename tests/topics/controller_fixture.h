#pragma once
// A topic model with its step state machine and a play control image, and the checks of the button spinner.
#include <gtest/gtest.h>

#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"
#include "step_machine.h"
#include "support/engine_fixture.h"

namespace testing_support {

class ControllerTest : public EngineTest {
protected:
    platform::GameObject* model = make("Model");
    platform::Animator* animator = model->AddComponent<platform::Animator>();
    platform::Image* button = make("Play")->AddComponent<platform::Image>();

    void SetUp() override { animator->controller = stepController(engine); }

    /// Spins for three frames with the flag up and checks the clockwise turn about z; then, with it down,
    /// checks that every frame sets the image upright again, whatever turned it meanwhile.
    template <class SetStarted>
    void expectSpinner(float degreesPerSecond, SetStarted setStarted) {
        using namespace platform;
        Transform* t = button->transform();
        t->setLocalEulerAngles({0, 0, 0});
        setStarted(true);
        frameTime = 0.1f;
        step(3);
        EXPECT_NEAR(t->localEulerAngles().z, 360 - 3 * degreesPerSecond * 0.1f, 1e-3f);
        EXPECT_NEAR(t->localEulerAngles().x, 0, 1e-3f);
        setStarted(false);
        for (int frame = 0; frame < 3; ++frame) {
            t->Rotate({10, 0, 25});
            step();
            EXPECT_EQ(t->rotation(), Quaternion::identity());
        }
    }

    /// The button's local scale is `rest` on all three axes and no tween runs on it.
    void expectRest(float rest) {
        EXPECT_FALSE(platform::Tween::IsTweening(button->gameObject()));
        EXPECT_EQ(button->transform()->localScale(), platform::Vector3(rest, rest, rest));
    }
};

}  // namespace testing_support
