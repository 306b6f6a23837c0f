#pragma once
// Pointer events on interface elements, and the driver that raises them.
//
// The driver (a test, the player) names the object the pointer addresses, as a ray cast would find it. An
// event goes to the nearest object at or above it that has an active, enabled handler of its kind, and to
// every such handler on that object. An object addresses nothing while it is inactive, under a disabled canvas
// or under a canvas group that does not block the pointer.
//
// A press raises down; moving while pressed beyond the drag threshold begins a drag (begin drag, then drag at
// every further move); the release raises up and end drag, and a click when no drag began.
#include "platform/engine/engine.h"

namespace platform {

/// What a pointer event reports. Positions are screen pixels.
struct PointerEventData {
    Vector2 position;
    /// Movement since the previous event of this press.
    Vector2 delta;
    Vector2 pressPosition;
    int button = 0;
    bool dragging = false;
    /// The object the press addressed.
    Ref<GameObject> pointerPress;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

/// The pointer of one engine (a service). Each driver call also updates the input snapshot's mouse (position,
/// left button down, held and up), so that components reading Input see the same pointer.
class EventSystem final : public Service {
public:
    /// Pixels a press must move before it becomes a drag.
    float dragThreshold = 10;

    /// The current engine's event system.
    static EventSystem& current();

    /// Presses the left button over `target` (null: over nothing) at `position`.
    void Press(GameObject* target, Vector2 position);
    /// Moves the pointer; while pressed, drags.
    void MoveTo(Vector2 position);
    /// Releases the button where the pointer is.
    void Release();
    /// Press and release over `target` without movement: a click.
    void Click(GameObject* target, Vector2 position);
    /// Press over `target` at `from`, move to `to` in `steps` equal moves, release.
    void Drag(GameObject* target, Vector2 from, Vector2 to, int steps = 1);

    bool pressed() const { return pressed_; }
    /// Whether pointer events can reach `object` (active, canvases enabled, groups blocking).
    static bool Addressable(const GameObject* object);

private:
    PointerEventData data_;
    bool pressed_ = false;
    Ref<GameObject> dragTarget_;
};

/// The pointer as one reading of the mouse and the primary touch in this frame.
struct PrimaryPointer {
    /// Horizontal screen position: the mouse's while its left button is down, replaced by the primary touch's in
    /// any phase; 0 otherwise.
    float x = 0;
    /// The mouse's left button went down, or the primary touch began, in this frame.
    bool press = false;
    /// The mouse's left button is down, or the primary touch moved, in this frame. A touch that is stationary,
    /// ended or cancelled is not held.
    bool held = false;

    /// Reads the current engine's input snapshot.
    static PrimaryPointer Read();
};

}  // namespace platform
