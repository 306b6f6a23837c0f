/*
 * Checks that a mover starting at (1, 2, 3) drifts along the diagonal where x and y grow alike,
 * swings across it by a sine, and leaves z alone. The fixture fixes the frame length, so positions
 * after a number of steps can be worked out by hand. The path is read back as debug lines from the
 * graphics service.
 */
#include "samples/Move.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/graphics.h"
#include "support/engine_fixture.h"

using namespace platform;

namespace {

class MoveTest : public testing_support::EngineTest {
protected:
    // The numbers in the tests rest on this frame length: ten steps make one second.
    MoveTest() { frameTime = 0.1f; }
    Move* mover(float curveSpeed, float moveSpeed) {
        GameObject* go = make("mover");
        go->transform()->setPosition(Vector3(1, 2, 3));
        auto* m = go->AddComponent<Move>();
        m->CurveSpeed = curveSpeed;
        m->MoveSpeed = moveSpeed;
        return m;
    }
};

TEST_F(MoveTest, Defaults) {
    auto* m = make("m")->AddComponent<Move>();
    EXPECT_EQ(m->CurveSpeed, 5);
    EXPECT_EQ(m->MoveSpeed, 1);
}

TEST_F(MoveTest, DriftsWithAWobbleAndTracesItsPath) {
    Move* m = mover(5, 1);
    step();
    const float s = std::sin(0.5f);  // phase after 0.1 s at 5 radians per second
    const Vector3 first = m->transform()->position();
    // The sine is added on x and taken off y. sin(0.5) is about 0.479, so x ends near 1.148 and y
    // near 2.052.
    EXPECT_FLOAT_EQ(first.x, 1 + (1 + s) * 0.1f);
    EXPECT_FLOAT_EQ(first.y, 2 + (1 - s) * 0.1f);
    EXPECT_EQ(first.z, 3);
    step(2);
    const auto& lines = engine.service<GraphicsService>().debugLines();
    // One line per step, each starting where the last one ended. The assertion stops the test
    // before the indexing below could run past the end.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].start, Vector3(1, 2, 3));
    EXPECT_EQ(lines[0].end, first);
    EXPECT_EQ(lines[1].start, first);
    EXPECT_EQ(lines[2].end, m->transform()->position());
    EXPECT_EQ(lines[2].color, Color(0, 1, 0, 1));
    EXPECT_EQ(lines[2].duration, 100);
}

TEST_F(MoveTest, WithoutCurveSpeedAStraightDiagonal) {
    Move* m = mover(0, 2);
    step(10);
    const Vector3 p = m->transform()->position();
    EXPECT_NEAR(p.x, 1 + 2.0f, 1e-5f);  // 2 per second for 1 s
    EXPECT_NEAR(p.y, 2 + 2.0f, 1e-5f);
    EXPECT_EQ(p.z, 3);
}

TEST_F(MoveTest, WithoutMoveSpeedOnlyASwingAcrossTheDiagonal) {
    Move* m = mover(5, 0);
    for (int i = 0; i < 12; ++i) {
        step();
        const Vector3 d = m->transform()->position() - Vector3(1, 2, 3);
        EXPECT_NEAR(d.x, -d.y, 1e-5f);
    }
    // One wobble takes 2 pi / 5 s: the swing comes back close to where it began.
    const Vector3 d = m->transform()->position() - Vector3(1, 2, 3);
    // Twelve frames cover 1.2 s of a wobble of about 1.257 s, so the swing is not quite closed and
    // the bound is loose.
    EXPECT_LT(std::abs(d.x), 0.1f);
}

}  // namespace
