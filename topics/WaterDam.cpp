/*
 * Flips a two-state animation and swaps the clips of one audio source. StartAnimate inverts Open
 * and passes it to the animator, but does not set started itself. Alert sets that lock on
 * "Started", and StartAnimate then returns early until Alert("Ended") or Ended releases it. Close
 * changes only the sound and leaves both flags alone.
 */
#include "topics/WaterDam.h"

#include "platform/engine/reflect.h"

using namespace platform;

void WaterDam::Alert(std::string message) {
    if (message == "Ended") started = false;
    if (message == "Started") {
        if (audioSource) {
            // The clip is assigned before Play so that playback begins with the open loop.
            audioSource->setClip(open_loop);
            audioSource->Play();
        }
        // Every "Started" schedules its own call; none is cancelled.
        if (VoixOff && VoixOff->clip()) Invoke("ResetVolume", VoixOff->clip()->length());
        // Set even without an audio source, so the lock never depends on sound.
        started = true;
    }
}

void WaterDam::Close() {
    if (!audioSource) return;
    audioSource->Stop();
    audioSource->setClip(close);
    audioSource->Play();
}

void WaterDam::ResetVolume() {
    if (audioSource) audioSource->setVolume(1);
}

void WaterDam::Ended() { started = false; }

void WaterDam::StartAnimate() {
    if (started) return;
    // Open starts false, so the first accepted call sends true, the second false.
    Open = !Open;
    if (Stomach_Animator) Stomach_Animator->SetBool("Start", Open);
}

void WaterDam::StopVoice() {
    if (VoixOff) VoixOff->Stop();
}

REFLECT(WaterDam) {
    reflect<WaterDam>("WaterDam")
        .base<Behaviour>()
        .field("Stomach_Animator", &WaterDam::Stomach_Animator)
        .field("audioSource", &WaterDam::audioSource)
        .field("open_loop", &WaterDam::open_loop)
        .field("close", &WaterDam::close)
        .field("VoixOff", &WaterDam::VoixOff)
        .field("started", &WaterDam::started, Access::Private)
        .field("Open", &WaterDam::Open, Access::Private)
        .op("Alert", &WaterDam::Alert)
        .op("Close", &WaterDam::Close)
        .op("ResetVolume", &WaterDam::ResetVolume)
        .op("Ended", &WaterDam::Ended)
        .op("StartAnimate", &WaterDam::StartAnimate)
        .op("StopVoice", &WaterDam::StopVoice);
}
