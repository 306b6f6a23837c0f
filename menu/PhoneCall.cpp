/*
 * Filters a content-supplied number into a dialler address and opens it on press. Any unexpected
 * character rejects the whole number.
 */
#include "menu/PhoneCall.h"

#include "platform/engine/reflect.h"

using namespace platform;

std::optional<std::string> PhoneCall::DialUrl(std::string_view number) {
    std::string url(kScheme);
    bool digit = false;
    for (std::size_t i = 0; i < number.size(); ++i) {
        char c = number[i];
        if (c >= '0' && c <= '9') {
            url += c;
            digit = true;
        } else if (c == '+' && !digit && url.size() == kScheme.size()) {
            // Accepted only while nothing follows the scheme; in "++1" or "1+2" the later plus
            // reaches the rejecting branch.
            url += c;
        } else if (c != ' ' && c != '-' && c != '.' && c != '(' && c != ')') {
            return std::nullopt;
        }
    }
    // Catches empty text, separators alone and a lone "+".
    if (!digit) return std::nullopt;
    return url;
}

void PhoneCall::OnPointerDown(PointerEventData& data) {
    (void)data;
    std::optional<std::string> url = DialUrl(supportNumber);
    if (!url) {
        Debug::LogWarning(cat("PhoneCall: the support number \"", supportNumber, "\" is not a telephone number"), this);
        return;
    }
    Application::OpenURL(*url);
}

REFLECT(PhoneCall) {
    reflect<PhoneCall>("PhoneCall")
        .base<Behaviour>()
        .field("supportNumber", &PhoneCall::supportNumber, Access::PrivateStored);
}
