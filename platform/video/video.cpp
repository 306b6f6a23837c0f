/*
 * Simulates playback as a state machine that moves on once per frame. VideoService::step runs in
 * the media phase and calls advance on the active players, which completes a preparation or adds
 * the frame's unscaled time and handles the end. Prepare, Play, Pause and Stop change state
 * without raising events; those come from advance. Enabling a player adds it to the service,
 * disabling stops and removes it.
 */
#include "platform/video/video.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/reflect.h"

namespace platform {

namespace {
// The frame a call belongs to; between frames the last one, so that the next frame counts as later.
std::int64_t frameNow() { return Engine::current().currentFrame(); }
}  // namespace

void VideoPlayer::Prepare() {
    if (!clip) {
        Debug::LogWarning(cat("VideoPlayer '", name(), "' has no clip to prepare."), this);
        return;
    }
    if (state_ != State::Idle) return;
    state_ = State::Preparing;
    changedFrame_ = frameNow();
}

void VideoPlayer::Play() {
    if (!clip) {
        Debug::LogWarning(cat("VideoPlayer '", name(), "' has no clip to play."), this);
        return;
    }
    switch (state_) {
        case State::Idle:
            Prepare();
            // Remembered for advance, which starts playback when the preparation completes; a
            // Pause or Stop before then clears it.
            playWhenPrepared_ = true;
            break;
        case State::Preparing:
            playWhenPrepared_ = true;
            break;
        case State::Prepared:
            // A paused player keeps its time. One that ran to its end has time_ at the clip's
            // length and paused_ false, so it starts over.
            if (!paused_) time_ = 0;
            begin(frameNow());
            break;
        case State::Playing:
            break;
    }
}

void VideoPlayer::Pause() {
    if (state_ == State::Playing) {
        // Pausing shares the Prepared state with a finished or unstarted player; paused_ alone
        // tells them apart.
        state_ = State::Prepared;
        paused_ = true;
    } else if (state_ == State::Preparing) {
        playWhenPrepared_ = false;
    }
}

void VideoPlayer::Stop() {
    state_ = State::Idle;
    playWhenPrepared_ = false;
    paused_ = false;
    time_ = 0;
}

void VideoPlayer::begin(std::int64_t frame) {
    state_ = State::Playing;
    paused_ = false;
    changedFrame_ = frame;
}

void VideoPlayer::advance(float dt, std::int64_t frame) {
    if (state_ == State::Preparing) {
        // A preparation begun in frame 5 completes in frame 6 at the earliest, even if Prepare was
        // called before frame 5's media phase.
        if (frame <= changedFrame_) return;
        state_ = State::Prepared;
        paused_ = false;
        time_ = 0;
        if (playWhenPrepared_) begin(frame);
        // Cleared before the event, so that a handler calling Stop and then Play can set it again
        // without losing it here.
        playWhenPrepared_ = false;
        prepareCompleted.Invoke(this);
        return;
    }
    if (state_ != State::Playing || frame <= changedFrame_) return;
    time_ += dt;
    const double end = length();
    // The slack counts a time just short of the end as reached, so rounding in the summed steps
    // does not cost an extra frame.
    if (time_ + kTimeSlack < end) return;
    if (isLooping) {
        // Carries the overshoot into the next round: a 2 second clip at 2.03 goes on from 0.03. A
        // zero length, or a time within the slack below the end, goes to 0, which also keeps fmod
        // from dividing by zero.
        time_ = end > 0 && time_ > end ? std::fmod(time_, end) : 0;
    } else {
        time_ = end;
        state_ = State::Prepared;
    }
    // Raised last, so a handler that calls Play or Stop acts on the settled state and is not
    // overwritten.
    loopPointReached.Invoke(this);
}

void VideoPlayer::OnEnable() {
    Engine::current().service<VideoService>().add(this);
    if (playOnAwake && clip) Play();
}

void VideoPlayer::OnDisable() {
    Stop();
    if (auto* service = Engine::current().findService<VideoService>()) service->remove(this);
}

void VideoService::add(VideoPlayer* player) {
    // A player listed twice would advance twice in one step.
    if (std::find(players_.begin(), players_.end(), Ref<VideoPlayer>(player)) == players_.end())
        players_.emplace_back(player);
}

void VideoService::remove(VideoPlayer* player) {
    std::erase_if(players_, [&](const Ref<VideoPlayer>& p) { return p.handle() == player->handle(); });
}

void VideoService::step(Phase phase) {
    if (phase != Phase::Media) return;
    std::erase_if(players_, [](const Ref<VideoPlayer>& p) { return !p; });
    const float dt = Engine::current().time().unscaledDeltaTime;
    const std::int64_t frame = frameNow();
    // Handlers may enable, disable or destroy players: work on a snapshot and skip the ones gone meanwhile.
    const std::vector<Ref<VideoPlayer>> snapshot = players_;
    // A player that a handler enables during this loop is not in the snapshot, so it is first
    // stepped in a later media phase.
    for (const Ref<VideoPlayer>& ref : snapshot) {
        VideoPlayer* player = ref.get();
        if (player && player->isActiveAndEnabled()) player->advance(dt, frame);
    }
}

REFLECT(VideoClip) {
    reflect<VideoClip>("VideoClip", "platform.VideoClip").base<Object>().field("length", &VideoClip::length);
}

REFLECT(VideoPlayer) {
    reflect<VideoPlayer>("VideoPlayer", "platform.VideoPlayer")
        .base<Behaviour>()
        .field("clip", &VideoPlayer::clip)
        .field("playOnAwake", &VideoPlayer::playOnAwake)
        .field("isLooping", &VideoPlayer::isLooping)
        .field("prepareCompleted", &VideoPlayer::prepareCompleted)
        .field("loopPointReached", &VideoPlayer::loopPointReached)
        .property("isPrepared", &VideoPlayer::isPrepared)
        .property("isPlaying", &VideoPlayer::isPlaying)
        .property("isPaused", &VideoPlayer::isPaused)
        .property("time", &VideoPlayer::time)
        .property("length", &VideoPlayer::length)
        .op("Prepare", &VideoPlayer::Prepare)
        .op("Play", &VideoPlayer::Play)
        .op("Pause", &VideoPlayer::Pause)
        .op("Stop", &VideoPlayer::Stop);
}

}  // namespace platform
