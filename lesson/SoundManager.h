#pragma once
// The scene sound panel: drives a topic scene's narration and sound effects from its own Play, Pause and
// Replay buttons, and shows on four sound buttons which of two exclusive modes is on: narration mode (the
// narration audible, every effects source muted) or effects mode (the narration muted, the effects audible).
// The mode lives in the sources' mute states. Replay also disables every state machine that was on an active
// object of the loaded scenes when the panel started; nothing here enables them again.
#include <vector>

#include "platform/animation/animator.h"
#include "platform/audio/audio.h"
#include "platform/engine/core.h"
#include "platform/ui/button.h"

class SoundManager : public platform::Behaviour {
public:
    std::vector<platform::Ref<platform::AudioSource>> sfx;  // sound effects sources, in list order
    platform::Ref<platform::AudioSource> voice;             // the narration
    platform::Ref<platform::Button> PlayButton;
    platform::Ref<platform::Button> PauseButton;  // may stay unset: then every second Play press can pause
    platform::Ref<platform::Button> ReplayButton;
    platform::Ref<platform::Button> PlayEffectBtn;  // offers effects mode
    platform::Ref<platform::Button> MuteEffectBtn;  // shown while effects mode is on
    platform::Ref<platform::Button> PlayVoiceBtn;   // offers narration mode
    platform::Ref<platform::Button> MuteVoiceBtn;   // shown while narration mode is on
    /// The Play press starts narration only through merla; without a PauseButton every second press pauses.
    bool CanPause = false;
    /// Every Play press that does not pause starts narration mode.
    bool merla = false;

    /// Captures the state machines of the loaded scenes once, and binds the three presses for good.
    void Start() override;

    /// Effects mode: mutes the narration, unmutes and plays (when not playing) each effects source.
    void playEffect();
    /// Narration mode: mutes every effects source, unmutes and plays (when not playing) the narration.
    void playVoice();
    /// Mutes the narration, shows the effects face and enters effects mode.
    void MuteVoice();
    /// Mutes every effects source; faces and narration stay as they are.
    void MuteEffect();
    void pauseVoice();
    void pauseEffect();
    void StopEffect();
    void StopVoice();

private:
    REFLECT_PRIVATE(SoundManager);
    enum class Face { Rest, Narration, Effects };
    void PlayPress();
    void PausePress();
    void ReplayPress();
    void show(Face face);
    void setSoundButtonsInteractable(bool interactable);
    template <class F>
    void eachEffect(F&& f);

    bool SfxState = true;       // mute state the last mode gave the effects (true = muted)
    bool VoiceState = true;     // mute state the last mode gave the narration (true = muted)
    bool playBtnState = false;  // the last Play press played (not paused); Replay clears it
    std::vector<platform::Ref<platform::Animator>> captured_;  // fixed at start
};
