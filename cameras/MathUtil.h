#pragma once
// Small conversions for the portal view.
#include "platform/math/math.h"

/// Static helper; no instances.
class MathUtil {
public:
    MathUtil() = delete;

    static inline platform::Vector3 ZeroV3{0, 0, 0};
    static inline platform::Vector3 OneV3{1, 1, 1};

    /// The look rotation whose forward axis points along column 2 of `m` and whose up axis is as close as
    /// possible to column 1 (only their directions count).
    static platform::Quaternion QuaternionFromMatrix(const platform::Matrix4x4& m);
    /// (v, 1): a point.
    static platform::Vector4 PosToV4(platform::Vector3 v);
    /// (v.x, v.y, v.z); w is dropped, not divided by.
    static platform::Vector3 ToV3(platform::Vector4 v);
};
