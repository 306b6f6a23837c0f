#pragma once
// The play controls' feedback shared by the animation-step controllers: the button pulse (a scale tween that
// swings between the scale an object has and a target, 0.5 s per leg, cubic in-out, ping-pong without end) and
// the button spinner (a clockwise turn while a step plays, upright otherwise).
#include "platform/engine/core.h"

/// Starts a pulse of `target`'s local scale towards `to`; a pulse already running keeps running beside it.
void StartButtonPulse(platform::GameObject* target, platform::Vector3 to);
/// Cancels every tween of `target`, then sets its local scale to `rest` on all three axes.
void StopButtonPulse(platform::GameObject* target, float rest);
/// One frame of the spinner on `image`'s transform: while `started`, a turn of −degreesPerSecond × frame delta
/// about its own z axis; otherwise its world rotation is set to Euler angles (0, 0, 0).
void SpinButton(platform::Component* image, bool started, float degreesPerSecond);
