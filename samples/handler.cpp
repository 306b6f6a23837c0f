/*
 * Logs the death message for a hit event and registers the method for reflection by name.
 */
#include "samples/handler.h"

#include "platform/engine/reflect.h"

using namespace platform;

void handler::HandleDeath(HitEventArgs args) { Debug::Log(cat("player die :( ", args.IsDead)); }

REFLECT(handler) { reflect<handler>("handler").base<Behaviour>().op("HandleDeath", &handler::HandleDeath); }
