#pragma once
// Fertilisation: each "pause" of the clip puts the next sound effect on the effects source, unplayed.
#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/audio/audio.h"

class fecondation : public platform::Behaviour {
public:
    platform::Ref<platform::Animator> PauseAnimator;

private:
    int i = 0;  // index of the next clip of sfx_clips; never goes back within one copy

public:
    platform::Ref<platform::AudioSource> sfx;
    std::vector<platform::Ref<platform::AudioClip>> sfx_clips;

private:
    /// Clip events reach it by name: "pause" moves one clip further; past the last clip it changes no clip.
    void Alert(std::string pause);

public:
    /// Not gated: speed 1, "Start" = true.
    void StartAnimate();

    REFLECT_PRIVATE(fecondation);
};
