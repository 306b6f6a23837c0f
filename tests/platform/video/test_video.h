#pragma once
// A video player set up as content would: its fields are set before it is first enabled.
#include <string>

#include "platform/video/video.h"

namespace testing_support {

/// A player on a new object of `scene`, with a clip of `length` seconds; the object is left inactive when
/// not `activate`.
inline platform::VideoPlayer* makeVideoPlayer(platform::Scene* scene, std::string name, double length,
                                              bool playOnAwake = true, bool loop = false, bool activate = true) {
    auto* clip = platform::Engine::current().createAsset<platform::VideoClip>(name + ".mp4");
    clip->length = length;
    platform::GameObject* go = platform::GameObject::Create(std::move(name), scene);
    go->SetActive(false);
    auto* player = go->AddComponent<platform::VideoPlayer>();
    player->clip = clip;
    player->playOnAwake = playOnAwake;
    player->isLooping = loop;
    go->SetActive(activate);
    return player;
}

}  // namespace testing_support
