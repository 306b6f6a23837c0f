/*
 * Turns by elapsed frame time, so the rate holds at any frame rate; a negative speed reverses it.
 */
#include "topics/EarthRotator.h"

#include "platform/engine/reflect.h"

using namespace platform;

void EarthRotator::Update() { transform()->Rotate({0, Time::deltaTime() * (-speed), 0}, Space::Self); }

REFLECT(EarthRotator) { reflect<EarthRotator>("EarthRotator").base<Behaviour>().field("speed", &EarthRotator::speed); }
