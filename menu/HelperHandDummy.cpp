/*
 * Runs a hint animation: the start launches a routine that may wait, then hands the motion to
 * looping tweens bound to the object. Disable ends those tweens together with the object.
 */
#include "menu/HelperHandDummy.h"

#include "platform/engine/reflect.h"
#include "platform/tween/tween.h"

using namespace platform;

void HelperHandDummy::Start() { StartCoroutine("WaitForScreenRotation"); }

// The orientation is looked at once: turning the device during the wait neither shortens nor extends it.
Routine HelperHandDummy::WaitForScreenRotation() {
    if (Screen::orientation() != kNoWaitOrientation) co_await WaitForSeconds{kRotationWait};
    if (X) {
        Vector3 p = transform()->localPosition();
        // The tween takes an absolute target, so the offset is added to the current position: from
        // x 100 with offset 20, it swings between 100 and 120, one second per round trip.
        Tween::MoveLocalX(gameObject(), p.x + offset, kLegSeconds).setEase(Ease::InOutCubic).setLoopPingPong();
    }
    if (Y) {
        // Only y is driven here, so both flags together give a diagonal.
        Vector3 p = transform()->localPosition();
        Tween::MoveLocalY(gameObject(), p.y + offset, kLegSeconds).setEase(Ease::InOutCubic).setLoopPingPong();
    }
}

void HelperHandDummy::Disable() {
    Tween::Pause(gameObject());
    Destroy(gameObject());
}

REFLECT(HelperHandDummy) {
    reflect<HelperHandDummy>("HelperHandDummy")
        .base<Behaviour>()
        .field("offset", &HelperHandDummy::offset, Access::PrivateStored)
        .field("X", &HelperHandDummy::X, Access::PrivateStored)
        .field("Y", &HelperHandDummy::Y, Access::PrivateStored)
        .op("Disable", &HelperHandDummy::Disable)
        .routine("WaitForScreenRotation", &HelperHandDummy::WaitForScreenRotation);
}
