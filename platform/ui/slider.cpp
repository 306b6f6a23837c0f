/*
 * Keeps slider and scrollbar values in range and raises onValueChanged only when the stored value
 * changes. A press or drag becomes a fraction of the rectangle's width, then passes through
 * setNormalizedValue and setValue, so the pointer obeys the same limits as code. Writing the
 * reflected value field does not notify, while the SetValue operation does.
 */
#include "platform/ui/slider.h"

#include <cmath>

#include "platform/engine/reflect.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace platform {

float Slider::limit(float v) const {
    // The ends may come in either order: minValue 10 with maxValue 0 still clamps to 0 to 10.
    float lo = minValue < maxValue ? minValue : maxValue, hi = minValue < maxValue ? maxValue : minValue;
    v = mathf::Clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
    v = limit(v);
    if (v == value_) return;
    // Stored before the event, so a listener that reads value() sees the new value, and one that
    // sets the same value again stops at the check above.
    value_ = v;
    onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) { value_ = limit(v); }

float Slider::normalizedValue() const { return minValue == maxValue ? 0 : (value_ - minValue) / (maxValue - minValue); }

void Slider::setNormalizedValue(float f) { setValue(minValue + (maxValue - minValue) * mathf::Clamp01(f)); }

void Slider::followPointer(const PointerEventData& data) {
    if (!interactable || !CanvasGroup::AllowsInteraction(gameObject())) return;
    auto* rect = dynamic_cast<RectTransform*>(transform());
    if (!rect) return;
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // The width is measured along world x and compared with the pointer's x. With the left edge at
    // 100 and the right at 300, a pointer at 150 gives 0.25; one beyond an edge is clamped in
    // setNormalizedValue.
    float width = corners[3].x - corners[0].x;
    if (width <= 0) return;
    setNormalizedValue((data.position.x - corners[0].x) / width);
}

void Slider::OnPointerDown(PointerEventData& data) { followPointer(data); }
void Slider::OnDrag(PointerEventData& data) { followPointer(data); }

void Scrollbar::setValue(float v) {
    v = mathf::Clamp01(v);
    if (v == value_) return;
    value_ = v;
    onValueChanged.Invoke(value_);
}

void Scrollbar::SetValueWithoutNotify(float v) { value_ = mathf::Clamp01(v); }

REFLECT(Slider) {
    reflect<Slider>("Slider", "platform.Slider")
        .base<Behaviour>()
        .field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("onValueChanged", &Slider::onValueChanged)
        .field("interactable", &Slider::interactable)
        .field("value", &Slider::value, &Slider::SetValueWithoutNotify)
        .op("SetValue", &Slider::setValue);
}

REFLECT(Scrollbar) {
    reflect<Scrollbar>("Scrollbar", "platform.Scrollbar")
        .base<Behaviour>()
        .field("size", &Scrollbar::size)
        .field("onValueChanged", &Scrollbar::onValueChanged)
        .field("value", &Scrollbar::value, &Scrollbar::SetValueWithoutNotify)
        .op("SetValue", &Scrollbar::setValue);
}

}  // namespace platform
