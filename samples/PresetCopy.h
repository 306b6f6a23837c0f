#pragma once
// A sample of the component presets: copies one component's settings onto another of the same type when asked.
#include "platform/engine/core.h"

class PresetCopy : public platform::Behaviour {
public:
    /// The component whose settings are copied; scene content sets it.
    platform::Ref<platform::Component> source;
    /// The component that receives them; scene content sets it.
    platform::Ref<platform::Component> target;

    /// Copies the settings of `source` onto `target` through the presets' value transfer. Components of different
    /// types, or a missing one, are left as they are, with a warning.
    void Copy();
};
