#include "samples/Print.h"

using namespace platform;

void Print::Update() {
    if (Input::anyKeyDown()) m_MyEvent.Invoke(HitEventArgs(50, false));
}

REFLECT(Print) { reflect<Print>("Print").base<Behaviour>().field("m_MyEvent", &Print::m_MyEvent); }
