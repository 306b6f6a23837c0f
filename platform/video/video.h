#pragma once
// Video playback, simulated: a clip is a length in seconds; a player prepares it, plays it in real time
// (unscaled frame time, like a film, whatever the time scale) and reports its prepared and end points.
//
// A player is idle, preparing, prepared (stopped, paused or at its end) or playing. Prepare begins loading;
// the prepared event follows in the media phase of a later frame. Play on an idle player prepares it and starts
// it when prepared; on a paused one it continues; on a prepared one it starts from 0. Stop cancels a
// preparation, returns the time to 0 and releases the preparation: the next Play or Prepare prepares again
// and raises the prepared event again. Playback started in a frame advances from the next frame's media phase.
// Reaching the end raises the end-reached event once: a looping player goes on from the loop point, any other
// stops at the end (still prepared; Play starts it from 0 again). At most one end point is reached per frame.
// A player prepares and advances only while it is active and enabled. Disabling it stops it; enabling it plays
// it when it plays on awake.
#include <cstdint>

#include "platform/engine/engine.h"

namespace platform {

/// A video asset: only its length matters to playback.
class VideoClip : public NamedObject {
public:
    double length = 0;  // seconds
};

/// Plays a clip on its object.
class VideoPlayer : public Behaviour {
public:
    Ref<VideoClip> clip;
    bool playOnAwake = true;  // plays when enabled
    bool isLooping = false;

    /// Raised in the media phase when a preparation completes.
    EventList<VideoPlayer*> prepareCompleted;
    /// Raised in the media phase each time playback reaches the end of the clip (each loop point when looping).
    EventList<VideoPlayer*> loopPointReached;

    /// Begins preparing; does nothing when preparing or prepared already. Warns without a clip.
    void Prepare();
    void Play();
    /// Holds a playing player where it is; a preparing one stays prepared without starting.
    void Pause();
    void Stop();

    bool isPrepared() const { return state_ == State::Prepared || state_ == State::Playing; }
    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Prepared && paused_; }
    /// Playback position in seconds.
    double time() const { return time_; }
    /// Length of the clip in seconds; 0 without one.
    double length() const { return clip ? clip->length : 0.0; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class VideoService;
    enum class State { Idle, Preparing, Prepared, Playing };
    /// The media phase of one frame.
    void advance(float dt, std::int64_t frame);
    void begin(std::int64_t frame);

    State state_ = State::Idle;
    bool playWhenPrepared_ = false;
    bool paused_ = false;
    double time_ = 0;
    std::int64_t changedFrame_ = 0;  // frame of the last Prepare, start or resume
};

/// Advances every enabled player in the media phase, in the order they were enabled.
class VideoService final : public Service {
public:
    void step(Phase phase) override;
    void add(VideoPlayer* player);
    void remove(VideoPlayer* player);

private:
    std::vector<Ref<VideoPlayer>> players_;
};

}  // namespace platform
