/*
 * Tells whether the interface layers over an object are all switched on, walking up its parents
 * until a disabled canvas is met, and registers Canvas for reflection.
 */
#include "platform/ui/canvas.h"

#include "platform/engine/reflect.h"

namespace platform {

bool Canvas::AllEnabledAbove(const GameObject* object) {
    for (Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
        for (Canvas* c : t->gameObject()->GetComponents<Canvas>())
            if (!c->enabled()) return false;
    return true;
}

REFLECT(Canvas) {
    reflect<Canvas>("Canvas", "platform.Canvas")
        .base<Behaviour>()
        .field("renderMode", &Canvas::renderMode)
        .field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace platform
