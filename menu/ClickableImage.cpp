/*
 * Drags an interface image by pointer differences. The begin event stores the pointer position,
 * each drag event moves the rectangle by the change since the stored one, and the corner test then
 * decides whether the move stands.
 */
#include "menu/ClickableImage.h"

#include "platform/engine/reflect.h"
#include "platform/input/input.h"

using namespace platform;

void ClickableImage::OnBeginDrag(PointerEventData& data) {
    Debug::Log("Begin Drag");
    lastMousePosition = data.position;
}

void ClickableImage::OnDrag(PointerEventData& data) {
    auto* rect = dynamic_cast<RectTransform*>(transform());
    if (!rect) return;
    Vector2 delta = {data.position.x - lastMousePosition.x, data.position.y - lastMousePosition.y};
    Vector3 old = rect->position();
    // The z term is the object's own world z added to the old z: on a screen-overlay canvas both are 0.
    rect->setPosition({old.x + delta.x, old.y + delta.y, old.z + transform()->position().z});
    // The test needs the moved corners, so the move comes first and is rolled back whole, not
    // clamped: with the left edge at 10, a step of -15 leaves it at 10, not 0.
    if (!IsRectTransformInsideSreen(rect)) rect->setPosition(old);
    // Stored after a rejected step too, so the next difference covers one event only.
    lastMousePosition = data.position;
}

void ClickableImage::OnEndDrag(PointerEventData& data) { (void)data; }

void ClickableImage::OnPointerClick(PointerEventData& data) {
    (void)data;
    Debug::Log("clicked");
}

bool ClickableImage::IsRectTransformInsideSreen(RectTransform* rectTransform) const {
    Vector3 corners[4];
    rectTransform->GetWorldCorners(corners);
    const auto width = static_cast<float>(Screen::width());
    const auto height = static_cast<float>(Screen::height());
    int visible = 0;
    for (const Vector3& c : corners)
        if (c.x >= 0 && c.x < width && c.y >= 0 && c.y < height) ++visible;
    return visible == 4;
}

REFLECT(ClickableImage) {
    reflect<ClickableImage>("ClickableImage")
        .base<Behaviour>()
        .field("lastMousePosition", &ClickableImage::lastMousePosition, Access::Private);
}
