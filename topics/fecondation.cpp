/*
 * Starts an animator and steps through a list of sound clips, with i keeping the position between
 * "pause" events.
 */
#include "topics/fecondation.h"

#include "platform/engine/reflect.h"

using namespace platform;

void fecondation::StartAnimate() {
    if (!PauseAnimator) return;
    PauseAnimator->setSpeed(1);
    PauseAnimator->SetBool("Start", true);
}

void fecondation::Alert(std::string pause) {
    if (pause != "pause") return;
    // The index advances even when no clip can be set. With two clips, the pauses take 0, 1, then
    // 2, which fails the range check.
    const int taken = i;
    ++i;
    if (sfx && taken >= 0 && taken < static_cast<int>(sfx_clips.size()))
        sfx->setClip(sfx_clips[static_cast<std::size_t>(taken)]);
}

REFLECT(fecondation) {
    reflect<fecondation>("fecondation")
        .base<Behaviour>()
        .field("PauseAnimator", &fecondation::PauseAnimator)
        .field("i", &fecondation::i, Access::Private)
        .field("sfx", &fecondation::sfx)
        .field("sfx_clips", &fecondation::sfx_clips)
        .op("Alert", &fecondation::Alert)
        .op("StartAnimate", &fecondation::StartAnimate);
}
