#include "menu/VideoFinished.h"

#include "platform/engine/reflect.h"

using namespace platform;

void VideoFinished::Start() {
    if (VideoIntro) VideoIntro->loopPointReached.AddListener<&VideoFinished::EndReached>(this);
}

// Destruction takes effect at the end of the frame, so both operations run every step.
void VideoFinished::EndReached(VideoPlayer* vp) {
    (void)vp;
    Debug::Log("Finished playing");
    Destroy(RawImage.get());
    Destroy(gameObject());
}

void VideoFinished::SkipIntro() {
    Destroy(RawImage.get());
    Destroy(gameObject());
    if (VideoIntro) VideoIntro->Stop();
}

REFLECT(VideoFinished) {
    reflect<VideoFinished>("VideoFinished")
        .base<Behaviour>()
        .field("VideoIntro", &VideoFinished::VideoIntro)
        .field("RawImage", &VideoFinished::RawImage)
        .op("SkipIntro", &VideoFinished::SkipIntro);
}
