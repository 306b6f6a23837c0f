/*
 * Reveals the interface once the intro video is over. Start subscribes to the video's end and
 * checks the stored setting, Update handles the skip click, and all three ways end in the same
 * null-tolerant helper.
 */
#include "menu/JSONResponse.h"

#include "platform/engine/reflect.h"
#include "platform/input/input.h"
#include "platform/settings/settings.h"

using namespace platform;

namespace {
constexpr const char* kSkipIntroKey = "DONT_PLAY_INTRO";

void reveal(const Ref<GameObject>& ui) {
    if (ui) ui->SetActive(true);
}
}  // namespace

void JSONResponse::Start() {
    if (videoPlayer) videoPlayer->loopPointReached.AddListener<&JSONResponse::EndReached>(this);
    // A missing key reads as 0, so the intro plays by default.
    if (Settings::GetInt(kSkipIntroKey, 0) != 1) return;  // the video plays by itself; UI stays as it is
    if (videoPlayer) videoPlayer->Stop();
    reveal(UI);
}

void JSONResponse::Update() {
    // No flag marks the intro as over: later clicks run these steps again, which changes nothing
    // while the video is stopped and UI is active.
    if (!Input::GetMouseButtonDown(0)) return;
    if (videoPlayer) {
        videoPlayer->loopPointReached.RemoveListener<&JSONResponse::EndReached>(this);
        videoPlayer->Stop();
    }
    reveal(UI);
}

void JSONResponse::OnApplicationQuit() { Settings::DeleteKey(kSkipIntroKey); }

void JSONResponse::EndReached(VideoPlayer* source) {
    (void)source;
    reveal(UI);
}

void JSONResponse::OnClickExitApp() { Application::Quit(); }

REFLECT(JSONResponse) {
    reflect<JSONResponse>("JSONResponse")
        .base<Behaviour>()
        .field("videoPlayer", &JSONResponse::videoPlayer)
        .field("UI", &JSONResponse::UI)
        .op("OnClickExitApp", &JSONResponse::OnClickExitApp);
}
