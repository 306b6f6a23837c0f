/*
 * Registers the three coordinates by name, with no base type, since this is a plain value and not
 * a component.
 */
#include "samples/Location.h"

#include "platform/engine/core.h"
#include "platform/engine/reflect.h"

using namespace platform;

REFLECT(Location) {
    reflect<Location>("Location")
        .field("latitude", &Location::latitude)
        .field("longitude", &Location::longitude)
        .field("altitude", &Location::altitude);
}
