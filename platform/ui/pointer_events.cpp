/*
 * Turns driver calls into pointer events: a press fixes the target, moves may turn it into a drag,
 * and the release ends it as a drag or a click. data_ and dragTarget_ carry the gesture between
 * calls, while the input snapshot's mouse is updated before handlers run. Handlers are looked up
 * again for each event, walking up from the target.
 */
#include "platform/ui/pointer_events.h"

#include <cmath>
#include <vector>

#include "platform/engine/callback_guard.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"

namespace platform {

namespace {
// The nearest object at or above `from` with an active, enabled handler H, and those handlers (as handles, so
// that a handler removed by an earlier one is skipped).
template <class H>
std::vector<Handle> handlersFor(const GameObject* from, GameObject** owner = nullptr) {
    std::vector<Handle> found;
    for (Transform* t = from ? from->transform() : nullptr; t; t = t->parent()) {
        for (const auto& c : t->gameObject()->components()) {
            auto* b = dynamic_cast<Behaviour*>(c.get());
            // The cast goes sideways from Behaviour to the interface, so a component takes part
            // just by inheriting it.
            if (b && b->isActiveAndEnabled() && dynamic_cast<H*>(b)) found.push_back(b->handle());
        }
        if (!found.empty()) {
            if (owner) *owner = t->gameObject();
            return found;
        }
    }
    return found;
}

template <class H, class F>
void deliver(const std::vector<Handle>& handlers, const char* event, F&& call) {
    // State is checked again at each delivery, since an earlier handler may have disabled or
    // deactivated this one after the list was made.
    for (Handle h : handlers)
        if (auto* b = dynamic_cast<Behaviour*>(objectTable().get(h)); b && b->isActiveAndEnabled())
            if (auto* handler = dynamic_cast<H*>(b)) guarded(b, event, [&] { call(*handler); });
}

template <class H, class F>
void raise(const GameObject* from, const char* event, F&& call) {
    deliver<H>(handlersFor<H>(from), event, call);
}
}  // namespace

EventSystem& EventSystem::current() { return Engine::current().service<EventSystem>(); }

bool EventSystem::Addressable(const GameObject* object) {
    if (!object || !object->activeInHierarchy() || !Canvas::AllEnabledAbove(object)) return false;
    for (Transform* t = object->transform(); t; t = t->parent()) {
        bool stop = false;
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!g->blocksRaycasts) return false;
            // Acted on only after the loop, so another group on the same object can still answer
            // false.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) break;
    }
    return true;
}

void EventSystem::Press(GameObject* target, Vector2 position) {
    // An open press is ended first, so its handlers run before data_ is overwritten.
    if (pressed_) Release();
    InputState& in = inputOf(Engine::current());
    in.mousePosition = position;
    in.pressMouse(0);
    pressed_ = true;
    data_ = PointerEventData{};
    data_.position = data_.pressPosition = position;
    // A null target finds no handlers, yet the press still counts in the snapshot and can be moved
    // and released.
    data_.pointerPress = Addressable(target) ? target : nullptr;
    dragTarget_ = nullptr;
    raise<IPointerDownHandler>(data_.pointerPress.get(), "OnPointerDown",
                               [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
}

void EventSystem::MoveTo(Vector2 position) {
    InputState& in = inputOf(Engine::current());
    // Accumulates, and must run before mousePosition changes: from a zero delta, moving x from 10
    // to 14 to 19 leaves 4 + 5 = 9.
    in.mouseDelta = {in.mouseDelta.x + position.x - in.mousePosition.x,
                     in.mouseDelta.y + position.y - in.mousePosition.y};
    in.mousePosition = position;
    if (!pressed_) return;
    data_.delta = {position.x - data_.position.x, position.y - data_.position.y};
    data_.position = position;
    if (!data_.dragging) {
        float dx = position.x - data_.pressPosition.x, dy = position.y - data_.pressPosition.y;
        // Measured from the press point, so small moves add up: with a threshold of 10, being 6
        // pixels away does nothing and 12 begins the drag, as does exactly 10.
        if (std::sqrt(dx * dx + dy * dy) < dragThreshold) return;
        data_.dragging = true;
        GameObject* owner = nullptr;
        // The drag belongs to the nearest IDragHandler object, and begin and end events start
        // their search there. With none, dragging stays true, so the release still raises no
        // click.
        handlersFor<IDragHandler>(data_.pointerPress.get(), &owner);
        dragTarget_ = owner;
        raise<IBeginDragHandler>(owner, "OnBeginDrag", [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
    }
    raise<IDragHandler>(dragTarget_.get(), "OnDrag", [&](IDragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::Release() {
    if (!pressed_) return;
    // Cleared before any handler runs, so a handler calling Release returns at once.
    pressed_ = false;
    inputOf(Engine::current()).releaseMouse(0);
    data_.delta = {};
    GameObject* press = data_.pointerPress.get();
    raise<IPointerUpHandler>(press, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    if (data_.dragging) {
        // Asked again here because the target may have been hidden or deactivated since the press.
        raise<IEndDragHandler>(dragTarget_.get(), "OnEndDrag", [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
    } else if (Addressable(press)) {
        raise<IPointerClickHandler>(press, "OnPointerClick", [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    }
    data_.dragging = false;
    dragTarget_ = nullptr;
}

void EventSystem::Click(GameObject* target, Vector2 position) {
    Press(target, position);
    Release();
}

void EventSystem::Drag(GameObject* target, Vector2 from, Vector2 to, int steps) {
    Press(target, from);
    steps = steps < 1 ? 1 : steps;
    for (int i = 1; i <= steps; ++i) {
        // Each point is computed from the start, not the last point: 4 steps from 0 to 100 give
        // 25, 50, 75 and 100.
        float f = static_cast<float>(i) / static_cast<float>(steps);
        MoveTo({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
    }
    Release();
}

PrimaryPointer PrimaryPointer::Read() {
    const InputState& in = inputOf(Engine::current());
    PrimaryPointer p;
    if (in.mousePresent) {
        p.press = in.mouseDown[0];
        p.held = in.mouseHeld[0];
        if (in.mouseHeld[0]) p.x = in.mousePosition.x;
    }
    // Read after the mouse, so the touch's x wins while press and held combine both.
    if (!in.touches.empty()) {
        const Touch& t = in.touches.front();
        p.press = p.press || t.phase == TouchPhase::Began;
        p.held = p.held || t.phase == TouchPhase::Moved;
        p.x = t.position.x;
    }
    return p;
}

}  // namespace platform
