/*
 * Keeps the playback state of audio sources and moves it on frame by frame; no sound is produced
 * here. Play, Pause, Stop and PlayOneShot only set flags, times and the one-shot list, and
 * AudioService::step later calls advance, which moves the times and ends what has run out. The
 * clip and the one-shots share one paused flag, so pausing or continuing affects both. A source
 * enters the service's list on its first OnEnable and leaves it when its handle no longer
 * resolves.
 */
#include "platform/audio/audio.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/reflect.h"

namespace platform {

// Assigning the same clip again changes nothing, so playback goes on. A new clip leaves the source
// stopped, but the pause stays while one-shots are held by it; clearing it would set them going.
void AudioSource::setClip(Ref<AudioClip> clip) {
    if (clip == clip_) return;
    clip_ = clip;
    playing_ = false;
    time_ = 0;
    if (oneShots_.empty()) paused_ = false;
}

void AudioSource::setVolume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::setTime(float seconds) {
    float length = clip_ ? clip_->length() : 0.0f;
    time_ = std::clamp(seconds, 0.0f, length);
}

bool AudioSource::isPlaying() const { return !paused_ && (playing_ || !oneShots_.empty()); }

void AudioSource::Play() {
    if (!clip_) return;
    // Only a started clip is continued. If just one-shots were paused, the clip starts from 0 and
    // the one-shots go on with it.
    if (paused_ && playing_) {
        paused_ = false;
        return;
    }
    paused_ = false;
    playing_ = true;
    time_ = 0;
}

void AudioSource::Pause() {
    if (playing_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0;
    oneShots_.clear();
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    if (!clip) return;
    oneShots_.push_back(OneShot{clip, 0, volumeScale});
}

void AudioSource::OnEnable() {
    // The flag outlives disabling, so a source that is switched off and on again is not listed
    // twice and advanced twice per frame.
    if (!registered_) {
        registered_ = true;
        Engine::current().service<AudioService>().add(this);
    }
    if (playOnAwake_) Play();
}

// A source that is switched off or deactivated falls silent; it does not pick up where it was.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::advance(float dt) {
    if (paused_) return;
    if (playing_) {
        AudioClip* c = clip_.get();
        float length = c ? c->length() : 0.0f;
        time_ += dt;
        if (!c || time_ >= length) {
            if (c && loop_ && length > 0) {
                // The overshoot is kept, so loops do not drift: with length 2, time 1.9 and dt
                // 0.25 the sum 2.15 becomes 0.15. A clip of length 0 cannot wrap and stops
                // instead.
                time_ = std::fmod(time_, length);
            } else {
                playing_ = false;
                time_ = 0;
            }
        }
    }
    for (OneShot& shot : oneShots_) shot.time += dt;
    std::erase_if(oneShots_, [](const OneShot& shot) { return !shot.clip || shot.time >= shot.clip->length(); });
}

void AudioService::step(Phase phase) {
    if (phase != Phase::Media) return;
    float dt = Time::deltaTime();
    ObjectTable& table = objectTable();
    std::erase_if(sources_, [&](Handle h) { return table.get(h) == nullptr; });
    // A source made while this runs waits for the next frame.
    std::vector<Handle> snapshot = sources_;
    for (Handle h : snapshot) {
        auto* source = static_cast<AudioSource*>(table.get(h));
        if (source && source->isActiveAndEnabled()) source->advance(dt);
    }
}

REFLECT(AudioClip) {
    reflect<AudioClip>("AudioClip", "platform.AudioClip")
        .base<Object>()
        .field("length", &AudioClip::length, &AudioClip::setLength);
}

REFLECT(AudioSource) {
    reflect<AudioSource>("AudioSource", "platform.AudioSource")
        .base<Behaviour>()
        .field("clip", &AudioSource::clip, &AudioSource::setClip)
        .field("volume", &AudioSource::volume, &AudioSource::setVolume)
        .field("mute", &AudioSource::mute, &AudioSource::setMute)
        .field("loop", &AudioSource::loop, &AudioSource::setLoop)
        .field("playOnAwake", &AudioSource::playOnAwake, &AudioSource::setPlayOnAwake)
        .property("time", &AudioSource::time, &AudioSource::setTime)
        .property("isPlaying", &AudioSource::isPlaying)
        .property("isPaused", &AudioSource::isPaused)
        .op("Play", &AudioSource::Play)
        .op("Pause", &AudioSource::Pause)
        .op("UnPause", &AudioSource::UnPause)
        .op("Stop", &AudioSource::Stop)
        .op("PlayOneShot", static_cast<void (AudioSource::*)(AudioClip*)>(&AudioSource::PlayOneShot));
}

}  // namespace platform
