#pragma once
// Scroll views: content that the pointer drags inside a viewport, with a scrollbar per axis.
#include "platform/engine/engine.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"

namespace platform {

/// Drags its content along x and y and keeps the scrollbars' values and the content's place in step, both
/// ways: a drag sets the scrollbar values; a scrollbar value set by code moves the content. The scrollable
/// distance along an axis is the content's size minus the viewport's; content no larger than the viewport does
/// not scroll along that axis. A normalized position of 0 shows the content's left (bottom) end, 1 its right
/// (top) end. Disabled, it neither drags nor follows its scrollbars.
class ScrollRect : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:  // registered as "ScrollRect"
    Ref<RectTransform> content;
    /// The visible area; the scroll view's own rectangle when unset.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;

    float horizontalNormalizedPosition() const { return position_[0]; }
    void setHorizontalNormalizedPosition(float value) { setPosition(0, value, true); }
    float verticalNormalizedPosition() const { return position_[1]; }
    void setVerticalNormalizedPosition(float value) { setPosition(1, value, true); }
    bool dragging() const { return dragging_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

private:
    void FollowHorizontal(float value) { setPosition(0, value, false); }
    void FollowVertical(float value) { setPosition(1, value, false); }
    /// Scrollable distance along `axis` in the content's parent units (<= 0: no scrolling).
    float scrollable(int axis) const;
    void setPosition(int axis, float value, bool toScrollbar);
    void placeContent();
    float position_[2] = {0, 0};
    Vector2 origin_;  // the content's anchored position at normalized position 0
    bool originKnown_ = false;
    bool dragging_ = false;
};

}  // namespace platform
