#include "samples/GpsLocation.h"

using namespace platform;

REFLECT(GpsLocation) {
    reflect<GpsLocation>("GpsLocation").base<Behaviour>().property("Position", &GpsLocation::Position);
}
