#pragma once
// Audio: clips with a length, sources that play them, and the service that advances the sources each frame.
//
// Nothing is heard; a source keeps the state that a listener would hear. A playing source's time advances by
// the frame delta (scaled time) in the Media phase of every frame in which the source is active and enabled,
// including the frame in which Play was called. A source that reaches the end of a non-looping clip stops
// (time back to 0); a looping one wraps. Play on a paused source continues it; on a playing or stopped one it
// starts from 0. Mute and volume change only what is heard: a muted source goes on playing.
#include <vector>

#include "platform/engine/engine.h"

namespace platform {

/// A sound asset: a name and a length in seconds.
class AudioClip : public NamedObject {
public:
    /// Length in seconds, never negative.
    float length() const { return length_; }
    void setLength(float seconds) { length_ = seconds < 0 ? 0 : seconds; }

private:
    float length_ = 0;
};

/// Plays one clip at a time, plus any number of one-shots that overlap it.
class AudioSource : public Behaviour {
public:
    /// The clip that Play plays; may be unset. Changing it stops the clip that was playing.
    Ref<AudioClip> clip() const { return clip_; }
    void setClip(Ref<AudioClip> clip);
    /// Loudness in [0, 1]; values outside are clamped.
    float volume() const { return volume_; }
    void setVolume(float volume);
    /// A muted source plays on unheard.
    bool mute() const { return mute_; }
    void setMute(bool mute) { mute_ = mute; }
    /// A looping source wraps at the end of its clip instead of stopping.
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    /// Plays the clip from 0 whenever the source becomes active and enabled.
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool play) { playOnAwake_ = play; }

    /// Position in the clip in seconds; 0 while stopped. Setting it is clamped to [0, clip length].
    float time() const { return time_; }
    void setTime(float seconds);
    /// Playing and not paused (the clip or a one-shot); true while muted too.
    bool isPlaying() const;
    /// Paused by Pause and not yet continued.
    bool isPaused() const { return paused_; }
    /// Playing, not muted and with a volume above 0: what a listener would hear.
    bool audible() const { return isPlaying() && !mute_ && volume_ > 0; }

    /// Continues a paused clip; otherwise starts the clip from 0. Does nothing without a clip.
    void Play();
    /// Holds the clip and the one-shots where they are; nothing when nothing plays.
    void Pause();
    /// Continues after Pause.
    void UnPause() { paused_ = false; }
    /// Stops the clip and the one-shots; time goes back to 0.
    void Stop();
    /// Plays `clip` once over whatever plays, at volume × volumeScale; Stop ends it. Null is ignored.
    void PlayOneShot(AudioClip* clip) { PlayOneShot(clip, 1); }
    void PlayOneShot(AudioClip* clip, float volumeScale);
    /// One-shots still sounding.
    int oneShotCount() const { return static_cast<int>(oneShots_.size()); }

    void OnEnable() override;
    void OnDisable() override;

    /// Moves the source on by `dt` seconds (the audio service calls this once per frame).
    void advance(float dt);

private:
    struct OneShot {
        Ref<AudioClip> clip;
        float time = 0;
        float volumeScale = 1;
    };
    Ref<AudioClip> clip_;
    float volume_ = 1;
    bool mute_ = false;
    bool loop_ = false;
    bool playOnAwake_ = true;
    float time_ = 0;
    bool playing_ = false;  // the clip is started (it may be paused)
    bool paused_ = false;
    bool registered_ = false;
    std::vector<OneShot> oneShots_;
};

/// Advances every active and enabled audio source in Phase::Media, in the order they first became enabled.
class AudioService : public Service {
public:
    void add(AudioSource* source) { sources_.push_back(source->handle()); }
    void step(Phase phase) override;

private:
    std::vector<Handle> sources_;
};

}  // namespace platform
