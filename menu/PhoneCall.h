#pragma once
// A control that opens the device's telephone dialler with the support telephone number, on press.
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/core.h"
#include "platform/ui/pointer_events.h"

class PhoneCall : public platform::Behaviour, public platform::IPointerDownHandler {
public:
    /// URL scheme the number is written behind.
    static constexpr std::string_view kScheme = "tel://";

    /// On press (not on release): opens "tel://" followed by the support number; looks at no result. A number
    /// that is not a telephone number opens nothing and logs a warning.
    void OnPointerDown(platform::PointerEventData& data) override;

    /// The dialler address for `number`: the scheme followed by its digits, with one leading "+" kept and the
    /// visual separators space, "-", ".", "(" and ")" left out. Empty when anything else is in it or no digit
    /// is, so that content can never turn the address into another scheme or add parts to it.
    static std::optional<std::string> DialUrl(std::string_view number);

private:
    REFLECT_PRIVATE(PhoneCall);
    // The support telephone number: content (an application setting of the scene), private but stored.
    std::string supportNumber;
};
