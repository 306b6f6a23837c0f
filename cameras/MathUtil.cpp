/*
 * Converts between matrices, rotations and vectors by picking out columns and components; no state
 * is kept.
 */
#include "cameras/MathUtil.h"

using namespace platform;

Quaternion MathUtil::QuaternionFromMatrix(const Matrix4x4& m) {
    return Quaternion::LookRotation(m.GetColumn(2).xyz(), m.GetColumn(1).xyz());
}

Vector4 MathUtil::PosToV4(Vector3 v) { return {v.x, v.y, v.z, 1}; }

Vector3 MathUtil::ToV3(Vector4 v) { return {v.x, v.y, v.z}; }
