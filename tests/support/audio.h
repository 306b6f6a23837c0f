#pragma once
// Audio fixtures: a clip of a chosen length and a source that plays only when asked.
#include <string>

#include "platform/audio/audio.h"
#include "platform/engine/engine.h"

namespace testing_support {

/// A clip asset of `length` seconds.
inline platform::AudioClip* makeClip(platform::Engine& engine, std::string name, float length) {
    platform::AudioClip* c = engine.createAsset<platform::AudioClip>(std::move(name));
    c->setLength(length);
    return c;
}

/// An audio source on `go` holding `clip`, playing on awake only when asked to.
inline platform::AudioSource* addSource(platform::GameObject* go, platform::AudioClip* clip, bool playOnAwake = false) {
    auto* s = go->AddComponent<platform::AudioSource>();
    s->setPlayOnAwake(playOnAwake);
    s->setClip(clip);
    return s;
}

}  // namespace testing_support
