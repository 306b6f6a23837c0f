#pragma once
// An interface image that the viewer drags across the screen and that never leaves it, not even partly. Meant
// for a screen-overlay canvas, where world coordinates are screen pixels.
#include "platform/engine/core.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"

class ClickableImage : public platform::Behaviour,
                       public platform::IBeginDragHandler,
                       public platform::IDragHandler,
                       public platform::IEndDragHandler,
                       public platform::IPointerClickHandler {
public:
    /// Logs "Begin Drag" and takes the pointer position as the start of the drag.
    void OnBeginDrag(platform::PointerEventData& data) override;
    /// Moves the image by the pointer's movement since the last drag event; a step that would put any corner
    /// off the screen is undone without a message. Needs a rectangle transform on this object (without one,
    /// the step does nothing).
    void OnDrag(platform::PointerEventData& data) override;
    /// Nothing: the image stays where the last drag step left it.
    void OnEndDrag(platform::PointerEventData& data) override;
    /// Logs "clicked".
    void OnPointerClick(platform::PointerEventData& data) override;

private:
    REFLECT_PRIVATE(ClickableImage);
    /// True when all four world corners lie in [0, width) x [0, height) of the screen, z not looked at.
    bool IsRectTransformInsideSreen(platform::RectTransform* rectTransform) const;

    platform::Vector2 lastMousePosition;  // screen pixels, at the previous drag event
};
