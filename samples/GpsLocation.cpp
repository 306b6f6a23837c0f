/*
 * Registers the component and exposes its position as a property with a getter alone.
 */
#include "samples/GpsLocation.h"

#include "platform/engine/reflect.h"

using namespace platform;

REFLECT(GpsLocation) {
    reflect<GpsLocation>("GpsLocation").base<Behaviour>().property("Position", &GpsLocation::Position);
}
