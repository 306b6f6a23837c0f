#pragma once
// What components build on: objects, components and behaviours, game objects and transforms, event lists,
// time and the application, the log and routines. Free of the JSON library and of the engine's own
// operations: a component's source includes reflect.h for its registration, and engine.h only when it reaches
// the engine itself (scenes, services).
#include "platform/engine/component.h"
#include "platform/engine/event_list.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/engine/type_of.h"
