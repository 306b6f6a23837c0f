/*
 * Start binds the three presses, and each press then combines the same small steps: choose the
 * button faces, allow or block the sound buttons, and start, pause or stop the sources. playVoice
 * and playEffect switch the mode by writing opposite mute states to the narration and the effects.
 * Faces are set separately through show, so code that changes the mode must also pick the matching
 * face.
 */
#include "lesson/SoundManager.h"

#include "platform/engine/find.h"
#include "platform/engine/reflect.h"

using namespace platform;

namespace {
// Accepts null, so a panel may leave out some of the sound buttons.
void setActive(Button* button, bool active) {
    if (button) button->gameObject()->SetActive(active);
}
}  // namespace

// Runs f on the sources in list order and skips entries whose reference yields null, so callers
// need no test of their own.
template <class F>
void SoundManager::eachEffect(F&& f) {
    for (const Ref<AudioSource>& entry : sfx)
        if (AudioSource* source = entry.get()) f(*source);
}

// Leaves one button of each pair active. Narration, for example, hides PlayVoiceBtn, shows
// MuteVoiceBtn and keeps PlayEffectBtn on offer; Rest shows both Play buttons. No mute state
// changes here.
void SoundManager::show(Face face) {
    setActive(PlayVoiceBtn, face != Face::Narration);
    setActive(MuteVoiceBtn, face == Face::Narration);
    setActive(PlayEffectBtn, face != Face::Effects);
    setActive(MuteEffectBtn, face == Face::Effects);
}

// Covers just the two buttons that offer a mode; the Mute buttons keep their own setting.
void SoundManager::setSoundButtonsInteractable(bool interactable) {
    if (Button* b = PlayVoiceBtn.get()) b->setInteractable(interactable);
    if (Button* b = PlayEffectBtn.get()) b->setInteractable(interactable);
}

void SoundManager::Start() {
    for (Animator* a : FindObjectsOfType<Animator>()) captured_.emplace_back(a);
    // The mode buttons stay blocked until a Play press starts the sound.
    setSoundButtonsInteractable(false);
    if (Button* b = PlayButton.get()) b->onClick.AddListener<&SoundManager::PlayPress>(this);
    if (Button* b = PauseButton.get()) b->onClick.AddListener<&SoundManager::PausePress>(this);
    if (Button* b = ReplayButton.get()) b->onClick.AddListener<&SoundManager::ReplayPress>(this);
}

void SoundManager::PlayPress() {
    // With CanPause on and no PauseButton, presses alternate: the first finds playBtnState false
    // and plays, the second finds it true and pauses, the third plays again. With a PauseButton
    // set this branch is never taken, so PausePress need not touch the flag.
    if (CanPause && !PauseButton && playBtnState) {
        show(Face::Rest);
        pauseEffect();
        pauseVoice();
        setSoundButtonsInteractable(false);
        playBtnState = false;
        return;
    }
    if (merla) {
        playVoice();
        show(Face::Narration);
    }
    setSoundButtonsInteractable(true);
    // The effects are started whatever their mute state, so in narration mode they are started
    // although muted.
    eachEffect([](AudioSource& s) { s.Play(); });
    // With CanPause off, the narration's mute state decides: unmuted enters narration mode, muted
    // leaves the mode alone. If merla has already started the narration, the isPlaying test in
    // playVoice keeps this second call from starting it again.
    if (AudioSource* v = voice.get(); !CanPause && v && !v->mute()) {
        playVoice();
        show(Face::Narration);
    }
    playBtnState = true;
}

// The mute states are kept, so a later Play press can still read which mode was on.
void SoundManager::PausePress() {
    show(Face::Rest);
    setSoundButtonsInteractable(false);
    pauseEffect();
    pauseVoice();
}

void SoundManager::ReplayPress() {
    show(Face::Rest);
    setSoundButtonsInteractable(false);
    StopVoice();
    StopEffect();
    // Switches off the machines captured at start; one created later is not in the list. The null
    // test skips references that no longer resolve.
    for (const Ref<Animator>& entry : captured_)
        if (Animator* a = entry.get()) a->setEnabled(false);
    playBtnState = false;
}

void SoundManager::playVoice() {
    AudioSource* v = voice.get();
    if (!v) return;
    SfxState = true;
    VoiceState = false;
    // SfxState has to be set before this loop, which reads it through the reference capture.
    eachEffect([&](AudioSource& s) { s.setMute(SfxState); });
    v->setMute(VoiceState);
    if (!v->isPlaying()) v->Play();
}

// The flags and the narration's mute are written on each pass with the same values, so several
// sources give the same result as one. A source already playing is unmuted without being started
// again.
void SoundManager::playEffect() {
    eachEffect([&](AudioSource& s) {
        SfxState = false;
        VoiceState = true;
        if (AudioSource* v = voice.get()) v->setMute(true);
        s.setMute(SfxState);
        if (!s.isPlaying()) s.Play();
    });
}

// Without a narration it returns before the faces or the effects are touched.
void SoundManager::MuteVoice() {
    AudioSource* v = voice.get();
    if (!v) return;
    v->setMute(true);
    show(Face::Effects);
    playEffect();
}

void SoundManager::MuteEffect() {
    eachEffect([](AudioSource& s) { s.setMute(true); });
}

void SoundManager::pauseVoice() {
    if (AudioSource* v = voice.get()) v->Pause();
}

void SoundManager::pauseEffect() {
    eachEffect([](AudioSource& s) { s.Pause(); });
}

void SoundManager::StopEffect() {
    eachEffect([](AudioSource& s) { s.Stop(); });
}

void SoundManager::StopVoice() {
    if (AudioSource* v = voice.get()) v->Stop();
}

// "space" is the gap in inspector units drawn above a field that opens a group.
REFLECT(SoundManager) {
    // The three press handlers are not registered as operations; they are reached through the
    // listeners that Start adds.
    reflect<SoundManager>("SoundManager")
        .base<Behaviour>()
        .field("sfx", &SoundManager::sfx)
        .field("voice", &SoundManager::voice)
        .field("PlayButton", &SoundManager::PlayButton)
        .fieldAttribute("space", "10")
        .fieldAttribute("header", "Animation buttons")
        .field("PauseButton", &SoundManager::PauseButton)
        .field("ReplayButton", &SoundManager::ReplayButton)
        .field("PlayEffectBtn", &SoundManager::PlayEffectBtn)
        .fieldAttribute("space", "10")
        .fieldAttribute("header", "Sound buttons")
        .field("MuteEffectBtn", &SoundManager::MuteEffectBtn)
        .field("PlayVoiceBtn", &SoundManager::PlayVoiceBtn)
        .field("MuteVoiceBtn", &SoundManager::MuteVoiceBtn)
        .field("CanPause", &SoundManager::CanPause)
        .field("merla", &SoundManager::merla)
        .field("SfxState", &SoundManager::SfxState, Access::Private)
        .field("VoiceState", &SoundManager::VoiceState, Access::Private)
        .field("playBtnState", &SoundManager::playBtnState, Access::Private)
        .op("playEffect", &SoundManager::playEffect)
        .op("playVoice", &SoundManager::playVoice)
        .op("MuteVoice", &SoundManager::MuteVoice)
        .op("MuteEffect", &SoundManager::MuteEffect)
        .op("pauseVoice", &SoundManager::pauseVoice)
        .op("pauseEffect", &SoundManager::pauseEffect)
        .op("StopEffect", &SoundManager::StopEffect)
        .op("StopVoice", &SoundManager::StopVoice);
}
