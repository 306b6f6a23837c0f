/*
 * Keeps a normalized position per axis and derives the content's place from it. Drags, scrollbar
 * events and the public setters meet in setPosition, which clamps the value, moves the content
 * and, unless a scrollbar sent the value, hands it on to that axis's scrollbar. The content stays
 * put until OnEnable has recorded its starting place.
 */
#include "platform/ui/scroll_rect.h"

#include "platform/engine/reflect.h"

namespace platform {

float ScrollRect::scrollable(int axis) const {
    const RectTransform* view = viewport ? viewport.get() : dynamic_cast<const RectTransform*>(transform());
    if (!content || !view) return 0;
    return axis == 0 ? content->sizeDelta.x - view->sizeDelta.x : content->sizeDelta.y - view->sizeDelta.y;
}

void ScrollRect::OnEnable() {
    // Recorded once: at a later enable the content may already be scrolled, and taking that place
    // as the origin would apply the offset twice.
    if (content && !originKnown_) {
        origin_ = content->anchoredPosition();
        originKnown_ = true;
    }
    if (horizontalScrollbar) {
        // The scrollbar's value replaces position_, because changes made to it while this was
        // disabled were not followed.
        position_[0] = horizontalScrollbar->value();
        horizontalScrollbar->onValueChanged.AddListener<&ScrollRect::FollowHorizontal>(this);
    }
    if (verticalScrollbar) {
        position_[1] = verticalScrollbar->value();
        verticalScrollbar->onValueChanged.AddListener<&ScrollRect::FollowVertical>(this);
    }
    placeContent();
}

void ScrollRect::OnDisable() {
    if (horizontalScrollbar) horizontalScrollbar->onValueChanged.RemoveListener<&ScrollRect::FollowHorizontal>(this);
    if (verticalScrollbar) verticalScrollbar->onValueChanged.RemoveListener<&ScrollRect::FollowVertical>(this);
    dragging_ = false;
}

void ScrollRect::setPosition(int axis, float value, bool toScrollbar) {
    position_[axis] = mathf::Clamp01(value);
    placeContent();
    if (!toScrollbar) return;
    // setValue raises the scrollbar's event, which calls back into setPosition through
    // FollowHorizontal or FollowVertical; those pass false, so the exchange ends there.
    if (Scrollbar* bar = axis == 0 ? horizontalScrollbar.get() : verticalScrollbar.get())
        bar->setValue(position_[axis]);
}

void ScrollRect::placeContent() {
    if (!content || !originKnown_) return;
    Vector2 p = content->anchoredPosition();
    // Content 300 wide in a view 100 wide gives s = 200, so position 0.25 puts the content 50 left
    // of its origin. An axis with nothing to scroll keeps its present coordinate.
    if (float s = scrollable(0); s > 0) p.x = origin_.x - position_[0] * s;
    if (float s = scrollable(1); s > 0) p.y = origin_.y - position_[1] * s;
    content->setAnchoredPosition(p);
}

void ScrollRect::OnBeginDrag(PointerEventData&) { dragging_ = isActiveAndEnabled(); }

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_ || !isActiveAndEnabled()) return;
    // Dragging the content right shows more of its left end.
    if (float s = scrollable(0); horizontal && s > 0) setPosition(0, position_[0] - data.delta.x / s, true);
    if (float s = scrollable(1); vertical && s > 0) setPosition(1, position_[1] - data.delta.y / s, true);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

REFLECT(ScrollRect) {
    reflect<ScrollRect>("ScrollRect", "platform.ScrollRect")
        .base<Behaviour>()
        .field("content", &ScrollRect::content)
        .field("viewport", &ScrollRect::viewport)
        .field("horizontal", &ScrollRect::horizontal)
        .field("vertical", &ScrollRect::vertical)
        .field("horizontalScrollbar", &ScrollRect::horizontalScrollbar)
        .field("verticalScrollbar", &ScrollRect::verticalScrollbar);
}

}  // namespace platform
