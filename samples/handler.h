#pragma once
// The hit-event demo's listener: logs a death message.
#include "platform/engine/core.h"
#include "samples/HitEventArgs.h"

class handler : public platform::Behaviour {
public:
    /// Logs "player die :( " followed by IsDead as "True" or "False"; damage is not read.
    void HandleDeath(HitEventArgs args);
};
