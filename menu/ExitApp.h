#pragma once
// A quit control.
#include "platform/engine/core.h"

class ExitApp : public platform::Behaviour {
public:
    /// Asks the application to quit (at the end of this frame, after OnApplicationQuit of every behaviour).
    void OnClickExitApp();
};
