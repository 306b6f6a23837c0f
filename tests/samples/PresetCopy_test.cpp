/*
 * Checks copying the settings of one component onto another through a third component that holds
 * the source and the target. The fixture builds two Move components and the copier on separate
 * objects. A test sets both ends first, then runs the copy by name or directly, and reads the
 * target's fields and the warning log.
 */
#include "samples/PresetCopy.h"

#include <gtest/gtest.h>

#include "samples/Move.h"
#include "samples/Shoot.h"
#include "support/engine_fixture.h"

using namespace platform;

namespace {

class PresetCopyTest : public testing_support::EngineTest {
protected:
    Move* from = make("from")->AddComponent<Move>();
    Move* to = make("to")->AddComponent<Move>();
    PresetCopy* copy = make("copier")->AddComponent<PresetCopy>();
};

TEST_F(PresetCopyTest, CopyByNameWritesTheSourceSettingsOntoTheTarget) {
    from->CurveSpeed = 0;
    from->MoveSpeed = 2.5f;
    copy->source = from;
    copy->target = to;
    // Calling by name also proves that the operation is registered under this name.
    callByName(copy, "Copy", {});
    EXPECT_EQ(to->CurveSpeed, 0);
    EXPECT_EQ(to->MoveSpeed, 2.5f);
    EXPECT_EQ(from->MoveSpeed, 2.5f);
    EXPECT_EQ(logTexts(LogLevel::Warning), std::vector<std::string>{});
}

TEST_F(PresetCopyTest, MismatchedOrMissingComponentsAreLeftAloneWithAWarning) {
    auto* shoot = make("gun")->AddComponent<Shoot>();
    // 7 and 4 differ from the construction values 0 and 1, so a stray copy would show.
    shoot->shootDistance = 7;
    from->MoveSpeed = 4;
    struct Case {
        Component* source;
        Component* target;
        std::string warning;
    };
    const Case cases[] = {
        {shoot, to, "PresetCopy: a Shoot cannot be copied onto a Move; nothing copied"},
        {from, nullptr, "PresetCopy needs a source and a target component"},
        {nullptr, to, "PresetCopy needs a source and a target component"},
    };
    for (const Case& c : cases) {
        // Without clearing, the warnings of earlier cases would add up and the comparison with a
        // single text would fail.
        clearLog();
        copy->source = c.source;
        copy->target = c.target;
        copy->Copy();
        EXPECT_EQ(logTexts(LogLevel::Warning), std::vector<std::string>{c.warning});
        EXPECT_EQ(to->MoveSpeed, 1);
        EXPECT_EQ(shoot->shootDistance, 7);
    }
}

}  // namespace
