#pragma once
// Particle systems, simulated by count: a playing system emits `rateOverTime` particles per second (at most
// `maxParticles` alive), each living `startLifetime` seconds. They advance in the render phase by the frame
// delta while their object is active.
#include <vector>

#include "platform/engine/engine.h"

namespace platform {

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

class ParticleSystem : public Behaviour {
public:
    float duration = 5;  // seconds of one emission cycle
    bool looping = true;
    bool playOnAwake = true;  // plays when its object becomes active
    float startLifetime = 5;
    float rateOverTime = 10;
    int maxParticles = 1000;

    // "With children" reaches the systems on the object's descendants that are active in the hierarchy.
    /// Starts a stopped system at time 0 and continues a paused one; a playing one goes on unchanged.
    void Play(bool withChildren = true);
    /// Stops emitting; the particles alive live out their lifetime unless cleared.
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    /// Removes every particle alive.
    void Clear(bool withChildren = true);

    /// Playing: started and not stopped, or a finished non-looping cycle whose particles still live.
    bool isPlaying() const { return playing_ && !paused_; }
    bool isEmitting() const { return emitting_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_ && ages_.empty(); }
    int particleCount() const { return static_cast<int>(ages_.size()); }
    /// Seconds into the current cycle.
    float time() const { return time_; }
    /// How many times Play started this system from stopped (for reading back).
    int playCount() const { return playCount_; }

    void OnEnable() override;
    void OnDisable() override;

    /// One simulation step of `dt` seconds (the service calls it).
    void simulate(float dt);

private:
    template <class F>
    void each(bool withChildren, F&& f);
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
    float time_ = 0;
    float emitCarry_ = 0;
    std::vector<float> ages_;
    int playCount_ = 0;
    bool registered_ = false;
};

/// Advances every particle system of active objects in the render phase.
class ParticleService : public Service {
public:
    void add(ParticleSystem* system) { systems_.push_back(system); }
    void step(Phase phase) override;

private:
    std::vector<Ref<ParticleSystem>> systems_;
};

}  // namespace platform
