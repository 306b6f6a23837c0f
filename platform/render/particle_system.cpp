/*
 * Runs particle systems as a list of ages, one float per living particle, with no positions. Play,
 * Stop, Pause and Clear only change flags and that list, on one system or on its active
 * descendants too; the service's render step then ages, removes and emits particles. Emission and
 * playback end separately: a non-looping system stops emitting at its duration but counts as
 * playing until its last particle dies.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/reflect.h"

namespace platform {

template <class F>
void ParticleSystem::each(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    // This system always, its descendants' systems when active.
    f(*this);
    // The search may return this system as well; the check keeps it to one call of f.
    for (ParticleSystem* p : GetComponentsInChildren<ParticleSystem>(false))
        if (p != this) f(*p);
}

void ParticleSystem::Play(bool withChildren) {
    each(withChildren, [](ParticleSystem& p) {
        // Resuming keeps the cycle time and the emission carry, unlike a start from stopped, which
        // resets both. Particles left by an earlier Stop survive either way.
        if (p.paused_) {
            p.paused_ = false;
            return;
        }
        if (p.playing_) return;
        p.playing_ = true;
        p.emitting_ = true;
        p.time_ = 0;
        p.emitCarry_ = 0;
        ++p.playCount_;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    each(withChildren, [behavior](ParticleSystem& p) {
        p.playing_ = false;
        p.emitting_ = false;
        p.paused_ = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) p.ages_.clear();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    each(withChildren, [](ParticleSystem& p) {
        if (p.playing_) p.paused_ = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    each(withChildren, [](ParticleSystem& p) { p.ages_.clear(); });
}

void ParticleSystem::OnEnable() {
    // OnDisable does not unregister, so the flag prevents a second entry on re-enabling, which
    // would advance the system twice per frame.
    if (!registered_) {
        registered_ = true;
        Engine::current().service<ParticleService>().add(this);
    }
    if (playOnAwake) Play(false);
}

// Resetting the flags here lets the Play in OnEnable start afresh at time 0; it would do nothing
// on a system still marked as playing.
void ParticleSystem::OnDisable() { Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear); }

void ParticleSystem::simulate(float dt) {
    if (paused_ || dt <= 0) return;
    // Ageing comes before emission, so particles born in this step start at age 0 and are first
    // aged in the next.
    for (float& age : ages_) age += dt;
    std::erase_if(ages_, [this](float age) { return age >= startLifetime; });
    if (!emitting_) {
        if (playing_ && ages_.empty() && !looping) playing_ = false;
        return;
    }
    float emitFor = dt;
    time_ += dt;
    if (!looping && time_ >= duration) {
        // Only the part of the step inside the duration emits: with duration 5, time 4.75 and dt
        // 0.5, time reaches 5.25 and emitFor is 0.25.
        emitFor = std::max(0.0f, dt - (time_ - duration));
        time_ = duration;
        emitting_ = false;
    } else if (looping && duration > 0) {
        time_ = std::fmod(time_, duration);
    }
    // The fraction of a particle is carried over so that short frames keep the rate: at 10 per
    // second and dt 0.0625, the carry is 0.625 with none born, then 1.25 with one born and 0.25
    // left.
    emitCarry_ += emitFor * std::max(0.0f, rateOverTime);
    auto born = static_cast<int>(std::floor(emitCarry_));
    emitCarry_ -= static_cast<float>(born);
    // Births beyond maxParticles are lost, not postponed, as the carry has already been reduced by
    // them.
    for (int n = 0; n < born && particleCount() < maxParticles; ++n) ages_.push_back(0);
}

void ParticleService::step(Phase phase) {
    if (phase != Phase::Render) return;
    std::erase_if(systems_, [](const Ref<ParticleSystem>& p) { return !p; });
    const float dt = Time::deltaTime();
    // Looping over a copy keeps the iteration valid if systems_ changes meanwhile.
    for (const Ref<ParticleSystem>& ref : std::vector<Ref<ParticleSystem>>(systems_))
        if (ParticleSystem* p = ref.get(); p && p->gameObject()->activeInHierarchy()) p->simulate(dt);
}

// The operations call with default arguments, so they reach active descendants too, and Stop lets
// living particles finish.
REFLECT(ParticleSystem) {
    reflect<ParticleSystem>("ParticleSystem", "platform.ParticleSystem")
        .base<Behaviour>()
        .field("duration", &ParticleSystem::duration)
        .field("looping", &ParticleSystem::looping)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("startLifetime", &ParticleSystem::startLifetime)
        .field("rateOverTime", &ParticleSystem::rateOverTime)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .property("isPlaying", &ParticleSystem::isPlaying)
        .property("isEmitting", &ParticleSystem::isEmitting)
        .property("particleCount", &ParticleSystem::particleCount)
        .op("Play", ArgKind::None, [](ParticleSystem& p, const Arg&) { p.Play(); })
        .op("Stop", ArgKind::None, [](ParticleSystem& p, const Arg&) { p.Stop(); })
        .op("Pause", ArgKind::None, [](ParticleSystem& p, const Arg&) { p.Pause(); })
        .op("Clear", ArgKind::None, [](ParticleSystem& p, const Arg&) { p.Clear(); });
}

}  // namespace platform
