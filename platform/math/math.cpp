// glm does the linear algebra; this file converts between our types and glm's and keeps our conventions (degrees,
// (x, y, z, w) quaternion order, the y-x-z Euler order). glm's own rotation formulas hold unchanged in our
// left-handed frame, so none of GLM_FORCE_LEFT_HANDED / GLM_FORCE_DEPTH_ZERO_TO_ONE is used.
#define GLM_ENABLE_EXPERIMENTAL
#include "platform/math/math.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace platform {

namespace {

glm::vec3 ToGlm(Vector3 v) { return {v.x, v.y, v.z}; }
// Widening to double keeps the rounding of the trigonometry and normalisation well below the
// precision of the float results.
glm::dvec3 ToGlmD(Vector3 v) { return {v.x, v.y, v.z}; }
glm::vec4 ToGlm(Vector4 v) { return {v.x, v.y, v.z, v.w}; }
Vector3 FromGlm(const glm::vec3& v) { return {v.x, v.y, v.z}; }
Vector4 FromGlm(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }

// glm's four-float quaternion constructor takes w first.
glm::quat ToGlm(Quaternion q) { return glm::quat(q.w, q.x, q.y, q.z); }
glm::dquat ToGlmD(Quaternion q) { return glm::dquat(q.w, q.x, q.y, q.z); }
Quaternion FromGlm(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
Quaternion FromGlm(const glm::dquat& q) {
    return {static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z), static_cast<float>(q.w)};
}

// Unit quaternion in double precision; a zero quaternion gives identity.
glm::dquat NormalizedD(Quaternion q) {
    const glm::dquat d = ToGlmD(q);
    const double n = std::sqrt(glm::dot(d, d));
    // Written as a negated comparison so that a NaN norm also gives identity instead of spreading
    // through the division.
    if (!(n > 0.0)) return glm::dquat(1.0, 0.0, 0.0, 0.0);
    return d / n;
}

// Radians in (-pi, pi] to degrees in [0, 360), exactly 0 rather than 360 after rounding to float.
float WrapDegrees(double radians) {
    // fmod keeps the sign of its input, so -90 stays -90 here and the next line lifts it to 270.
    double deg = std::fmod(glm::degrees(radians), 360.0);
    if (deg < 0.0) deg += 360.0;
    const auto f = static_cast<float>(deg);
    // A tiny negative angle such as -1e-10 has become 359.9999999999, which rounds to 360.0f; it
    // is folded to 0. The zero test also turns -0 into +0.
    return (f >= 360.0f || f == 0.0f) ? 0.0f : f;
}

// The matrix accessors call this before touching glm's storage, so a bad index throws instead of
// reaching outside the matrix.
void CheckIndex(int i, int count) {
    if (i < 0 || i >= count) detail::ThrowIndexOutOfRange(i, count);
}

}  // namespace

namespace detail {
void ThrowIndexOutOfRange(int index, int count) {
    throw std::out_of_range("index " + std::to_string(index) + " is outside [0, " + std::to_string(count) + ")");
}
}  // namespace detail

// ---------------------------------------------------------------------------------------------------------------
// mathf

namespace mathf {

// A NaN v fails both comparisons and passes through unchanged.
float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// From 350 to 10 the delta is +20, so t = 0.5 gives 360 rather than the 180 of a plain Lerp.
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float InverseLerp(float a, float b, float v) {
    // Equal ends would divide by zero below. Reversed ends work: a = 10, b = 0, v = 7 gives -3 /
    // -10 = 0.3.
    if (a == b) return 0.0f;
    return Clamp01((v - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
    // Testing the remaining distance first makes the last step land exactly on target. A negative
    // maxDelta fails this test and moves current away from target.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    // A turn shorter than maxDelta returns target as given. Otherwise the step heads for current +
    // delta, which can leave [0, 360): from 350 towards 10, a maxDelta of 15 gives 365. A turn of
    // exactly maxDelta also takes the second path, so a maxDelta of 20 gives 370, not 10.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float Repeat(float t, float length) {
    // floor rounds towards minus infinity, so negative input wraps upward: Repeat(-30, 360) is -30
    // + 360 = 330. Clamp absorbs rounding that lands just outside the range, and the next line
    // folds length itself onto 0.
    const float r = Clamp(t - std::floor(t / length) * length, 0.0f, length);
    return r >= length ? 0.0f : r;
}

float PingPong(float t, float length) {
    // One full cycle is twice the length. With length 3, t = 4 gives r = 4 and then 3 - |4 - 3| =
    // 2, already on the way back.
    const float r = Repeat(t, length * 2.0f);
    return length - std::fabs(r - length);
}

float DeltaAngle(float a, float b) {
    // Repeat yields [0, 360), and more than a half turn is taken the other way: 10 to 350 gives
    // 340, then -20. An exact half turn stays +180 in both directions.
    float d = Repeat(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // This weight has zero slope at both ends, which eases the motion in and out: t = 0.25 becomes
    // 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

bool Approximately(float a, float b) {
    // A purely relative tolerance would be 0 when both values are 0, and the strict comparison
    // would then call them different; the denormal floor prevents that.
    const float floor = 8.0f * std::numeric_limits<float>::denorm_min();
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), floor);
}

float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

}  // namespace mathf

// ---------------------------------------------------------------------------------------------------------------
// Vectors

namespace {
// Length at or below which Vector2 and Vector3 normalisation returns zero instead of dividing.
// LookRotation inherits the cutoff through normalized().
constexpr float kNormalizeEpsilon = 1e-5f;
}

float Vector2::magnitude() const { return std::sqrt(sqrMagnitude()); }

Vector2 Vector2::normalized() const {
    const float mag = magnitude();
    return mag > kNormalizeEpsilon ? *this / mag : zero();
}

float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, mathf::Clamp01(t)); }

float Vector3::magnitude() const { return std::sqrt(sqrMagnitude()); }

Vector3 Vector3::normalized() const {
    const float mag = magnitude();
    return mag > kNormalizeEpsilon ? *this / mag : zero();
}

float Vector3::Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, mathf::Clamp01(t)); }

float Vector3::Angle(Vector3 from, Vector3 to) {
    // The squares are floats, so a vector of length around 1e-23 underflows to 0 here and is
    // treated as zero.
    if (from.sqrMagnitude() == 0.0f || to.sqrMagnitude() == 0.0f) return 0.0f;
    const glm::dvec3 a = ToGlmD(from);
    const glm::dvec3 b = ToGlmD(to);
    // Both atan2 arguments carry the same factor |a||b|, so the inputs need no normalising. Unlike
    // acos of the dot product, this stays accurate near 0 and 180 degrees.
    return static_cast<float>(glm::degrees(std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b))));
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    const float angle = Angle(from, to);
    // The cross product is the axis of the positive turn, so its side relative to `axis` decides
    // the sign. Forward to right gives (0, 1, 0), hence +90 about up, and the reverse gives -90. A
    // zero dot product, as for opposite directions, keeps the angle positive.
    return Dot(axis, Cross(from, to)) < 0.0f ? -angle : angle;
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    const Vector3 diff = target - current;
    const float dist = diff.magnitude();
    // The zero test matters for a negative maxDelta: at the target the first test then fails, and
    // diff / dist would be 0 / 0.
    if (dist <= maxDelta || dist == 0.0f) return target;
    return current + diff / dist * maxDelta;
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    if (v.sqrMagnitude() <= maxLength * maxLength) return v;
    return v / v.magnitude() * maxLength;
}

Vector3 Vector3::Min(Vector3 a, Vector3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vector3 Vector3::Max(Vector3 a, Vector3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    const float sq = Dot(onNormal, onNormal);
    // A squared length below the smallest normal float is too imprecise to divide by, so onNormal
    // counts as zero; ProjectOnPlane then returns v unchanged.
    if (sq < std::numeric_limits<float>::min()) return zero();
    return onNormal * (Dot(v, onNormal) / sq);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }
// Removes the component along the normal twice: (1, -1, 0) against (0, 1, 0) has dot -1 and gives
// (1, 1, 0). The normal is not normalised here, and one of length 2 would scale the correction by
// 4.
Vector3 Vector3::Reflect(Vector3 v, Vector3 inNormal) { return v - 2.0f * Dot(inNormal, v) * inNormal; }

float Vector4::magnitude() const { return std::sqrt(sqrMagnitude()); }

Vector4 Vector4::Lerp(Vector4 a, Vector4 b, float t) { return a + (b - a) * mathf::Clamp01(t); }

// ---------------------------------------------------------------------------------------------------------------
// Quaternion

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const glm::dvec3 a = ToGlmD(axis);
    const double len = glm::length(a);
    // The axis is divided by its double length rather than passed through normalized(), so axes
    // shorter than 1e-5 still define a turn.
    if (!(len > 0.0)) return identity();
    return FromGlm(glm::angleAxis(glm::radians(static_cast<double>(degrees)), a / len));
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    const glm::dquat qx = glm::angleAxis(glm::radians(static_cast<double>(x)), glm::dvec3(1, 0, 0));
    const glm::dquat qy = glm::angleAxis(glm::radians(static_cast<double>(y)), glm::dvec3(0, 1, 0));
    const glm::dquat qz = glm::angleAxis(glm::radians(static_cast<double>(z)), glm::dvec3(0, 0, 1));
    // eulerAngles() is derived from exactly this product, so a change of order here must be
    // matched there.
    return FromGlm(qy * qx * qz);
}

Quaternion Quaternion::Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

Vector3 Quaternion::eulerAngles() const {
    // For R = Ry(y) * Rx(x) * Rz(z), with R[col][row]:
    //   R[2] = (sin y cos x, -sin x, cos y cos x), R[0][1] = sin z cos x, R[1][1] = cos z cos x.
    const glm::dmat3 r = glm::mat3_cast(NormalizedD(*this));
    // Taking the non-negative root confines x to [-90, 90] and so picks one of two equivalent
    // readings: Euler(100, 0, 0) reads back as (80, 180, 180), up to rounding.
    const double cosX = std::hypot(r[2][0], r[2][2]);
    const double ax = std::atan2(-r[2][1], cosX);
    // Near x = +-90 degrees the turns about up and about forward coincide: give all of it to y (as if z were 0,
    // when R[0] = (cos y, 0, -sin y)).
    const double ay = cosX > 1e-6 ? std::atan2(r[2][0], r[2][2]) : std::atan2(-r[0][2], r[0][0]);
    // z given y, so that the three angles rebuild R even when y is poorly conditioned.
    const double sy = std::sin(ay);
    const double cy = std::cos(ay);
    // Turning R back by y leaves Rx * Rz, whose first row is (cos z, -sin z, 0); the two arguments
    // are sin z and cos z taken from that row.
    const double az = std::atan2(sy * r[1][2] - cy * r[1][0], cy * r[0][0] - sy * r[0][2]);
    return {WrapDegrees(ax), WrapDegrees(ay), WrapDegrees(az)};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    const glm::dquat q = NormalizedD(*this);
    const glm::dvec3 v(q.x, q.y, q.z);
    const double s = glm::length(v);
    // For a unit quaternion s is the sine and w the cosine of half the angle, hence the doubling.
    // As s is not negative, a negative w gives an angle above 180.
    degrees = static_cast<float>(glm::degrees(2.0 * std::atan2(s, q.w)));
    axis = s > 0.0 ? Vector3(static_cast<float>(v.x / s), static_cast<float>(v.y / s), static_cast<float>(v.z / s))
                   : Vector3::right();
}

Quaternion Quaternion::Inverse(Quaternion q) { return FromGlm(glm::inverse(ToGlm(q))); }

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
    const Vector3 f = forward.normalized();
    // The exact comparison is enough because normalized() returns precisely zero for vectors it
    // considers too short.
    if (f == Vector3::zero()) return identity();
    const Vector3 right = Vector3::Cross(upwards.normalized(), f);
    // The length of right is the sine of the angle between the two unit vectors, so this catches
    // sines below 1e-5 as well as a zero upwards.
    if (right.sqrMagnitude() < 1e-10f) return FromToRotation(Vector3::forward(), f);
    // quatLookAtLH builds the basis (right, up, forward) but neither normalises nor guards parallel vectors: hand it
    // an up that is already unit and perpendicular to forward.
    const Vector3 up = Vector3::Cross(f, right.normalized());
    return FromGlm(glm::normalize(glm::quatLookAtLH(ToGlm(f), ToGlm(up))));
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const glm::dvec3 a = ToGlmD(from);
    const glm::dvec3 b = ToGlmD(to);
    const double la = glm::length(a);
    const double lb = glm::length(b);
    // glm::rotation derives the turn from the dot product and therefore needs unit inputs, which
    // zero lengths could not provide.
    if (!(la > 0.0) || !(lb > 0.0)) return identity();
    return FromGlm(glm::normalize(glm::rotation(a / la, b / lb)));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    // glm::slerp mixes linearly when the inputs almost coincide, which leaves the result slightly
    // off unit length; the outer normalise corrects that.
    return FromGlm(glm::normalize(glm::slerp(NormalizedD(a), NormalizedD(b), static_cast<double>(t))));
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, mathf::Clamp01(t)); }

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = mathf::Clamp01(t);
    const glm::dquat qa = NormalizedD(a);
    glm::dquat qb = NormalizedD(b);
    // q and -q are the same rotation, and a negative dot product means the blend would go the long
    // way round. The flip also keeps the sum in the normalise below away from zero: its length
    // stays at about 0.707 or more.
    if (glm::dot(qa, qb) < 0.0) qb = -qb;
    const glm::dquat r = qa * (1.0 - t) + qb * static_cast<double>(t);
    return FromGlm(glm::normalize(r));
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // An angle of 90 with maxDegrees 30 gives the fraction 1/3. The cap at 1 prevents overshoot,
    // while a negative maxDegrees gives a negative fraction and turns away from `to`.
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    const glm::dquat d = glm::conjugate(NormalizedD(a)) * NormalizedD(b);
    const double s = glm::length(glm::dvec3(d.x, d.y, d.z));
    // fabs treats d and -d as the same rotation, which limits the result to 180. As in
    // Vector3::Angle, atan2 keeps small angles accurate.
    return static_cast<float>(glm::degrees(2.0 * std::atan2(s, std::fabs(d.w))));
}

Quaternion Quaternion::normalized() const { return FromGlm(NormalizedD(*this)); }

// The product is not renormalised, so rounding lets the length drift over long chains;
// normalized() restores it.
Quaternion operator*(Quaternion a, Quaternion b) { return FromGlm(ToGlm(a) * ToGlm(b)); }

Vector3 operator*(Quaternion q, Vector3 v) { return FromGlm(ToGlm(q) * ToGlm(v)); }

// ---------------------------------------------------------------------------------------------------------------
// Matrix4x4

Matrix4x4 Matrix4x4::identity() { return {glm::mat4(1.0f)}; }
Matrix4x4 Matrix4x4::zero() { return {glm::mat4(0.0f)}; }

Matrix4x4 Matrix4x4::TRS(Vector3 pos, Quaternion rot, Vector3 scale) {
    // Scaling the columns of the rotation matrix equals Rotate * Scale without a full matrix
    // product. Scaling its rows instead would apply the scale after the rotation.
    const glm::mat3 r = glm::mat3_cast(glm::quat(NormalizedD(rot)));
    Matrix4x4 out;
    out.m[0] = glm::vec4(r[0] * scale.x, 0.0f);
    out.m[1] = glm::vec4(r[1] * scale.y, 0.0f);
    out.m[2] = glm::vec4(r[2] * scale.z, 0.0f);
    out.m[3] = glm::vec4(ToGlm(pos), 1.0f);
    return out;
}

Matrix4x4 Matrix4x4::Translate(Vector3 v) { return {glm::translate(glm::mat4(1.0f), ToGlm(v))}; }
Matrix4x4 Matrix4x4::Rotate(Quaternion q) { return {glm::mat4_cast(glm::quat(NormalizedD(q)))}; }
Matrix4x4 Matrix4x4::Scale(Vector3 v) { return {glm::scale(glm::mat4(1.0f), ToGlm(v))}; }

Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
    // The handedness and clip range come from glm's defaults, so defining either macro named at
    // the top would silently change this and Ortho.
    return {glm::perspective(glm::radians(fovDegrees), aspect, zNear, zFar)};
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    return {glm::ortho(left, right, bottom, top, zNear, zFar)};
}

Matrix4x4 Matrix4x4::inverse() const { return {glm::inverse(m)}; }
Matrix4x4 Matrix4x4::transpose() const { return {glm::transpose(m)}; }
float Matrix4x4::determinant() const { return glm::determinant(m); }
Vector3 Matrix4x4::GetPosition() const { return {m[3][0], m[3][1], m[3][2]}; }

float& Matrix4x4::operator()(int row, int col) {
    CheckIndex(row, 4);
    CheckIndex(col, 4);
    // The indices swap because glm addresses the column first.
    return m[col][row];
}

// Reuses the checked accessor above; the cast is harmless because the entry is just read and
// returned by value.
float Matrix4x4::operator()(int row, int col) const { return const_cast<Matrix4x4&>(*this)(row, col); }

Vector4 Matrix4x4::GetRow(int i) const {
    CheckIndex(i, 4);
    // A row takes one entry from each of the four columns, whereas a column is a single glm
    // vector.
    return {m[0][i], m[1][i], m[2][i], m[3][i]};
}

Vector4 Matrix4x4::GetColumn(int i) const {
    CheckIndex(i, 4);
    return FromGlm(m[i]);
}

void Matrix4x4::SetRow(int i, Vector4 v) {
    // Checking before the first write means a bad index leaves the matrix unchanged.
    CheckIndex(i, 4);
    m[0][i] = v.x;
    m[1][i] = v.y;
    m[2][i] = v.z;
    m[3][i] = v.w;
}

void Matrix4x4::SetColumn(int i, Vector4 v) {
    CheckIndex(i, 4);
    m[i] = ToGlm(v);
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    const glm::vec4 r = m * glm::vec4(ToGlm(p), 1.0f);
    // Under Perspective, a point at z = -5 gets w = 5, and this division produces the
    // foreshortening.
    return {r.x / r.w, r.y / r.w, r.z / r.w};
}

// The 0 in w cancels column 3, which removes the translation; rotation and scale still apply, so
// the length can change.
Vector3 Matrix4x4::MultiplyVector(Vector3 d) const { return FromGlm(glm::vec3(m * glm::vec4(ToGlm(d), 0.0f))); }

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) { return {a.m * b.m}; }
Vector4 operator*(const Matrix4x4& a, Vector4 v) { return FromGlm(a.m * ToGlm(v)); }

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            // A NaN entry makes a matrix unequal even to itself, while 0 and -0 compare equal.
            if (a.m[c][r] != b.m[c][r]) return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Color

Color Color::Lerp(Color a, Color b, float t) { return LerpUnclamped(a, b, mathf::Clamp01(t)); }

}  // namespace platform
