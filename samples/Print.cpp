/*
 * Polls the input once per frame, so several keys pressed within the same frame raise one event.
 */
#include "samples/Print.h"

#include "platform/engine/reflect.h"
#include "platform/input/input.h"

using namespace platform;

void Print::Update() {
    if (Input::anyKeyDown()) m_MyEvent.Invoke(HitEventArgs(50, false));
}

REFLECT(Print) { reflect<Print>("Print").base<Behaviour>().field("m_MyEvent", &Print::m_MyEvent); }
