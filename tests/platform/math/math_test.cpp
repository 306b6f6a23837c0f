/*
 * Checks scalar helpers, vectors, quaternions, matrices and colours against values worked out by
 * hand or through a second route to the same result. Much of it is table-driven: a case holds
 * inputs, the expected value and often a label that is printed on failure. The Near and
 * SameRotation helpers compare within a tolerance, while EXPECT_EQ is used where the result has to
 * be exact. The conventions fixed here, such as the order of Euler turns and the column layout of
 * matrices, are what transform code builds on.
 */
#include "platform/math/math.h"

#include <cmath>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace platform {
namespace {

constexpr float kTol = 1e-5f;

std::string Str(Vector3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}
std::string Str(Vector4 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ", " +
           std::to_string(v.w) + ")";
}
std::string Str(Quaternion q) { return Str(Vector4(q.x, q.y, q.z, q.w)); }

testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tol = kTol) {
    // A NaN component makes its comparison false, so it is reported as a failure and can't slip
    // through.
    if (std::fabs(actual.x - expected.x) <= tol && std::fabs(actual.y - expected.y) <= tol &&
        std::fabs(actual.z - expected.z) <= tol) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << Str(actual) << " is not within " << tol << " of " << Str(expected);
}

testing::AssertionResult Near(Vector4 actual, Vector4 expected, float tol = kTol) {
    if (std::fabs(actual.x - expected.x) <= tol && std::fabs(actual.y - expected.y) <= tol &&
        std::fabs(actual.z - expected.z) <= tol && std::fabs(actual.w - expected.w) <= tol) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << Str(actual) << " is not within " << tol << " of " << Str(expected);
}

// The same rotation: q equals r or -r, component-wise within tol.
testing::AssertionResult SameRotation(Quaternion q, Quaternion r, float tol = kTol) {
    const Vector4 a(q.x, q.y, q.z, q.w);
    const Vector4 b(r.x, r.y, r.z, r.w);
    // Both signs are tried on the whole quaternion, so a result with just some components negated
    // is still rejected.
    if (Near(a, b, tol) || Near(a, -b, tol)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << Str(q) << " is not the rotation " << Str(r);
}

testing::AssertionResult Near(const Matrix4x4& actual, const Matrix4x4& expected, float tol = kTol) {
    for (int c = 0; c < 4; ++c) {
        // Comparison stops at the first differing column, which is the one the message shows.
        if (!Near(actual.GetColumn(c), expected.GetColumn(c), tol)) {
            return testing::AssertionFailure()
                   << "column " << c << ": " << Str(actual.GetColumn(c)) << " vs " << Str(expected.GetColumn(c));
        }
    }
    return testing::AssertionSuccess();
}

float Length(Quaternion q) { return std::sqrt(Quaternion::Dot(q, q)); }

// ---------------------------------------------------------------------------------------------------------------
// mathf

TEST(MathfTest, ScalarFunctions) {
    struct Case {
        const char* what;
        float actual;
        float expected;
    };
    // Repeat wraps into 0 up to but not including the length: adding 360 to -1e-9 would round to
    // 360 in float, so 0 is expected. PingPong(5, 2) has a period of 4, so 5 becomes 1.
    // DeltaAngle(0, 540) wraps to 180, not -180. LerpAngle from 350 to 10 goes 10 of the 20
    // degrees upward and gives 360, so its result is not wrapped. SmoothStep at 0.25 is 3 * 0.0625
    // - 2 * 0.015625 = 0.15625, and its third argument is the fraction, not a value between the
    // edges.
    const Case cases[] = {
        {"Clamp below", mathf::Clamp(-3, -2, 5), -2},
        {"Clamp above", mathf::Clamp(9, -2, 5), 5},
        {"Clamp01", mathf::Clamp01(1.5f), 1},
        {"Lerp clamps t", mathf::Lerp(0, 10, 2), 10},
        {"Lerp clamps negative t", mathf::Lerp(0, 10, -1), 0},
        {"LerpUnclamped", mathf::LerpUnclamped(0, 10, 2), 20},
        {"InverseLerp", mathf::InverseLerp(2, 4, 3), 0.5f},
        {"InverseLerp clamps", mathf::InverseLerp(2, 4, 10), 1},
        {"InverseLerp a == b", mathf::InverseLerp(2, 2, 3), 0},
        {"MoveTowards step", mathf::MoveTowards(0, 10, 3), 3},
        {"MoveTowards no overshoot", mathf::MoveTowards(0, 2, 3), 2},
        {"MoveTowards down", mathf::MoveTowards(5, 0, 2), 3},
        {"Repeat above", mathf::Repeat(370, 360), 10},
        {"Repeat negative", mathf::Repeat(-10, 360), 350},
        {"Repeat tiny negative stays below length", mathf::Repeat(-1e-9f, 360), 0},
        {"PingPong rising", mathf::PingPong(0.5f, 2), 0.5f},
        {"PingPong falling", mathf::PingPong(3, 2), 1},
        {"PingPong second period", mathf::PingPong(5, 2), 1},
        {"PingPong negative", mathf::PingPong(-1, 2), 1},
        {"DeltaAngle across 0", mathf::DeltaAngle(10, 350), -20},
        {"DeltaAngle across 360", mathf::DeltaAngle(350, 10), 20},
        {"DeltaAngle half turn", mathf::DeltaAngle(0, 540), 180},
        {"LerpAngle shortest way", mathf::LerpAngle(350, 10, 0.5f), 360},
        {"MoveTowardsAngle shortest way", mathf::MoveTowardsAngle(350, 10, 5), 355},
        {"SmoothStep middle", mathf::SmoothStep(0, 1, 0.5f), 0.5f},
        {"SmoothStep quarter", mathf::SmoothStep(0, 1, 0.25f), 0.15625f},
        {"SmoothStep clamps", mathf::SmoothStep(2, 4, 3), 4},
        {"Sign 0", mathf::Sign(0.0f), 1},
        {"Sign -0", mathf::Sign(-0.0f), 1},
        {"Sign negative", mathf::Sign(-2), -1},
        {"Sign positive", mathf::Sign(0.1f), 1},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.actual, c.expected, kTol) << c.what;
}

TEST(MathfTest, ConstantsAndApproximately) {
    EXPECT_FLOAT_EQ(mathf::PI, 3.14159265f);
    EXPECT_FLOAT_EQ(90.0f * mathf::Deg2Rad, mathf::PI / 2);
    EXPECT_FLOAT_EQ(mathf::PI * mathf::Rad2Deg, 180.0f);
    EXPECT_TRUE(mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_TRUE(mathf::Approximately(0.0f, 0.0f));
    // The allowed difference grows with the size of the values: 0.5 is tiny beside a million,
    // while 0.001 beside 1 is too much. Near zero it shrinks so far that even 1e-30 is told apart
    // from 0.
    EXPECT_TRUE(mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(mathf::Approximately(1.0f, 1.001f));
    EXPECT_FALSE(mathf::Approximately(0.0f, 1e-30f));
}

// ---------------------------------------------------------------------------------------------------------------
// Vectors

TEST(VectorTest, FrameIsLeftHanded) {
    // Right, up and forward follow each other in a cycle under the cross product. Swapping the
    // operands would flip the sign of the result.
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    EXPECT_EQ(Vector3::left(), -Vector3::right());
    EXPECT_EQ(Vector3::down(), -Vector3::up());
    EXPECT_EQ(Vector3::back(), -Vector3::forward());
}

TEST(VectorTest, LengthsAndNormalisation) {
    EXPECT_FLOAT_EQ(Vector3(3, 4, 12).magnitude(), 13);
    EXPECT_FLOAT_EQ(Vector3(3, 4, 12).sqrMagnitude(), 169);
    EXPECT_TRUE(Near(Vector3(3, 0, 4).normalized(), {0.6f, 0, 0.8f}));
    EXPECT_EQ(Vector3::zero().normalized(), Vector3::zero());
    // A vector this short counts as having no direction and gives zero, so callers must be ready
    // for a normalized vector of length 0.
    EXPECT_EQ(Vector3(1e-7f, 0, 0).normalized(), Vector3::zero());
    EXPECT_EQ(Vector2::zero().normalized(), Vector2::zero());
    EXPECT_FLOAT_EQ(Vector2(3, 4).normalized().x, 0.6f);
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5);
    EXPECT_FLOAT_EQ(Vector2::Distance({1, 1}, {4, 5}), 5);
}

TEST(VectorTest, Interpolation) {
    const Vector3 a(0, 10, -2);
    const Vector3 b(4, 20, 2);
    EXPECT_EQ(Vector3::Lerp(a, b, -1), a);
    EXPECT_EQ(Vector3::Lerp(a, b, 0.5f), Vector3(2, 15, 0));
    EXPECT_EQ(Vector3::Lerp(a, b, 3), b);
    // Unclamped, t = 2 goes twice the difference (4, 10, 4) beyond a: (0 + 8, 10 + 20, -2 + 8) =
    // (8, 30, 6).
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, 2), Vector3(8, 30, 6));
    EXPECT_EQ(Vector2::Lerp({0, 0}, {2, 4}, 7), Vector2(2, 4));
    // The target is 5 away, so a step of 1 covers a fifth of the way. A step of 6 would pass it
    // and has to stop exactly on the target.
    EXPECT_TRUE(Near(Vector3::MoveTowards({0, 0, 0}, {0, 3, 4}, 1), {0, 0.6f, 0.8f}));
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {0, 3, 4}, 6), Vector3(0, 3, 4));
    // The length is 5, so limiting it to 2.5 halves every component. A limit above the length
    // leaves the vector alone.
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({0, 3, 4}, 2.5f), {0, 1.5f, 2}));
    EXPECT_EQ(Vector3::ClampMagnitude({0, 3, 4}, 6), Vector3(0, 3, 4));
}

TEST(VectorTest, AnglesAndProducts) {
    EXPECT_NEAR(Vector3::Angle(Vector3::right(), Vector3::up()), 90, kTol);
    EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {-2, 0, 0}), 180, kTol);
    EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {1, 1, 0}), 45, kTol);
    // The cosine of this angle differs from 1 by about 5e-9, less than a float can show near 1, so
    // an angle taken from a float cosine would come out as 0.
    EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {1, 0.0001f, 0}), 0.0057295779f, 1e-6f);
    EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::up()), 0);
    // The sign depends on the axis: about up, forward to right is positive and forward to left is
    // negative.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90, kTol);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90, kTol);
    EXPECT_FLOAT_EQ(Vector3::Dot({1, 2, 3}, {4, -5, 6}), 12);
    EXPECT_EQ(Vector3::Scale({1, 2, 3}, {4, -5, 6}), Vector3(4, -10, 18));
    // The direction projected on need not have unit length: (3 * 5) / 25 * 5 = 3 on y. The plane
    // normal in the next check is treated the same way.
    EXPECT_EQ(Vector3::Project({2, 3, 4}, {0, 5, 0}), Vector3(0, 3, 0));
    EXPECT_EQ(Vector3::ProjectOnPlane({2, 3, 4}, {0, 5, 0}), Vector3(2, 0, 4));
    EXPECT_EQ(Vector3::Reflect({1, -1, 0}, Vector3::up()), Vector3(1, 1, 0));
    EXPECT_FLOAT_EQ(Vector4::Dot({1, 2, 3, 4}, {1, 1, 1, 2}), 14);
}

TEST(VectorTest, OperatorsIndexAndConversions) {
    Vector3 v(1, 2, 3);
    v += {1, 1, 1};
    v *= 2;
    v -= {0, 0, 8};
    // The steps give (2, 3, 4), then (4, 6, 8), then (4, 6, 0).
    EXPECT_EQ(v, Vector3(4, 6, 0));
    EXPECT_EQ(0.5f * v / 2, Vector3(1, 1.5f, 0));
    // Vector comparison has no tolerance, so even a difference of 1e-7 makes two vectors unequal.
    EXPECT_NE(v, Vector3(4, 6, 1e-7f));
    v[2] = 9;
    EXPECT_EQ(v.z, 9);
    // The cast selects the const index operator, which the lines above don't use.
    EXPECT_EQ(static_cast<const Vector3&>(v)[1], 6);
    EXPECT_THROW(v[3], std::out_of_range);
    EXPECT_THROW(v[-1], std::out_of_range);
    EXPECT_EQ(Vector3(Vector2(7, 8)), Vector3(7, 8, 0));
    EXPECT_EQ(Vector3(7, 8, 9).xy(), Vector2(7, 8));
    EXPECT_EQ(Vector2(1, 2) - Vector2(3, 5), -Vector2(2, 3));
    Vector4 w(Vector3(1, 2, 3), 4);
    w[3] = 5;
    // After w[3] becomes 5, doubling gives (2, 4, 6, 10), and taking 1 from each leaves (1, 3, 5,
    // 9).
    EXPECT_EQ(w * 2 - Vector4(1, 1, 1, 1), Vector4(1, 3, 5, 9));
    EXPECT_THROW(w[4], std::out_of_range);
}

// ---------------------------------------------------------------------------------------------------------------
// Quaternion

TEST(QuaternionTest, RotatesVectors) {
    struct Case {
        const char* what;
        Quaternion q;
        Vector3 v;
        Vector3 expected;
    };
    // Positive angles turn forward down about x, forward to right about y, and right to up about
    // z. A turn of 120 about the diagonal moves each axis onto the next, so right becomes up. An
    // axis that isn't of unit length is accepted, and a zero axis gives no rotation whatever the
    // angle.
    const Case cases[] = {
        {"Euler x 90 turns forward down", Quaternion::Euler(90, 0, 0), Vector3::forward(), {0, -1, 0}},
        {"Euler y 90 turns forward right", Quaternion::Euler(0, 90, 0), Vector3::forward(), {1, 0, 0}},
        {"Euler y 90 turns right back", Quaternion::Euler(0, 90, 0), Vector3::right(), {0, 0, -1}},
        {"Euler z 90 turns right up", Quaternion::Euler(0, 0, 90), Vector3::right(), {0, 1, 0}},
        {"Euler vector form", Quaternion::Euler(Vector3(90, 0, 0)), Vector3::up(), {0, 0, 1}},
        // z first, then x, then y: right stays right under x, then y turns it to back.
        {"Euler order, y after x", Quaternion::Euler(90, 90, 0), Vector3::right(), {0, 0, -1}},
        // z turns right to up, then x turns up to forward, then y turns forward to right.
        {"Euler order, all three", Quaternion::Euler(90, 90, 90), Vector3::right(), {1, 0, 0}},
        {"Euler order, all three on up", Quaternion::Euler(90, 90, 90), Vector3::up(), {0, 0, 1}},
        {"AngleAxis about up", Quaternion::AngleAxis(90, Vector3::up()), Vector3::forward(), {1, 0, 0}},
        {"AngleAxis non-unit axis", Quaternion::AngleAxis(90, {0, 5, 0}), Vector3::forward(), {1, 0, 0}},
        {"AngleAxis negative angle", Quaternion::AngleAxis(-90, Vector3::right()), Vector3::forward(), {0, 1, 0}},
        {"AngleAxis diagonal axis", Quaternion::AngleAxis(120, {1, 1, 1}), Vector3::right(), {0, 1, 0}},
        {"AngleAxis zero axis", Quaternion::AngleAxis(30, Vector3::zero()), {1, 2, 3}, {1, 2, 3}},
        {"identity", Quaternion::identity(), {1, 2, 3}, {1, 2, 3}},
    };
    for (const Case& c : cases) EXPECT_TRUE(Near(c.q * c.v, c.expected)) << c.what;
    EXPECT_EQ(Quaternion::AngleAxis(30, Vector3::zero()), Quaternion::identity());
    EXPECT_EQ(Quaternion(), Quaternion::identity());
}

TEST(QuaternionTest, EulerIsYTimesXTimesZ) {
    // Three unequal angles, none a multiple of 90, make a swapped order or a wrong sign give a
    // different rotation.
    const float x = 25, y = -140, z = 73;
    const Quaternion composed = Quaternion::AngleAxis(y, Vector3::up()) * Quaternion::AngleAxis(x, Vector3::right()) *
                                Quaternion::AngleAxis(z, Vector3::forward());
    EXPECT_TRUE(SameRotation(Quaternion::Euler(x, y, z), composed));
}

TEST(QuaternionTest, ProductAppliesRightOperandFirst) {
    const Quaternion turnUp = Quaternion::AngleAxis(90, Vector3::up());
    const Quaternion turnRight = Quaternion::AngleAxis(90, Vector3::right());
    // turnRight first: forward -> down, which turnUp leaves alone.
    EXPECT_TRUE(Near((turnUp * turnRight) * Vector3::forward(), {0, -1, 0}));
    // turnUp first: forward -> right, which turnRight leaves alone.
    EXPECT_TRUE(Near((turnRight * turnUp) * Vector3::forward(), {1, 0, 0}));
    const Quaternion a = Quaternion::Euler(10, 20, 30);
    const Quaternion b = Quaternion::Euler(-40, 50, 60);
    const Vector3 v(0.3f, -1, 2);
    // The combined rotation must act like b followed by a; code that composes parent and child
    // turns relies on this.
    EXPECT_TRUE(Near((a * b) * v, a * (b * v)));
}

TEST(QuaternionTest, EulerAnglesReadBack) {
    struct Case {
        Vector3 in;
        Vector3 expected;
        float tol;
    };
    // Angles come back in the range from 0 up to 360, so (-30, 400, -10) reads as (330, 40, 350).
    // At x = 90 y and z merge into one turn: 30 - 20 = 10, and 0 - 45 becomes 315. At x = -90 they
    // add up to 50. For x = 135 the result is 180 - 135 = 45, with 180 added to y and z, giving
    // (45, 190, 200).
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, 1e-4f},
        {{10, 20, 30}, {10, 20, 30}, 1e-3f},
        {{45, 45, 45}, {45, 45, 45}, 1e-3f},
        {{300, 200, 100}, {300, 200, 100}, 1e-3f},
        {{-30, 400, -10}, {330, 40, 350}, 1e-3f},
        {{0, -90, 0}, {0, 270, 0}, 1e-3f},
        {{360, 720, -360}, {0, 0, 0}, 1e-3f},
        {{270.5f, 10, 5}, {270.5f, 10, 5}, 1e-3f},
        // Near x = 90 y and z are poorly conditioned: a float quaternion pins them down to a few thousandths.
        {{89.9f, 30, 20}, {89.9f, 30, 20}, 1e-2f},
        {{-89.9f, 30, 20}, {270.1f, 30, 20}, 1e-2f},
        // At x = +-90 the turn about forward becomes a turn about up (minus it at +90, plus it at -90).
        {{90, 30, 20}, {90, 10, 0}, 1e-2f},
        {{90, 0, 45}, {90, 315, 0}, 1e-2f},
        {{-90, 30, 20}, {270, 50, 0}, 1e-2f},
        // x beyond 90 is read back as 180 - x with y and z turned half way round.
        {{120, 0, 0}, {60, 180, 180}, 1e-3f},
        {{180, 0, 0}, {0, 180, 180}, 1e-3f},
        {{135, 10, 20}, {45, 190, 200}, 1e-3f},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::Euler(c.in);
        const Vector3 e = q.eulerAngles();
        const std::string where = "Euler" + Str(c.in) + " read back as " + Str(e);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f) << where;
            EXPECT_LT(e[i], 360.0f) << where;
            // Comparing through DeltaAngle treats 359.9999 and 0 as neighbours, which a plain
            // subtraction would not.
            EXPECT_NEAR(mathf::DeltaAngle(e[i], c.expected[i]), 0, c.tol) << where << ", component " << i;
        }
        // Whatever angles are read back, they have to rebuild the same rotation. This holds to a
        // tight tolerance even near x = 90, where y and z on their own are loosely determined.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q, 1e-5f)) << where;
    }
}

TEST(QuaternionTest, EulerAnglesOfComposedRotations) {
    const Quaternion q = Quaternion::AngleAxis(30, Vector3::up()) * Quaternion::AngleAxis(20, Vector3::right());
    // The product is y times x, which is the Euler order with no z turn, so the two angles come
    // back unchanged.
    EXPECT_TRUE(Near(q.eulerAngles(), {20, 30, 0}, 1e-3f));
    // Here the z turn is applied last, which is not the Euler order, so there are no obvious
    // angles to expect. The test checks that they rebuild the rotation and stay in range.
    const Quaternion r = Quaternion::AngleAxis(-15, Vector3::forward()) * Quaternion::AngleAxis(-15, Vector3::up());
    const Vector3 e = r.eulerAngles();
    EXPECT_TRUE(SameRotation(Quaternion::Euler(e), r)) << Str(e);
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(e[i], 0.0f) << Str(e);
        EXPECT_LT(e[i], 360.0f) << Str(e);
    }
}

TEST(QuaternionTest, Inverse) {
    const Quaternion q = Quaternion::Euler(30, -50, 110);
    const Vector3 v(1, -2, 0.5f);
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v));
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity()));
    EXPECT_TRUE(SameRotation(Quaternion::Inverse(Quaternion::AngleAxis(30, Vector3::up())),
                             Quaternion::AngleAxis(-30, Vector3::up())));
    // The inverse divides by the squared length, so w = 2 gives 2 / 4 = 0.5. Flipping the vector
    // part is enough only for a unit quaternion, as in the next check.
    EXPECT_EQ(Quaternion::Inverse(Quaternion(0, 0, 0, 2)), Quaternion(0, 0, 0, 0.5f));
    EXPECT_EQ(Quaternion::Inverse(Quaternion(0, 0.6f, 0, 0.8f)), Quaternion(0, -0.6f, 0, 0.8f));
}

TEST(QuaternionTest, LookRotation) {
    const float h = std::sqrt(0.5f);
    struct Case {
        const char* what;
        Vector3 forward;
        Vector3 up;
        Vector3 expectedForward;
        Vector3 expectedUp;
    };
    // Forward is matched exactly and up only as far as it can be: the part of up along forward is
    // dropped, so (0, 1, 1) becomes (0, 1, 0) and even (0.001, 0, 1) still leaves a usable (1, 0,
    // 0). If nothing is left, or up is zero, the result is the shortest turn from forward; looking
    // straight up therefore tilts up to back. A zero forward gives identity, and up is then
    // ignored.
    const Case cases[] = {
        {"forward", {0, 0, 1}, {0, 1, 0}, {0, 0, 1}, {0, 1, 0}},
        {"right", {1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 1, 0}},
        {"back", {0, 0, -1}, {0, 1, 0}, {0, 0, -1}, {0, 1, 0}},
        {"long diagonal, up kept upright", {2, 2, 0}, {0, 1, 0}, {h, h, 0}, {-h, h, 0}},
        {"rolled: up toward right", {0, 0, 5}, {1, 0, 0}, {0, 0, 1}, {1, 0, 0}},
        {"up not perpendicular", {0, 0, 1}, {0, 1, 1}, {0, 0, 1}, {0, 1, 0}},
        {"up nearly along forward", {0, 0, 1}, {0.001f, 0, 1}, {0, 0, 1}, {1, 0, 0}},
        {"forward along up", {0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 0, -1}},
        {"forward against up", {0, -3, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}},
        {"zero up", {2, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
        {"diagonal forward along a diagonal up", {2, 2, 0}, {1, 1, 0}, {h, h, 0}, {-0.5f, 0.5f, -h}},
        {"diagonal forward, zero up", {0, 3, 3}, {0, 0, 0}, {0, h, h}, {0, h, -h}},
        {"zero forward", {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_NEAR(Length(q), 1, kTol) << c.what;
        EXPECT_TRUE(Near(q * Vector3::forward(), c.expectedForward)) << c.what;
        EXPECT_TRUE(Near(q * Vector3::up(), c.expectedUp)) << c.what;
    }
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0)));
    // Parallel up: the shortest turn from forward, about right.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::up()), Quaternion::Euler(270, 0, 0)));
    // Forward and back are opposite and up gives no hint, so many half turns would do. That is why
    // only the resulting forward direction is checked.
    const Quaternion behind = Quaternion::LookRotation(Vector3::back(), Vector3::zero());
    EXPECT_TRUE(Near(behind * Vector3::forward(), Vector3::back()));
}

TEST(QuaternionTest, FromToRotation) {
    struct Case {
        Vector3 from;
        Vector3 to;
    };
    // Besides ordinary pairs, the table has exactly opposite vectors, where the cross product is
    // zero and gives no axis, a nearly opposite pair, and two equal vectors that need no turn.
    // Some are not of unit length.
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}},     {{0, 0, 1}, {0, 0, -1}}, {{1, 0, 0}, {-3, 0, 0}},
        {{1, 2, 3}, {-2, 0.5f, 1}}, {{0, 1, 0}, {0, 1, 0}},  {{1, 1, 0}, {-1, -1.0001f, 0}},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_NEAR(Length(q), 1, kTol) << Str(c.from) << " -> " << Str(c.to);
        // Only directions matter, so both sides are normalized before comparing.
        EXPECT_TRUE(Near(q * c.from.normalized(), c.to.normalized(), 1e-4f)) << Str(c.from) << " -> " << Str(c.to);
    }
    // The loop would accept a rotation with extra roll about the target; this check also fixes the
    // axis and angle.
    EXPECT_TRUE(SameRotation(Quaternion::FromToRotation(Vector3::right(), Vector3::up()),
                             Quaternion::AngleAxis(90, Vector3::forward())));
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero(), Vector3::up()), Quaternion::identity());
}

TEST(QuaternionTest, InterpolationAndAngle) {
    const Quaternion a = Quaternion::identity();
    const Quaternion b = Quaternion::AngleAxis(90, Vector3::up());
    // This stands for the same rotation as b, but its dot product with a is negative.
    // Interpolation that ignored the sign would go the long way round.
    const Quaternion negB(-b.x, -b.y, -b.z, -b.w);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::AngleAxis(45, Vector3::up())));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2), b));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, -1), a));
    // -b is the same rotation as b: still the short way round.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::AngleAxis(45, Vector3::up())));
    // Without clamping, t = 2 doubles the 90 degree turn to 180.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2), Quaternion::AngleAxis(180, Vector3::up())));
    // At the halfway point Lerp and Slerp agree by symmetry, so the exact angle can be expected
    // here; at other fractions they generally differ.
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::AngleAxis(45, Vector3::up())));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, negB, 3), b));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, negB, 0.5f), Quaternion::AngleAxis(45, Vector3::up())));
    // A component-wise mix of two unit quaternions is shorter than 1, so Lerp has to normalize its
    // result.
    EXPECT_NEAR(Length(Quaternion::Lerp(a, Quaternion::Euler(10, 80, 170), 0.3f)), 1, kTol);
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(a, b, 30), Quaternion::AngleAxis(30, Vector3::up())));
    // A step larger than the remaining 90 degrees stops at the target.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(a, b, 300), b));

    EXPECT_NEAR(Quaternion::Angle(a, b), 90, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(b, negB), 0, 1e-4f);
    // The angle is measured the short way round: 10 and 350 are 20 degrees apart, not 340.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::AngleAxis(10, Vector3::up()), Quaternion::AngleAxis(350, Vector3::up())),
                20, 1e-4f);
    // The cosine of half this angle differs from 1 by about 4e-9, too little for a float, so an
    // angle taken from the dot product alone would be lost.
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::AngleAxis(0.01f, Vector3::right())), 0.01f, 1e-5f);
    // The dot product is the cosine of half the angle between the rotations: 90 degrees gives cos
    // 45.
    EXPECT_NEAR(Quaternion::Dot(a, b), std::sqrt(0.5f), kTol);

    // A quaternion of zero length has no rotation to keep, so it becomes identity.
    EXPECT_EQ(Quaternion(0, 0, 0, 0).normalized(), Quaternion::identity());
    EXPECT_TRUE(SameRotation(Quaternion(0, 0, 0, 3).normalized(), Quaternion::identity()));
    float degrees = 0;
    Vector3 axis;
    Quaternion::AngleAxis(70, {0, -2, 0}).ToAngleAxis(degrees, axis);
    EXPECT_NEAR(degrees, 70, 1e-4f);
    // The axis comes back with unit length and a positive angle about down, not as a negative
    // angle about up.
    EXPECT_TRUE(Near(axis, Vector3::down()));
}

// ---------------------------------------------------------------------------------------------------------------
// Matrix4x4

Matrix4x4 FromColumns(Vector4 c0, Vector4 c1, Vector4 c2, Vector4 c3) {
    // The arguments are columns, so a matrix written out in a test reads as its transpose, with
    // the translation in the last group.
    Matrix4x4 m;
    m.SetColumn(0, c0);
    m.SetColumn(1, c1);
    m.SetColumn(2, c2);
    m.SetColumn(3, c3);
    return m;
}

TEST(MatrixTest, TRSAndInverseHandComputed) {
    struct Case {
        const char* what;
        Vector3 pos;
        Quaternion rot;
        Vector3 scale;
        Matrix4x4 expected;
        Matrix4x4 expectedInverse;
    };
    // The first three columns show where right, up and forward go, each times its scale. In the
    // first case right turns to back and doubles to (0, 0, -2). The translation of the inverse is
    // the negated position, turned back and divided by the scale: (1, 2, 3) turned by -90 about up
    // is (-3, 2, 1), which gives (1.5, -1, -0.5). The unequal scales of the second case reveal an
    // inverse that divides by the wrong axis.
    const Case cases[] = {
        {"turn 90 about up, uniform scale 2",
         {1, 2, 3},
         Quaternion::Euler(0, 90, 0),
         {2, 2, 2},
         FromColumns({0, 0, -2, 0}, {0, 2, 0, 0}, {2, 0, 0, 0}, {1, 2, 3, 1}),
         FromColumns({0, 0, 0.5f, 0}, {0, 0.5f, 0, 0}, {-0.5f, 0, 0, 0}, {1.5f, -1, -0.5f, 1})},
        {"turn 90 about right, scale (1, 2, 4)",
         {0, 0, 5},
         Quaternion::Euler(90, 0, 0),
         {1, 2, 4},
         FromColumns({1, 0, 0, 0}, {0, 0, 2, 0}, {0, -4, 0, 0}, {0, 0, 5, 1}),
         FromColumns({1, 0, 0, 0}, {0, 0, -0.25f, 0}, {0, 0.5f, 0, 0}, {0, -2.5f, 0, 1})},
        {"translation only",
         {-1, 4, 2},
         Quaternion::identity(),
         {1, 1, 1},
         FromColumns({1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {-1, 4, 2, 1}),
         FromColumns({1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {1, -4, -2, 1})},
    };
    for (const Case& c : cases) {
        const Matrix4x4 m = Matrix4x4::TRS(c.pos, c.rot, c.scale);
        EXPECT_TRUE(Near(m, c.expected)) << c.what;
        EXPECT_TRUE(Near(m.inverse(), c.expectedInverse)) << c.what;
        EXPECT_TRUE(Near(m * m.inverse(), Matrix4x4::identity())) << c.what;
        EXPECT_TRUE(Near(Matrix4x4::Translate(c.pos) * Matrix4x4::Rotate(c.rot) * Matrix4x4::Scale(c.scale), m))
            << c.what;
    }
    // Scale first, then rotate, then translate: right scaled to (2,0,0), turned to (0,0,-2), moved to (1,2,1).
    const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
    EXPECT_TRUE(Near(m.MultiplyPoint3x4(Vector3::right()), {1, 2, 1}));
    EXPECT_TRUE(Near(m.inverse().MultiplyPoint3x4({1, 2, 1}), Vector3::right()));
    EXPECT_TRUE(Near(m.GetPosition(), {1, 2, 3}));
    // The determinant is the product of the scales, 2 * 2 * 2, because rotation and translation
    // don't change volume.
    EXPECT_NEAR(m.determinant(), 8, 1e-4f);
}

TEST(MatrixTest, PointVersusVector) {
    // A translation whose bottom row makes w = 2.
    Matrix4x4 m = Matrix4x4::Translate({1, 2, 3});
    m.SetRow(3, {0, 0, 0, 2});
    const Vector3 p(2, 4, 6);
    // The translation gives (3, 6, 9) with w = 2. MultiplyPoint divides by w and yields (1.5, 3,
    // 4.5), MultiplyPoint3x4 ignores the bottom row, and MultiplyVector leaves out the translation
    // too.
    EXPECT_EQ(m * Vector4(p, 1), Vector4(3, 6, 9, 2));
    EXPECT_EQ(m.MultiplyPoint(p), Vector3(1.5f, 3, 4.5f));
    EXPECT_EQ(m.MultiplyPoint3x4(p), Vector3(3, 6, 9));
    EXPECT_EQ(m.MultiplyVector(p), Vector3(2, 4, 6));

    const Matrix4x4 affine = Matrix4x4::TRS({5, 0, 0}, Quaternion::Euler(0, 0, 90), {3, 3, 3});
    // Right is scaled to (3, 0, 0), turned to (0, 3, 0) and moved to (5, 3, 0). With a bottom row
    // of 0, 0, 0, 1 both point functions agree.
    EXPECT_TRUE(Near(affine.MultiplyPoint(Vector3::right()), {5, 3, 0}));
    EXPECT_TRUE(Near(affine.MultiplyPoint3x4(Vector3::right()), {5, 3, 0}));
    EXPECT_TRUE(Near(affine.MultiplyVector(Vector3::right()), {0, 3, 0}));
}

TEST(MatrixTest, PointProductRoundsAsTheFullFourVectorProduct) {
    // Transforms cache matrices and apply them with MultiplyPoint3x4: it must give, bit for bit, the top rows
    // of M * (p, 1), or cached placements drift from freshly composed ones.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> value(-1000, 1000);
    for (int i = 0; i < 2000; ++i) {
        Matrix4x4 m;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) m(r, c) = value(random) / static_cast<float>(1 + i % 7);
        // The components differ in size by factors of a thousand and more, so adding the terms in
        // another order tends to round differently and show up in the exact comparison.
        const Vector3 p(value(random), value(random) * 1e-3f, value(random) * 1e3f);
        const Vector4 full = m * Vector4(p, 1);
        const Vector3 point = m.MultiplyPoint3x4(p);
        ASSERT_EQ(point, Vector3(full.x, full.y, full.z)) << i;
    }
}

TEST(MatrixTest, ProductAppliesRightOperandFirst) {
    const Matrix4x4 t = Matrix4x4::Translate({1, 0, 0});
    const Matrix4x4 s = Matrix4x4::Scale({2, 2, 2});
    // Scaling first gives (2, 2, 2), then moving gives (3, 2, 2). In the other order (2, 1, 1) is
    // doubled to (4, 2, 2).
    EXPECT_EQ((t * s).MultiplyPoint3x4({1, 1, 1}), Vector3(3, 2, 2));
    EXPECT_EQ((s * t).MultiplyPoint3x4({1, 1, 1}), Vector3(4, 2, 2));
}

TEST(MatrixTest, EntriesRowsColumnsAndTranspose) {
    Matrix4x4 m = Matrix4x4::zero();
    for (int r = 0; r < 4; ++r) {
        // Each entry encodes its place as 4 * row + column, so row 1, column 3 holds 7. The raw
        // array is indexed by column first, unlike m(r, c).
        for (int c = 0; c < 4; ++c) m(r, c) = static_cast<float>(4 * r + c);
    }
    EXPECT_EQ(m.m[3][1], 7);  // column 3, row 1
    EXPECT_EQ(m.GetRow(1), Vector4(4, 5, 6, 7));
    EXPECT_EQ(m.GetColumn(1), Vector4(1, 5, 9, 13));
    const Matrix4x4 t = m.transpose();
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) EXPECT_EQ(t(r, c), m(c, r));
    }
    EXPECT_NE(t, m);
    EXPECT_EQ(t.transpose(), m);
    m.SetRow(2, {-1, -2, -3, -4});
    // Column 3 held 3, 7, 11, 15; the new row 2 puts -4 in place of the 11.
    EXPECT_EQ(m.GetColumn(3), Vector4(3, 7, -4, 15));
    EXPECT_EQ(Matrix4x4::Translate({1, 2, 3})(0, 3), 1);
    EXPECT_EQ(Matrix4x4(), Matrix4x4::identity());
    const Matrix4x4 rot = Matrix4x4::Rotate(Quaternion::Euler(20, 30, 40));
    // This holds for a pure rotation only; once there is scale, the transpose is no longer the
    // inverse.
    EXPECT_TRUE(Near(rot.transpose(), rot.inverse()));
    EXPECT_THROW(m(4, 0), std::out_of_range);
    EXPECT_THROW(m.GetRow(-1), std::out_of_range);
    EXPECT_THROW(m.SetColumn(4, {}), std::out_of_range);
}

TEST(MatrixTest, RotateMatchesQuaternion) {
    const Quaternion q = Quaternion::Euler(35, -70, 15);
    const Vector3 v(0.5f, 2, -1);
    EXPECT_TRUE(Near(Matrix4x4::Rotate(q).MultiplyVector(v), q * v));
}

TEST(MatrixTest, PerspectiveMapsClipPlanesToMinusOneAndOne) {
    // The camera looks along -z, so the near plane lies at z = -0.5 and the far plane at z = -100.
    // The field of view is the full vertical angle, so its upper edge at depth 1 is at tan(30
    // degrees). MultiplyPoint is needed here because the projection depends on dividing by w.
    const Matrix4x4 p = Matrix4x4::Perspective(60, 1.5f, 0.5f, 100);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -0.5f}).z, -1, kTol);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -100}).z, 1, 1e-4f);
    // The top of the field of view at depth 1 maps to y = 1.
    EXPECT_NEAR(p.MultiplyPoint({0, std::tan(30 * mathf::Deg2Rad), -1}).y, 1, kTol);
}

// ---------------------------------------------------------------------------------------------------------------
// Color

TEST(ColorTest, LerpClampsAndOperators) {
    const Color a(0, 0.2f, 1, 0);
    const Color b(1, 0.6f, 0, 1);
    struct Case {
        float t;
        Color expected;
    };
    // Values of t outside 0..1 give the end colours. Halfway, each channel is the average, alpha
    // included: green is (0.2 + 0.6) / 2 = 0.4.
    const Case cases[] = {{-1, a}, {0, a}, {0.5f, {0.5f, 0.4f, 0.5f, 0.5f}}, {1, b}, {2, b}};
    for (const Case& c : cases) {
        const Color got = Color::Lerp(a, b, c.t);
        EXPECT_TRUE(
            Near(Vector4(got.r, got.g, got.b, got.a), Vector4(c.expected.r, c.expected.g, c.expected.b, c.expected.a)))
            << "t = " << c.t;
    }
    EXPECT_EQ(Color::white() * Color(0.5f, 0.25f, 1, 0.5f), Color(0.5f, 0.25f, 1, 0.5f));
    // A scalar factor scales alpha along with the other channels, so half of opaque red is also
    // half transparent.
    EXPECT_EQ(Color::red() * 0.5f, Color(0.5f, 0, 0, 0.5f));
    // Alpha takes part and isn't clamped on the way: 1 + 1 - 1 = 1. Clamping the sum to 1 would
    // leave 0.
    EXPECT_EQ(Color::red() + Color::blue() - Color::black(), Color(1, 0, 1, 1));
    EXPECT_EQ(Color::clear(), Color(0, 0, 0, 0));
    EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1);
    EXPECT_NE(Color::gray(), Color::white());
}

}  // namespace
}  // namespace platform
