#pragma once
// The hit-event demo's source: raises its event list with a HitEventArgs (damage 50, not dead) in every frame in
// which any key or mouse button goes down.
#include "platform/engine/core.h"
#include "samples/CustomEvents.h"

class Print : public platform::Behaviour {
public:
    /// Listeners come from content. Held by value, the list is never absent, so start has nothing to create.
    CustomEvents m_MyEvent;

    void Update() override;
};
