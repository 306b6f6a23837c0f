#pragma once
// Cell division: five animations, one chosen at a time by its choice control; the chosen control pulses while
// its step plays and every choice comes back when it ends.
#include <string>
#include <vector>

#include "platform/animation/animator.h"

class ANimationStart : public platform::Behaviour {
public:
    std::vector<platform::Ref<platform::Animator>> devision_cellulaire;  // one per animation, 0 to 4
    std::vector<platform::Ref<platform::GameObject>> devision;           // the model of each animation
    std::vector<platform::Ref<platform::GameObject>> Buttons;            // the choice control of each animation

private:
    platform::Ref<platform::GameObject> TargetButton;  // the control of the current choice
    bool Started = false;

public:
    /// "Started": the chosen control pulses and presses are ignored; "Ended": it rests and all five controls
    /// come back. Logs "startedAlertAlert" and "end reached".
    void Alert(std::string message);
    /// Gated: logs "pressed", resets and starts the animation `WichOne`, shows its model and hides the other
    /// four models and controls.
    void StartAnimation(int WichOne);

    REFLECT_PRIVATE(ANimationStart);
};
