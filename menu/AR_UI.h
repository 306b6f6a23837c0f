#pragma once
// A quit control of the AR scenes; it does nothing else.
#include "platform/engine/core.h"

class AR_UI : public platform::Behaviour {
public:
    /// Asks the application to quit (at the end of this frame, after OnApplicationQuit of every behaviour).
    void ExitApplication();
};
