/*
 * Gives a control its moving feedback through looping scale tweens and a per-frame turn; callers
 * own the running flag and pass it in.
 */
#include "topics/ButtonPulse.h"

#include "platform/tween/tween.h"

using namespace platform;

void StartButtonPulse(GameObject* target, Vector3 to) {
    if (!target) return;
    Tween::Scale(target, to, 0.5f).setEase(Ease::InOutCubic).setLoopPingPong();
}

void StopButtonPulse(GameObject* target, float rest) {
    if (!target) return;
    // The loop has no end of its own, so without the cancel it would overwrite the rest scale.
    Tween::Cancel(target);
    target->transform()->setLocalScale({rest, rest, rest});
}

void SpinButton(Component* image, bool started, float degreesPerSecond) {
    if (!image) return;
    if (started)
        image->transform()->Rotate({0, 0, -degreesPerSecond * Time::deltaTime()}, Space::Self);
    else
        image->transform()->setEulerAngles({0, 0, 0});
}
