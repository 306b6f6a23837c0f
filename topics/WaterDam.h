#pragma once
// The dam: its gates open and close in turn, with an open loop and a closing sound.
#include <string>

#include "platform/animation/animator.h"
#include "platform/audio/audio.h"

class WaterDam : public platform::Behaviour {
public:
    platform::Ref<platform::Animator> Stomach_Animator;
    platform::Ref<platform::AudioSource> audioSource;
    platform::Ref<platform::AudioClip> open_loop;
    platform::Ref<platform::AudioClip> close;
    platform::Ref<platform::AudioSource> VoixOff;  // the narration

private:
    bool started = false;
    bool Open = false;

public:
    /// "Ended" clears `started`; "Started" plays the open loop and schedules ResetVolume after the narration
    /// clip's length.
    void Alert(std::string message);
    /// Stops the source and plays the closing clip instead.
    void Close();
    /// Volume of `audioSource` back to 1.
    void ResetVolume();
    void Ended();
    /// Gated on `started`: toggles `Open` and sets "Start" to it.
    void StartAnimate();
    /// Stops the narration.
    void StopVoice();

    REFLECT_PRIVATE(WaterDam);
};
