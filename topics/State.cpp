/*
 * Forwards two clip messages to another script's Alert; without a script they are dropped.
 */
#include "topics/State.h"

#include "platform/engine/reflect.h"

using namespace platform;

void State::Alert(std::string message) {
    if (message == "Started" && script) script->Alert("Started");
    if (message == "Ended" && script) script->Alert("Ended");
}

REFLECT(State) { reflect<State>("State").base<Behaviour>().field("script", &State::script).op("Alert", &State::Alert); }
