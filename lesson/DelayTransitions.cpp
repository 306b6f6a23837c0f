/*
 * Start fires transitions at once, while DelayAnimation hands DelayTime to a coroutine that waits
 * and then fires DelayAniamtion.
 */
#include "lesson/DelayTransitions.h"

#include "platform/engine/reflect.h"

using namespace platform;

void DelayTransitions::Start() { transitions.Invoke(); }

void DelayTransitions::DelayAnimation() { StartCoroutine(DelayTransition(DelayTime)); }

// The wait length is the routine's own copy: changing DelayTime from 1 to 3 during a wait leaves
// that wait at 1.
Routine DelayTransitions::DelayTransition(float time) {
    co_await WaitForSeconds{time};
    DelayAniamtion.Invoke();
}

REFLECT(DelayTransitions) {
    reflect<DelayTransitions>("DelayTransitions")
        .base<Behaviour>()
        .field("transitions", &DelayTransitions::transitions)
        .field("DelayTime", &DelayTransitions::DelayTime)
        .field("DelayAniamtion", &DelayTransitions::DelayAniamtion)
        .op("DelayAnimation", &DelayTransitions::DelayAnimation);
}
