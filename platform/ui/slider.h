#pragma once
// Sliders and scrollbars: a value within a range that content and the pointer set, with a value-changed event.
#include "platform/engine/engine.h"
#include "platform/ui/pointer_events.h"

namespace platform {

/// A value between minValue and maxValue, set from code or by pressing and dragging along its rectangle
/// (left to right).
class Slider : public Behaviour, public IPointerDownHandler, public IDragHandler {  // registered as "Slider"
public:
    float minValue = 0;
    float maxValue = 1;
    /// Rounds every value set to the nearest whole number.
    bool wholeNumbers = false;
    /// Raised with the new value whenever the value changes, not when it is set to what it already is.
    EventList<float> onValueChanged;
    bool interactable = true;

    float value() const { return value_; }
    /// Sets the value, limited to the range (and rounded when wholeNumbers); raises onValueChanged on a change.
    void setValue(float value);
    /// Sets the value like setValue without raising onValueChanged.
    void SetValueWithoutNotify(float value);
    /// The value as a fraction of the range, 0 when the range is empty.
    float normalizedValue() const;
    void setNormalizedValue(float fraction);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

private:
    float limit(float value) const;
    void followPointer(const PointerEventData& data);
    float value_ = 0;
};

/// The value (0 to 1) of a scroll view's position along one axis.
class Scrollbar : public Behaviour {  // registered as "Scrollbar"
public:
    /// The share of the content that the view shows, 0 to 1.
    float size = 0.2f;
    /// Raised with the new value whenever the value changes.
    EventList<float> onValueChanged;

    float value() const { return value_; }
    /// Sets the value limited to [0, 1]; raises onValueChanged on a change.
    void setValue(float value);
    void SetValueWithoutNotify(float value);

private:
    float value_ = 0;
};

}  // namespace platform
