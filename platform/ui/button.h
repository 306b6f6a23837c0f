#pragma once
// Buttons: a click event gated by the button's own switch and the canvas groups above it.
#include "platform/engine/engine.h"
#include "platform/ui/pointer_events.h"

namespace platform {

/// A clickable control; a pointer click on it (see pointer_events.h) is a Click.
class Button : public Behaviour, public IPointerClickHandler {  // registered as "Button"
public:
    /// Raised by a click that is let through (see Click).
    EventList<> onClick;

    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable) { interactable_ = interactable; }
    /// Whether a click would be let through now: interactable, enabled, active in the hierarchy and every
    /// enclosing canvas group interactable.
    bool IsInteractable() const;

    /// Driver click: invokes onClick only while IsInteractable(); returns whether it did.
    bool Click();

    void OnPointerClick(PointerEventData& data) override;

private:
    bool interactable_ = true;
};

}  // namespace platform
