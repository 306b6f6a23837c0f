/*
 * Checks a preset: a component that keeps a configured copy of another component on a holder
 * object and writes it onto others later. A preset is made with From, refreshed with UpdateFrom,
 * applied with ApplyTo and given up with Free. Applying and updating depend on the kept
 * component's run-time type, so the tests mix a base type, a derived type and an unrelated one.
 * They also cover null, an empty preset and a freed one.
 */
#include "samples/RuntimePresets/Preset.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "preset_types.h"
#include "support/engine_fixture.h"

using namespace platform;
using RuntimePresets::Preset;

namespace {

class PresetTest : public testing_support::EngineTest {
protected:
    PresetSample* source = make("source")->AddComponent<PresetSample>();
    void SetUp() override {
        // These values differ from the construction values 1, "start" and 0.5, so a kept copy
        // cannot be mistaken for a fresh component.
        source->speed = 4;
        source->label = "kept";
        source->setVolume(0.75f);
    }
};

TEST_F(PresetTest, HolderNameUsesTheMagnitudeOfTheId) {
    EXPECT_EQ(Preset::holderName(-1234), "tmp_1234");
    EXPECT_EQ(Preset::holderName(1234), "tmp_1234");
    // The magnitude 2147483648 does not fit in a 32-bit int, so negating the id as an int would
    // overflow. It has to be taken in a wider or unsigned type.
    EXPECT_EQ(Preset::holderName(INT_MIN), "tmp_2147483648");
}

TEST_F(PresetTest, FromKeepsACopyOnAnInactiveHolder) {
    Preset* preset = Preset::From(source);
    ASSERT_NE(preset, nullptr);
    GameObject* holder = preset->gameObject();
    // The name is derived from the source's instance id, which ties a holder to the component it
    // was made from.
    EXPECT_EQ(holder->name(), Preset::holderName(source->GetInstanceID()));
    EXPECT_EQ(holder->scene(), scene);
    EXPECT_FALSE(holder->activeSelf());

    auto* kept = dynamic_cast<PresetSample*>(preset->TargetComponent());
    ASSERT_NE(kept, nullptr);
    // The preset owns a separate component, so later changes to the source do not reach it.
    EXPECT_NE(kept, source);
    EXPECT_EQ(kept->gameObject(), holder);
    EXPECT_EQ(kept->speed, 4);
    EXPECT_EQ(kept->label, "kept");
    EXPECT_EQ(kept->volume(), 0.75f);
    EXPECT_EQ(preset->ComponentType(), &typeOf<PresetSample>());
    EXPECT_EQ(preset->GetTargetTypeName(), "PresetSample");
    EXPECT_EQ(preset->GetTargetFullTypeName(), "Samples.Tests.PresetSample");
    // A null source gives a null preset rather than an empty one, so callers must check the
    // result.
    EXPECT_EQ(Preset::From<PresetSample>(nullptr), nullptr);
}

TEST_F(PresetTest, FromWithABaseTypeKeepsAnUnconfiguredBase) {
    auto* derived = make("derived")->AddComponent<DerivedSample>();
    derived->speed = 8;
    // The template argument decides which type is kept. The holder gets a PresetSample while the
    // source is a DerivedSample, so the type check in the copy refuses it and speed stays 1
    // instead of becoming 8.
    Preset* preset = Preset::From<PresetSample>(derived);
    EXPECT_EQ(preset->ComponentType(), &typeOf<PresetSample>());
    EXPECT_EQ(static_cast<PresetSample*>(preset->TargetComponent())->speed, 1);
    // Even the source itself does not qualify: a derived component is not accepted in place of the
    // base type.
    EXPECT_FALSE(preset->CanBeAppliedTo(derived));
}

TEST_F(PresetTest, FromATransformUsesTheHolderOwnTransform) {
    source->transform()->setLocalPosition(Vector3(1, 2, 3));
    source->transform()->setLocalScale(Vector3(2, 2, 2));
    Preset* preset = Preset::From(source->transform());
    // A game object already has a transform, so the kept settings go into the holder's own one and
    // no component is added.
    EXPECT_EQ(preset->TargetComponent(), preset->transform());
    EXPECT_EQ(preset->transform()->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(preset->transform()->localScale(), Vector3(2, 2, 2));
}

TEST_F(PresetTest, ApplyToWritesTheKeptSettings) {
    Preset* preset = Preset::From(source);
    auto* target = make("target")->AddComponent<PresetSample>();
    EXPECT_TRUE(preset->ApplyTo(target));
    EXPECT_EQ(target->speed, 4);
    EXPECT_EQ(target->label, "kept");

    EXPECT_FALSE(preset->ApplyTo(target->gameObject()));  // not a component
    // The cast types the null as a single object, as ApplyTo also takes a list.
    EXPECT_FALSE(preset->ApplyTo(static_cast<Object*>(nullptr)));
    EXPECT_FALSE(preset->ApplyTo(make("other")->AddComponent<MeshHolder>()));
}

TEST_F(PresetTest, ApplyToManyStopsAtTheFirstFailure) {
    Preset* preset = Preset::From(source);
    auto* first = make("first")->AddComponent<PresetSample>();
    auto* second = make("second")->AddComponent<MeshHolder>();
    auto* third = make("third")->AddComponent<PresetSample>();
    std::vector<Object*> targets{first, second, third};

    // Targets are handled in order and nothing is rolled back: the first has already changed to 4
    // when the second is refused, and the third is not reached.
    EXPECT_FALSE(preset->ApplyTo(targets));
    EXPECT_EQ(first->speed, 4);
    EXPECT_EQ(third->speed, 1);
    // An empty list succeeds because no target fails.
    EXPECT_TRUE(preset->ApplyTo(std::vector<Object*>{}));
    EXPECT_TRUE(preset->ApplyTo(std::vector<Object*>{first, third}));
    EXPECT_EQ(third->speed, 4);
}

TEST_F(PresetTest, UpdateFromRefreshesTheKeptCopy) {
    Preset* preset = Preset::From(source);
    auto* changed = make("changed")->AddComponent<PresetSample>();
    changed->speed = 11;
    EXPECT_TRUE(preset->UpdateFrom(changed));
    // A refused update leaves the kept copy as it was: the target below still receives 11.
    EXPECT_FALSE(preset->UpdateFrom(make("mesh")->AddComponent<MeshHolder>()));
    EXPECT_FALSE(preset->UpdateFrom(nullptr));

    auto* target = make("target")->AddComponent<PresetSample>();
    EXPECT_TRUE(preset->ApplyTo(target));
    EXPECT_EQ(target->speed, 11);
    EXPECT_FALSE(preset->gameObject()->activeSelf());  // the holder stays as it was
}

TEST_F(PresetTest, FreeDestroysAHolderOfANamedScene) {
    Preset* preset = Preset::From(source);
    // A Ref can be asked after its object is destroyed and then gives null; a raw pointer would
    // dangle.
    Ref<GameObject> holder = preset->gameObject();
    EXPECT_TRUE(preset->Free());
    // The preset sits on the holder that is being destroyed, and it is still read here, before the
    // next step. Free must therefore leave the preset itself readable until then.
    EXPECT_EQ(preset->TargetComponent(), nullptr);
    step();
    EXPECT_EQ(holder.get(), nullptr);
}

TEST_F(PresetTest, FreeOutsideANamedSceneDestroysNothing) {
    GameObject* templ = GameObject::CreateTemplate("template");
    auto* kept = templ->AddComponent<PresetSample>();
    auto* preset = make("preset")->AddComponent<Preset>();
    // Here the preset and the kept component are on different objects. Free looks at where the
    // kept component lives, and a template belongs to no named scene.
    preset->SetTargetComponent(kept);
    EXPECT_EQ(preset->TargetComponent(), kept);

    // False means that nothing was destroyed, yet the preset lets go of its component all the
    // same.
    EXPECT_FALSE(preset->Free());
    EXPECT_EQ(preset->TargetComponent(), nullptr);
    // With no kept component there is no type to compare, so even a fitting source is refused.
    EXPECT_FALSE(preset->UpdateFrom(source));  // a freed preset
    step();
    EXPECT_FALSE(templ->destroying());
}

TEST_F(PresetTest, AnEmptyPresetAnswersSafely) {
    auto* preset = make("preset")->AddComponent<Preset>();
    EXPECT_EQ(preset->ComponentType(), nullptr);
    EXPECT_FALSE(preset->CanBeAppliedTo(source));
    EXPECT_FALSE(preset->ApplyTo(source));
    EXPECT_FALSE(preset->Free());
    // Without a component the names are empty strings, and the type above is null.
    EXPECT_EQ(preset->GetTargetTypeName(), "");
    EXPECT_EQ(preset->GetTargetFullTypeName(), "");
    // This is the preset's own type, which is known whether or not it keeps a component.
    EXPECT_EQ(preset->type().fullName, "RuntimePresets.Preset");
}

}  // namespace
