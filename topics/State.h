#pragma once
// Relay on the objects that hold the cell-division state machines: their clip events reach ANimationStart.
#include <string>

#include "topics/ANimationStart.h"

class State : public platform::Behaviour {
public:
    platform::Ref<ANimationStart> script;

    /// Passes on "Started" and "Ended", nothing else.
    void Alert(std::string message);
};
