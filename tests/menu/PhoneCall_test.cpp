#include "menu/PhoneCall.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/pointer_events.h"
#include "support/content_fields.h"
#include "support/engine_fixture.h"

using namespace platform;
using testing_support::setStored;

namespace {

class PhoneCallTest : public testing_support::EngineTest {
protected:
    std::vector<std::string> opened;
    Ref<GameObject> control;
    Ref<PhoneCall> call;

    void SetUp() override {
        engine.application().openUrl = [this](const std::string& url) { opened.push_back(url); };
        control = make("CallSupport");
        call = control->AddComponent<PhoneCall>();
    }
};

TEST_F(PhoneCallTest, APressOpensTheDiallerOnceEvenWhenReleasedElsewhere) {
    setStored(call.get(), "supportNumber", "+44 20 7946-0958");
    GameObject* label = make("Label", control->transform());  // the press lands on a child of the control
    EventSystem& pointer = EventSystem::current();
    pointer.Press(label, {10, 10});
    // Checked before the release, so the press alone must have opened it.
    EXPECT_EQ(opened, std::vector<std::string>{"tel://+442079460958"});
    pointer.MoveTo({900, 700});
    pointer.Release();
    pointer.Click(nullptr, {5, 5});
    EXPECT_EQ(opened.size(), 1u) << "release and presses elsewhere open nothing";
    // Click is a press and a release: going from 1 to 2, not 3, shows the release adds nothing.
    pointer.Click(control.get(), {10, 10});
    EXPECT_EQ(opened.size(), 2u) << "a click opens it on its press only";
    EXPECT_TRUE(log().empty());
}

TEST_F(PhoneCallTest, ANumberThatIsNotATelephoneNumberOpensNothingAndWarns) {
    EventSystem::current().Press(control.get(), {0, 0});  // no number set
    setStored(call.get(), "supportNumber", "0800 1234; evil://x");
    EventSystem::current().Press(control.get(), {0, 0});
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(
        logTexts(LogLevel::Warning),
        (std::vector<std::string>{"PhoneCall: the support number \"\" is not a telephone number",
                                  "PhoneCall: the support number \"0800 1234; evil://x\" is not a telephone number"}));
}

TEST_F(PhoneCallTest, TheAddressIsTheSchemeAndTheDigitsOnly) {
    struct Case {
        const char* number;
        const char* url;  // null: refused
    };
    // Spaces, hyphens, brackets and dots are dropped; a plus is kept only ahead of the digits, and
    // at least one digit must remain. So "+" fails for want of digits and "12+34" for the place of
    // its plus, while a letter or other sign refuses the whole number instead of being skipped.
    const Case cases[] = {
        {"0123456789", "tel://0123456789"},
        {"+44 20 7946-0958", "tel://+442079460958"},
        {" +1 (555) 010.4477 ", "tel://+15550104477"},
        {"", nullptr},
        {"  - ", nullptr},
        {"+", nullptr},
        {"12+34", nullptr},
        {"++44", nullptr},
        {"123abc", nullptr},
        {"javascript:alert(1)", nullptr},
        {"5//attacker.example/", nullptr},
        {"123@host", nullptr},
        {"123#45", nullptr},
        {"123?x=1", nullptr},
        {"12%3434", nullptr},
        {"123\n456", nullptr},
        {"\xd9\xa1\xd9\xa2", nullptr},  // digits of another script
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        auto url = PhoneCall::DialUrl(c.number);
        if (c.url) {
            ASSERT_TRUE(url.has_value());
            EXPECT_EQ(*url, c.url);
        } else {
            // The message is evaluated only when the check fails, which is when `url` holds a
            // value to dereference.
            EXPECT_FALSE(url.has_value()) << *url;
        }
    }
}

TEST_F(PhoneCallTest, TheNumberIsStoredContentEmptyByDefault) {
    const FieldInfo* f = TypeRegistry::instance().find("PhoneCall")->findField("supportNumber");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->stored);
    EXPECT_EQ(f->get(static_cast<const Object*>(call.get())), Json(""));
}

}  // namespace
