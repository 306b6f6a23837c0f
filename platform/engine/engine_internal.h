#pragma once
// The engine's own operations, for the engine's sources, the content loader and the engine's tests: taking
// ownership of made objects, dropping objects that never joined a scene, and the per-frame tables.
#include "platform/engine/engine.h"
#include "platform/engine/routine_scheduler.h"

namespace platform {

struct EngineInternals {
    static void adopt(Engine& e, GameObject* go) { e.adopt(go); }
    static void adoptTemplate(Engine& e, GameObject* root) { e.adoptTemplate(root); }
    static void discard(Engine& e, GameObject* go) { e.discard(go); }
    static BehaviourLists& behaviours(Engine& e) { return e.behaviours(); }
    static RoutineScheduler& routines(Engine& e) { return e.routines(); }
};

}  // namespace platform
