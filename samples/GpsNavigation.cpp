/*
 * Start launches one coroutine that polls the location service and ends in one of four ways: the
 * service is disabled by the user, the wait runs out, the service fails, or a reading is logged.
 */
#include "samples/GpsNavigation.h"

#include "platform/engine/reflect.h"
#include "platform/input/input.h"

using namespace platform;

void GpsNavigation::Start() { StartCoroutine(Probe()); }

Routine GpsNavigation::Probe() {
    if (!LocationService::isEnabledByUser()) co_return;
    LocationService::Start();
    int maxWait = 20;
    // Any status other than Initializing ends the wait, a failure included, so the outcome is
    // sorted out after the loop.
    while (LocationService::status() == LocationStatus::Initializing && maxWait > 0) {
        co_await WaitForSeconds{1};
        maxWait--;
    }
    if (maxWait < 1) {
        Debug::Log("Timed out");
        co_return;
    }
    if (LocationService::status() == LocationStatus::Failed) {
        Debug::Log("Unable to determine device location");
        co_return;
    }
    const LocationData data = LocationService::lastData();
    Debug::Log(cat("Location: ", static_cast<float>(data.latitude), " ", static_cast<float>(data.longitude), " ",
                   static_cast<float>(data.altitude), " ", static_cast<float>(data.horizontalAccuracy), " ",
                   data.timestamp));
}

REFLECT(GpsNavigation) { reflect<GpsNavigation>("GpsNavigation").base<Behaviour>(); }
