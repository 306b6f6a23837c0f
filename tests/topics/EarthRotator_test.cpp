/*
 * Checks the direction, axis and rate of a spinning object by comparing its rotation after two
 * seconds with one composed by hand.
 */
#include "topics/EarthRotator.h"

#include "support/engine_fixture.h"

using namespace platform;

namespace {

class EarthRotatorTest : public testing_support::EngineTest {};

TEST_F(EarthRotatorTest, TurnsAboutItsOwnYAxisInTheNegativeSenseAtSpeedDegreesPerSecond) {
    frameTime = 0.5f;
    GameObject* earth = make("Earth");
    const Quaternion tilt = Quaternion::Euler(0, 0, 23.5f);
    earth->transform()->setRotation(tilt);
    auto* rotator = earth->AddComponent<EarthRotator>();
    EXPECT_EQ(rotator->speed, 1);
    for (float speed : {1.0f, -1.0f, 30.0f}) {
        SCOPED_TRACE(speed);
        rotator->speed = speed;
        const Quaternion before = earth->transform()->rotation();
        step(4);  // 2 s
        // Multiplying on the right turns about the object's own tilted axis; on the left it would
        // be the world's Y axis. At speed 30, two seconds give -60 degrees.
        const Quaternion expected = before * Quaternion::AngleAxis(-2 * speed, Vector3::up());
        EXPECT_LT(Quaternion::Angle(earth->transform()->rotation(), expected), 1e-2f);
        EXPECT_NEAR(Quaternion::Angle(earth->transform()->rotation(), before), 2 * std::abs(speed), 1e-2f);
    }
}

}  // namespace
