/*
 * Lets a click through only while the button's own switch, its active state and the canvas groups
 * above all agree. Pointer and driver clicks both go through Click, so they pass the same gate.
 */
#include "platform/ui/button.h"

#include "platform/engine/reflect.h"
#include "platform/ui/canvas_group.h"

namespace platform {

bool Button::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

bool Button::Click() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

void Button::OnPointerClick(PointerEventData&) { Click(); }

REFLECT(Button) {
    reflect<Button>("Button", "platform.Button")
        .base<Behaviour>()
        .field("onClick", &Button::onClick)
        .field("interactable", &Button::interactable, &Button::setInteractable)
        .op("Click", &Button::Click);
}

}  // namespace platform
