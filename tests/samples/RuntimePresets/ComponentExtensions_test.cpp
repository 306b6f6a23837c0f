/*
 * Checks which members are copied between two components of the same run-time type when the copy
 * is driven by the reflection tables. A configured source differs from a fresh component in the
 * members under test, so a value on the target tells whether it was copied or left. The tests
 * cover markers, private fields, differing types, the switch that leaves out base classes, and
 * writes that fail and are logged while the copy goes on.
 */
#include "samples/RuntimePresets/ComponentExtensions.h"

#include <gtest/gtest.h>

#include "platform/engine/reflect.h"
#include "preset_types.h"
#include "samples/DissolveObject.h"
#include "samples/RuntimePresets/Preset.h"
#include "support/content_fields.h"
#include "support/engine_fixture.h"

using namespace platform;
using RuntimePresets::ComponentExtensions;

namespace {

class ComponentExtensionsTest : public testing_support::EngineTest {
protected:
    // Two distinct assets, so that the values of "sharedMaterial" and "material" can be told apart
    // after a copy.
    Object* assetA = engine.createAsset<SampleAsset>("A");
    Object* assetB = engine.createAsset<SampleAsset>("B");
    GameObject* marker = make("marker");

    /// A source whose every member differs from the construction values.
    template <class T>
    T* configured() {
        auto* c = make("source")->AddComponent<T>();
        c->speed = 9;
        c->label = "copied";
        c->target = marker;
        c->counter = 5;
        c->setVolume(0.25f);
        c->setLegacy(3);
        c->setHidden(4);
        c->setSharedMaterial(assetA);
        c->setMaterial(assetB);
        // Enabled starts out true, so false on the target can only have come through the inherited
        // property.
        c->setEnabled(false);
        return c;
    }
};

TEST_F(ComponentExtensionsTest, CopiesWritableUnmarkedPropertiesAndPublicFields) {
    auto* from = configured<PresetSample>();
    auto* to = make("to")->AddComponent<PresetSample>();
    // Configuring and adding components come first; from here on the log holds just what the copy
    // writes.
    clearLog();

    // The result is the target itself on success and null when nothing could be copied.
    EXPECT_EQ(ComponentExtensions::TransferValuesFrom(to, from), to);

    EXPECT_EQ(to->speed, 9);
    EXPECT_EQ(to->label, "copied");
    EXPECT_EQ(to->target.get(), marker);  // a reference is kept, not redirected
    EXPECT_EQ(to->counter, 0);            // run-time state stays
    EXPECT_EQ(to->volume(), 0.25f);
    EXPECT_FALSE(to->enabled());  // inherited property
    EXPECT_EQ(to->legacy(), 0);   // obsolete
    EXPECT_EQ(to->hidden(), 0);   // never browsable
    // The setter throws on each call, so the target keeps its 0 and the copy carries on with the
    // other members.
    EXPECT_EQ(to->fragile(), 0);
    // "material" goes through "sharedMaterial", which is then copied again under its own name.
    EXPECT_EQ(to->material().get(), nullptr);
    EXPECT_EQ(to->materialWrites, 0);
    EXPECT_EQ(to->sharedMaterial().get(), assetA);
    // One write stands in for "material" and one comes from the property's own turn. assetB, which
    // only the source's "material" holds, ends up nowhere on the target.
    EXPECT_EQ(to->sharedMaterialWrites, 2);
    // Only the failing write is logged, with its message alone, as information.
    ASSERT_EQ(log().size(), 1u);
    EXPECT_EQ(log()[0].level, LogLevel::Info);
    EXPECT_EQ(log()[0].text, "fragile cannot be written");
}

TEST_F(ComponentExtensionsTest, PrivateFieldsStayEvenWhenStored) {
    // DissolveObject's two settings are private stored fields.
    auto* from = make("from")->AddComponent<DissolveObject>();
    // The fields are private, so the test sets them by their registered names.
    testing_support::setStored(from, "noiseStrength", 0.75f);
    testing_support::setStored(from, "objectHeight", 3);
    auto* to = make("to")->AddComponent<DissolveObject>();
    // The JSON of the untouched target is the yardstick. The next line makes sure the source
    // really differs from it, since otherwise equality after the copy would prove nothing.
    const Json constructed = writeRecord(to->type(), static_cast<Object*>(to));
    ASSERT_NE(writeRecord(from->type(), static_cast<Object*>(from)), constructed);

    EXPECT_EQ(ComponentExtensions::TransferValuesFrom(to, from), to);
    EXPECT_EQ(writeRecord(to->type(), static_cast<Object*>(to)), constructed);

    // A preset keeps its component in a private stored field.
    auto* kept = make("kept")->AddComponent<RuntimePresets::Preset>();
    kept->SetTargetComponent(from);
    auto* empty = make("empty")->AddComponent<RuntimePresets::Preset>();
    // The copy reports success although the one field that matters was passed over: success means
    // that the types matched, not that a value moved.
    EXPECT_EQ(ComponentExtensions::TransferValuesFrom(empty, kept), empty);
    EXPECT_EQ(empty->TargetComponent(), nullptr);
}

TEST_F(ComponentExtensionsTest, DifferentRunTimeTypesCopyNothing) {
    auto* derived = configured<DerivedSample>();
    auto* base = make("base")->AddComponent<PresetSample>();
    auto* mesh = make("mesh")->AddComponent<MeshHolder>();
    clearLog();

    // The template argument gives both pointers the same static type. The run-time types still
    // differ, and that alone refuses the copy, in either direction between base and derived.
    EXPECT_EQ(ComponentExtensions::TransferValuesFrom<PresetSample>(base, derived), nullptr);
    EXPECT_EQ(ComponentExtensions::TransferValuesFrom<PresetSample>(derived, base), nullptr);
    EXPECT_EQ(ComponentExtensions::TransferValuesFrom<Component>(mesh, base), nullptr);
    EXPECT_EQ(ComponentExtensions::TransferValuesFrom<PresetSample>(nullptr, base), nullptr);
    EXPECT_EQ(ComponentExtensions::TransferValuesFrom<PresetSample>(base, nullptr), nullptr);
    EXPECT_EQ(base->speed, 1);
    EXPECT_TRUE(base->enabled());
    EXPECT_EQ(derived->speed, 9);
    // A refusal is silent: the null result is the caller's only sign of it.
    EXPECT_TRUE(log().empty());
}

TEST_F(ComponentExtensionsTest, OwnMembersOnlyWithoutBaseClasses) {
    auto* from = configured<DerivedSample>();
    from->extra = 7;
    from->setBoost(2);
    auto* to = make("to")->AddComponent<DerivedSample>();

    // The false argument limits the copy to what DerivedSample registers itself, so speed, volume
    // and enabled keep their construction values although the source holds 9, 0.25 and false.
    EXPECT_EQ(ComponentExtensions::TransferValuesFrom(to, from, false), to);
    EXPECT_EQ(to->extra, 7);
    EXPECT_EQ(to->boost(), 2);
    EXPECT_EQ(to->speed, 1);
    EXPECT_EQ(to->volume(), 0.5f);
    EXPECT_TRUE(to->enabled());
    EXPECT_EQ(to->legacy(), 0);  // the override carries the base's obsolete marker
    // "fragile" belongs to the base class, so its failing write is not attempted here and nothing
    // is logged.
    EXPECT_TRUE(log().empty());

    // Without the argument the base members are included, and speed goes from 1 to 9.
    EXPECT_EQ(ComponentExtensions::TransferValuesFrom(to, from), to);
    EXPECT_EQ(to->speed, 9);
    EXPECT_EQ(to->legacy(), 0);
}

TEST_F(ComponentExtensionsTest, MissingSubstituteIsLoggedAndTheCopyGoesOn) {
    auto* from = make("from")->AddComponent<MeshHolder>();
    from->setMesh(5);
    from->vertices = 12;
    auto* to = make("to")->AddComponent<MeshHolder>();
    clearLog();

    // "mesh" is copied through "sharedMesh", which this type lacks. The target's mesh stays 0,
    // while vertices still goes from 3 to 12.
    EXPECT_EQ(ComponentExtensions::TransferValuesFrom(to, from), to);
    EXPECT_EQ(to->mesh(), 0);
    EXPECT_EQ(to->vertices, 12);
    EXPECT_EQ(logTexts(LogLevel::Info), std::vector<std::string>{"MeshHolder has no property sharedMesh"});
}

}  // namespace
