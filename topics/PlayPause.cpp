/*
 * Runs and freezes an animator through its speed, so a held clip resumes where it stopped.
 */
#include "topics/PlayPause.h"

#include "platform/engine/reflect.h"

using namespace platform;

void PlayPause::StartAnimate() {
    started = !started;
    if (!PauseAnimator) return;
    PauseAnimator->setSpeed(started ? 1.0f : 0.0f);
    PauseAnimator->SetBool("Start", true);
}

void PlayPause::Ended() {
    // Clearing the flag makes the next press flip it to true and so set speed 1 instead of 0.
    started = false;
    if (PauseAnimator) PauseAnimator->setEnabled(true);
}

REFLECT(PlayPause) {
    reflect<PlayPause>("PlayPause")
        .base<Behaviour>()
        .field("PauseAnimator", &PlayPause::PauseAnimator)
        .field("started", &PlayPause::started, Access::Private)
        .op("StartAnimate", &PlayPause::StartAnimate)
        .op("Ended", &PlayPause::Ended);
}
