/*
 * Each frame advances a phase, turns its sine into a velocity and adds that step to the current
 * position, so movement made by other code is kept and not overwritten.
 */
#include "samples/Move.h"

#include <cmath>

#include "platform/engine/reflect.h"
#include "platform/render/graphics.h"

using namespace platform;

void Move::Start() { vLastPos = transform()->position(); }

void Move::Update() {
    vLastPos = transform()->position();
    const float dt = Time::deltaTime();
    fTime += dt * CurveSpeed;
    const float s = std::sin(fTime);
    // The sine is added to x and taken from y, so it bends the path across the diagonal: with
    // MoveSpeed 1 and s 0.5 the velocity is (1.5, 0.5), and the two still sum to 2.
    transform()->setPosition(transform()->position() + Vector3((MoveSpeed + s) * dt, (MoveSpeed - s) * dt, 0));
    DebugDraw::Line(vLastPos, transform()->position(), Color(0, 1, 0, 1), 100);
}

REFLECT(Move) {
    reflect<Move>("Move")
        .base<Behaviour>()
        .field("CurveSpeed", &Move::CurveSpeed)
        .field("MoveSpeed", &Move::MoveSpeed)
        .field("fTime", &Move::fTime, Access::Private)
        .field("vLastPos", &Move::vLastPos, Access::Private);
}
