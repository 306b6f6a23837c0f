#pragma once
// Drifts its object along the (1, 1, 0) diagonal with a sine wobble, tracing the path with debug lines.
#include "platform/engine/core.h"

class Move : public platform::Behaviour {
public:
    /// Wobble phase gained per second, in radians.
    float CurveSpeed = 5;
    /// Drift per second along x and along y.
    float MoveSpeed = 1;

    void Start() override;
    void Update() override;

private:
    REFLECT_PRIVATE(Move);
    float fTime = 0;             // wobble phase, radians
    platform::Vector3 vLastPos;  // world position before this frame's move
};
