// Vectors, quaternions, 4x4 matrices and colours in the engine's conventions.
//
// Frame: right (1,0,0), up (0,1,0), forward (0,0,1); the frame is left-handed, so a positive turn about up carries
// forward toward right, and Cross(right, up) == forward.
// Angles are in degrees at every entry point (radians only inside trigonometry).
// Quaternions store (x, y, z, w); a * b applies b first.
// Euler angles (x, y, z) are applied z first, then x, then y: Euler(x, y, z) == Euler(0, y, 0) * Euler(x, 0, 0) *
// Euler(0, 0, z); eulerAngles() reads them back in the same convention with every angle in [0, 360).
// 4x4 matrices act on column vectors (M * v), are stored column-major (m[col][row]) and a * b applies b first.
// Equality operators compare exactly; compare with a tolerance where rounding happens.
#pragma once

#include <limits>

#include <glm/glm.hpp>

namespace platform {

namespace detail {
/// Throws std::out_of_range for a component index outside [0, count).
[[noreturn]] void ThrowIndexOutOfRange(int index, int count);
}  // namespace detail

namespace mathf {
/// The ratio of a circle's circumference to its diameter.
inline constexpr float PI = 3.14159265358979323846f;
/// Multiply degrees by this to get radians.
inline constexpr float Deg2Rad = PI / 180.0f;
/// Multiply radians by this to get degrees.
inline constexpr float Rad2Deg = 180.0f / PI;
/// Positive infinity.
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

/// v limited to [lo, hi].
float Clamp(float v, float lo, float hi);
/// v limited to [0, 1].
float Clamp01(float v);
/// a + (b - a) * t with t clamped to [0, 1].
float Lerp(float a, float b, float t);
/// a + (b - a) * t for any t.
float LerpUnclamped(float a, float b, float t);
/// Interpolates angles in degrees along the shortest way round; t clamped to [0, 1]; the result is not wrapped.
float LerpAngle(float a, float b, float t);
/// Where v lies between a and b as a fraction clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float v);
/// Moves current toward target by at most maxDelta without overshooting.
float MoveTowards(float current, float target, float maxDelta);
/// Like MoveTowards, for angles in degrees, taking the shortest way round.
float MoveTowardsAngle(float current, float target, float maxDelta);
/// t wrapped into [0, length) (a floating-point modulo that is never negative for length > 0).
float Repeat(float t, float length);
/// t bounced back and forth between 0 and length.
float PingPong(float t, float length);
/// The shortest signed difference b - a between two angles in degrees, in [-180, 180].
float DeltaAngle(float a, float b);
/// Hermite interpolation from `from` to `to` (3t^2 - 2t^3) with t clamped to [0, 1].
float SmoothStep(float from, float to, float t);
/// True when a and b differ by less than a relative 1e-6 (or both are within a few denormals of each other).
bool Approximately(float a, float b);
/// 1 for v >= 0 (including -0), -1 otherwise.
float Sign(float v);
}  // namespace mathf

/// A 2D vector (x, y).
struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    /// Components (x, y).
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    /// (0, 0).
    static constexpr Vector2 zero() { return {0, 0}; }
    /// (1, 1).
    static constexpr Vector2 one() { return {1, 1}; }
    /// (0, 1).
    static constexpr Vector2 up() { return {0, 1}; }
    /// (0, -1).
    static constexpr Vector2 down() { return {0, -1}; }
    /// (-1, 0).
    static constexpr Vector2 left() { return {-1, 0}; }
    /// (1, 0).
    static constexpr Vector2 right() { return {1, 0}; }

    /// Euclidean length.
    float magnitude() const;
    /// Squared length (no square root).
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    /// Unit vector in the same direction; vectors shorter than 1e-5 give zero.
    Vector2 normalized() const;

    /// Dot product.
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    /// Distance between two points.
    static float Distance(Vector2 a, Vector2 b);
    /// a + (b - a) * t with t clamped to [0, 1].
    static Vector2 Lerp(Vector2 a, Vector2 b, float t);
    /// a + (b - a) * t for any t.
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    /// Component-wise product.
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

    /// Component 0 (x) or 1 (y); throws std::out_of_range otherwise.
    float& operator[](int i) {
        if (i == 0) return x;
        if (i == 1) return y;
        detail::ThrowIndexOutOfRange(i, 2);
    }
    /// Component 0 (x) or 1 (y); throws std::out_of_range otherwise.
    float operator[](int i) const { return const_cast<Vector2&>(*this)[i]; }

    constexpr Vector2& operator+=(Vector2 o) { return x += o.x, y += o.y, *this; }
    constexpr Vector2& operator-=(Vector2 o) { return x -= o.x, y -= o.y, *this; }
    constexpr Vector2& operator*=(float s) { return x *= s, y *= s, *this; }
    constexpr Vector2& operator/=(float s) { return x /= s, y /= s, *this; }

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator+(Vector2 a) { return a; }
    friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
    /// Exact component-wise equality.
    friend constexpr bool operator==(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
};

/// A 3D vector (x, y, z) in the left-handed frame: right +x, up +y, forward +z.
struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    /// Components (x, y, z).
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    /// (v.x, v.y, 0).
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}

    /// (0, 0, 0).
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    /// (1, 1, 1).
    static constexpr Vector3 one() { return {1, 1, 1}; }
    /// (1, 0, 0).
    static constexpr Vector3 right() { return {1, 0, 0}; }
    /// (-1, 0, 0).
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    /// (0, 1, 0).
    static constexpr Vector3 up() { return {0, 1, 0}; }
    /// (0, -1, 0).
    static constexpr Vector3 down() { return {0, -1, 0}; }
    /// (0, 0, 1).
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    /// (0, 0, -1).
    static constexpr Vector3 back() { return {0, 0, -1}; }

    /// Euclidean length.
    float magnitude() const;
    /// Squared length (no square root).
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    /// Unit vector in the same direction; vectors shorter than 1e-5 (and zero) give zero.
    Vector3 normalized() const;
    /// (x, y), dropping z.
    constexpr Vector2 xy() const { return {x, y}; }

    /// Dot product.
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    /// Cross product with the usual component formula: Cross(right, up) == forward.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    /// Distance between two points.
    static float Distance(Vector3 a, Vector3 b);
    /// a + (b - a) * t with t clamped to [0, 1].
    static Vector3 Lerp(Vector3 a, Vector3 b, float t);
    /// a + (b - a) * t for any t.
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    /// Component-wise product.
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    /// Unsigned angle between two directions in degrees, in [0, 180]; 0 when either is zero.
    static float Angle(Vector3 from, Vector3 to);
    /// Angle in degrees from `from` to `to`, in [-180, 180], positive when the turn about `axis` is positive.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    /// Moves current toward target by at most maxDelta (a distance) without overshooting.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta);
    /// v shortened to at most maxLength.
    static Vector3 ClampMagnitude(Vector3 v, float maxLength);
    /// Component-wise minimum.
    static Vector3 Min(Vector3 a, Vector3 b);
    /// Component-wise maximum.
    static Vector3 Max(Vector3 a, Vector3 b);
    /// The component of v along onNormal (which need not be unit); zero when onNormal is zero.
    static Vector3 Project(Vector3 v, Vector3 onNormal);
    /// v with its component along planeNormal (which need not be unit) removed.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
    /// v mirrored by the plane with unit normal inNormal.
    static Vector3 Reflect(Vector3 v, Vector3 inNormal);

    /// Component 0 (x), 1 (y) or 2 (z); throws std::out_of_range otherwise.
    float& operator[](int i) {
        if (i == 0) return x;
        if (i == 1) return y;
        if (i == 2) return z;
        detail::ThrowIndexOutOfRange(i, 3);
    }
    /// Component 0 (x), 1 (y) or 2 (z); throws std::out_of_range otherwise.
    float operator[](int i) const { return const_cast<Vector3&>(*this)[i]; }

    constexpr Vector3& operator+=(Vector3 o) { return x += o.x, y += o.y, z += o.z, *this; }
    constexpr Vector3& operator-=(Vector3 o) { return x -= o.x, y -= o.y, z -= o.z, *this; }
    constexpr Vector3& operator*=(float s) { return x *= s, y *= s, z *= s, *this; }
    constexpr Vector3& operator/=(float s) { return x /= s, y /= s, z /= s, *this; }

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator+(Vector3 a) { return a; }
    friend constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    /// Exact component-wise equality.
    friend constexpr bool operator==(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
};

/// A 4D vector (x, y, z, w); a point is (p, 1), a direction (d, 0).
struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;

    constexpr Vector4() = default;
    /// Components (x, y, z, w).
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    /// (v.x, v.y, v.z, w).
    constexpr Vector4(Vector3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}

    /// (0, 0, 0, 0).
    static constexpr Vector4 zero() { return {0, 0, 0, 0}; }
    /// (1, 1, 1, 1).
    static constexpr Vector4 one() { return {1, 1, 1, 1}; }

    /// (x, y, z), dropping w (no divide).
    constexpr Vector3 xyz() const { return {x, y, z}; }
    /// Euclidean length.
    float magnitude() const;
    /// Squared length (no square root).
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }

    /// Dot product.
    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    /// a + (b - a) * t with t clamped to [0, 1].
    static Vector4 Lerp(Vector4 a, Vector4 b, float t);

    /// Component 0 (x) to 3 (w); throws std::out_of_range otherwise.
    float& operator[](int i) {
        if (i == 0) return x;
        if (i == 1) return y;
        if (i == 2) return z;
        if (i == 3) return w;
        detail::ThrowIndexOutOfRange(i, 4);
    }
    /// Component 0 (x) to 3 (w); throws std::out_of_range otherwise.
    float operator[](int i) const { return const_cast<Vector4&>(*this)[i]; }

    constexpr Vector4& operator+=(Vector4 o) { return x += o.x, y += o.y, z += o.z, w += o.w, *this; }
    constexpr Vector4& operator-=(Vector4 o) { return x -= o.x, y -= o.y, z -= o.z, w -= o.w, *this; }
    constexpr Vector4& operator*=(float s) { return x *= s, y *= s, z *= s, w *= s, *this; }
    constexpr Vector4& operator/=(float s) { return x /= s, y /= s, z /= s, w /= s, *this; }

    friend constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
    friend constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
    friend constexpr Vector4 operator-(Vector4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
    friend constexpr Vector4 operator+(Vector4 a) { return a; }
    friend constexpr Vector4 operator*(Vector4 a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
    friend constexpr Vector4 operator*(float s, Vector4 a) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
    friend constexpr Vector4 operator/(Vector4 a, float s) { return {a.x / s, a.y / s, a.z / s, a.w / s}; }
    /// Exact component-wise equality.
    friend constexpr bool operator==(Vector4 a, Vector4 b) {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }
};

/// A rotation as a quaternion (x, y, z, w); angles at the API are in degrees; a * b applies b first.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    /// Components in storage order (x, y, z, w); w is the scalar (real) component.
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    /// (0, 0, 0, 1): no rotation.
    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

    /// Turn of `degrees` about `axis` (need not be unit); positive about up carries forward toward right; zero axis
    /// gives identity.
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    /// Degrees applied z first (about forward), then x (about right), then y (about up): qy * qx * qz.
    static Quaternion Euler(float x, float y, float z);
    /// Euler(degrees.x, degrees.y, degrees.z).
    static Quaternion Euler(Vector3 degrees);
    /// Euler angles in degrees in the order of Euler(), each in [0, 360); x is read in [0, 90] or [270, 360), and
    /// at x = +-90 all of the turn about up goes to y and z is 0.
    Vector3 eulerAngles() const;
    /// The angle in degrees (in [0, 360]) and unit axis of this rotation; identity gives 0 and right.
    void ToAngleAxis(float& degrees, Vector3& axis) const;

    /// The inverse rotation (the conjugate divided by the squared norm).
    static Quaternion Inverse(Quaternion q);
    /// Rotation that turns forward (+z) to `forward` and up as close as possible to `upwards`; zero forward gives
    /// identity; zero up, or up parallel to forward, gives FromToRotation(forward(), forward).
    static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::up());
    /// Shortest rotation turning direction `from` to direction `to` (neither need be unit; zero gives identity);
    /// opposite directions turn 180 degrees about an axis perpendicular to `from`.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    /// Spherical interpolation along the shortest arc, t clamped to [0, 1]; the result is unit.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    /// Spherical interpolation along the shortest arc for any t (extrapolates beyond [0, 1]).
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    /// Normalised linear interpolation along the shortest arc, t clamped to [0, 1]; the result is unit.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    /// Rotates from toward to by at most maxDegrees without overshooting.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
    /// Angle in degrees, in [0, 180], of the rotation taking a to b (inputs are normalised first).
    static float Angle(Quaternion a, Quaternion b);
    /// Four-component dot product.
    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

    /// Unit quaternion of the same rotation; a zero quaternion gives identity.
    Quaternion normalized() const;

    /// Hamilton product: the rotation that applies b first, then a.
    friend Quaternion operator*(Quaternion a, Quaternion b);
    /// v rotated by q (q is assumed unit).
    friend Vector3 operator*(Quaternion q, Vector3 v);
    /// Exact component-wise equality (q and -q, the same rotation, compare unequal).
    friend constexpr bool operator==(Quaternion a, Quaternion b) {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }
};

/// A 4x4 float matrix acting on column vectors (M * v); stored column-major in glm: m[col][row].
struct Matrix4x4 {
    glm::mat4 m{1.0f};

    /// The identity matrix.
    static Matrix4x4 identity();
    /// All sixteen entries 0.
    static Matrix4x4 zero();

    /// Translate(pos) * Rotate(rot) * Scale(scale): scales first, then rotates, then translates.
    static Matrix4x4 TRS(Vector3 pos, Quaternion rot, Vector3 scale);
    /// Translation by v (column 3 holds (v, 1)).
    static Matrix4x4 Translate(Vector3 v);
    /// Rotation by q (normalised first).
    static Matrix4x4 Rotate(Quaternion q);
    /// Axis-aligned scale by v.
    static Matrix4x4 Scale(Vector3 v);
    /// OpenGL-style perspective projection: vertical field of view in degrees, camera space looking down -z, clip z
    /// in [-1, 1] between zNear and zFar (both positive distances).
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
    /// OpenGL-style orthographic projection of camera space (looking down -z) to clip z in [-1, 1].
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    /// The inverse (computed by glm); a singular matrix gives non-finite entries.
    Matrix4x4 inverse() const;
    /// The transpose.
    Matrix4x4 transpose() const;
    /// Determinant.
    float determinant() const;
    /// Column 3, xyz: the translation of an affine matrix.
    Vector3 GetPosition() const;

    /// Entry at (row, col), each in [0, 3]; throws std::out_of_range otherwise.
    float& operator()(int row, int col);
    /// Entry at (row, col), each in [0, 3]; throws std::out_of_range otherwise.
    float operator()(int row, int col) const;
    /// Row i in [0, 3].
    Vector4 GetRow(int i) const;
    /// Column i in [0, 3].
    Vector4 GetColumn(int i) const;
    /// Replaces row i in [0, 3].
    void SetRow(int i, Vector4 v);
    /// Replaces column i in [0, 3].
    void SetColumn(int i, Vector4 v);

    /// M * (p, 1) divided by its w (a full projective transform of a point; w == 0 gives non-finite results).
    Vector3 MultiplyPoint(Vector3 p) const;
    /// The top three rows of M * (p, 1), with no divide (for affine matrices).
    Vector3 MultiplyPoint3x4(Vector3 p) const {
        // Inline for the per-object passes, term for term glm's matrix-vector product (so the same roundings)
        // without its round trip of the point through memory as a four-vector.
        auto row = [&](int i) { return (m[0][i] * p.x + m[1][i] * p.y) + (m[2][i] * p.z + m[3][i]); };
        return {row(0), row(1), row(2)};
    }
    /// The top three rows of M * (d, 0): a direction, with no translation.
    Vector3 MultiplyVector(Vector3 d) const;

    /// Matrix product: applied to a vector it applies b first.
    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    /// M * v for a column vector v.
    friend Vector4 operator*(const Matrix4x4& a, Vector4 v);
    /// Exact entry-wise equality.
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);
};

/// A linear RGBA colour with float channels, normally in [0, 1]; alpha 1 is opaque.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    /// Channels (r, g, b, a).
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    /// (1, 1, 1, 1).
    static constexpr Color white() { return {1, 1, 1, 1}; }
    /// (0, 0, 0, 1).
    static constexpr Color black() { return {0, 0, 0, 1}; }
    /// (1, 0, 0, 1).
    static constexpr Color red() { return {1, 0, 0, 1}; }
    /// (0, 1, 0, 1).
    static constexpr Color green() { return {0, 1, 0, 1}; }
    /// (0, 0, 1, 1).
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    /// (1, 235/255, 4/255, 1): a warm yellow.
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    /// (0, 1, 1, 1).
    static constexpr Color cyan() { return {0, 1, 1, 1}; }
    /// (1, 0, 1, 1).
    static constexpr Color magenta() { return {1, 0, 1, 1}; }
    /// (0.5, 0.5, 0.5, 1).
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    /// (0, 0, 0, 0): fully transparent.
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    /// Channel-wise a + (b - a) * t with t clamped to [0, 1].
    static Color Lerp(Color a, Color b, float t);
    /// Channel-wise a + (b - a) * t for any t.
    static constexpr Color LerpUnclamped(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }

    friend constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
    friend constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
    /// Channel-wise product (tinting).
    friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    friend constexpr Color operator*(Color x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
    friend constexpr Color operator*(float s, Color x) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
    friend constexpr Color operator/(Color x, float s) { return {x.r / s, x.g / s, x.b / s, x.a / s}; }
    /// Exact channel-wise equality.
    friend constexpr bool operator==(Color x, Color y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; }
};

}  // namespace platform
