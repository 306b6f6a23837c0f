#pragma once
// Buttons: a click event gated by the button's own switch and the canvas groups above it.
#include "platform/engine/engine.h"

namespace platform {

/// A clickable control.
class Button : public Behaviour {  // registered as "Button"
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

private:
    bool interactable_ = true;
};

}  // namespace platform
