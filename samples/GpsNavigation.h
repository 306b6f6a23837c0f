#pragma once
// The location probe: at start switches the device's location service on, waits up to 20 s for it and logs the
// fix or the failure. The service is left running.
#include "platform/engine/core.h"

class GpsNavigation : public platform::Behaviour {
public:
    /// Starts the probe as a routine.
    void Start() override;

private:
    platform::Routine Probe();
};
