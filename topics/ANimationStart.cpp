/*
 * Plays one of five animations at a time and keeps the models and choice controls in step with it.
 * StartAnimation picks the entry, remembers its control and hides the others; the clip's events
 * then come back through Alert, which pulses that control and finally shows all five again.
 * Started links the two: it is set and cleared by the events, not by the press.
 */
#include "topics/ANimationStart.h"

#include "platform/engine/reflect.h"
#include "topics/ButtonPulse.h"

using namespace platform;

namespace {
// The choices are five, whatever the arrays hold.
constexpr int kChoices = 5;
constexpr Vector3 kPulseTarget{0.3f, 0.3f, 0};
constexpr float kRestScale = 0.1831333f;

// The entry at `index`, or null past the end of a short array.
template <class T>
T* at(const std::vector<Ref<T>>& items, int index) {
    // The sign is tested before the cast, since a negative index would become a huge unsigned one.
    // An empty reference inside the array gives null as well, so callers need a single check.
    return index >= 0 && index < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(index)].get()
                                                                : nullptr;
}
}  // namespace

void ANimationStart::Alert(std::string message) {
    if (message == "Started") {
        StartButtonPulse(TargetButton, kPulseTarget);
        Started = true;
        Debug::Log("startedAlertAlert");
    }
    if (message == "Ended") {
        StopButtonPulse(TargetButton, kRestScale);
        // Undoes the hiding done by StartAnimation; the chosen control, already active, is simply
        // set again.
        for (int i = 0; i < kChoices; ++i)
            if (GameObject* button = at(Buttons, i)) button->SetActive(true);
        Started = false;
        Debug::Log("end reached");
    }
}

void ANimationStart::StartAnimation(int WichOne) {
    if (Started) return;
    Debug::Log("pressed");
    Animator* animator = at(devision_cellulaire, WichOne);
    // "Start" is not set back to false here, so "Reset" is what lets the same animation run again
    // when it is chosen twice.
    if (animator) animator->SetTrigger("Reset");
    // Stored before the step begins, because Alert gets only a text and pulses whatever is stored
    // here.
    TargetButton = at(Buttons, WichOne);
    if (GameObject* model = at(devision, WichOne)) model->SetActive(true);
    // The loop skips only the chosen index: for 2 it hides 0, 1, 3 and 4, while an index of 7
    // would skip nothing and hide all five.
    for (int i = 0; i < kChoices; ++i) {
        if (i == WichOne) continue;
        if (GameObject* model = at(devision, i)) model->SetActive(false);
        if (GameObject* button = at(Buttons, i)) button->SetActive(false);
    }
    if (animator) animator->SetBool("Start", true);
}

REFLECT(ANimationStart) {
    reflect<ANimationStart>("ANimationStart")
        .base<Behaviour>()
        .field("devision_cellulaire", &ANimationStart::devision_cellulaire)
        .field("devision", &ANimationStart::devision)
        .field("Buttons", &ANimationStart::Buttons)
        .field("TargetButton", &ANimationStart::TargetButton, Access::Private)
        .field("Started", &ANimationStart::Started, Access::Private)
        .op("Alert", &ANimationStart::Alert)
        .op("StartAnimation", &ANimationStart::StartAnimation);
}
