#include "samples/Location.h"

#include "platform/engine/engine.h"

using namespace platform;

REFLECT(Location) {
    reflect<Location>("Location")
        .field("latitude", &Location::latitude)
        .field("longitude", &Location::longitude)
        .field("altitude", &Location::altitude);
}
