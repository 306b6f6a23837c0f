#include "menu/PrepareVideo.h"

#include "platform/engine/reflect.h"

using namespace platform;

void PrepareVideo::Awake() {
    if (btn) btn->setInteractable(false);
    if (!videoPlayer) return;
    videoPlayer->Prepare();
    videoPlayer->prepareCompleted.AddListener<&PrepareVideo::OnPrepareCompleted>(this);
}

void PrepareVideo::OnPrepareCompleted(VideoPlayer* source) {
    Debug::Log("Loaded ...");
    if (!btn) return;
    // Keyed by the video, not by this component: the listener holds the player and outlives the component.
    Ref<VideoPlayer> player = source;
    btn->onClick.AddListener(source, "Play", [player] {
        if (player) player->Play();
    });
    btn->setInteractable(true);
}

REFLECT(PrepareVideo) {
    reflect<PrepareVideo>("PrepareVideo")
        .base<Behaviour>()
        .field("videoPlayer", &PrepareVideo::videoPlayer)
        .field("btn", &PrepareVideo::btn);
}
