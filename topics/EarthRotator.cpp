#include "topics/EarthRotator.h"

using namespace platform;

void EarthRotator::Update() { transform()->Rotate({0, Time::deltaTime() * (-speed), 0}, Space::Self); }

REFLECT(EarthRotator) { reflect<EarthRotator>("EarthRotator").base<Behaviour>().field("speed", &EarthRotator::speed); }
