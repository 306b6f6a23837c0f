/*
 * Registers the sample types with the reflection layer, which is how the copying code finds their
 * members by name. Each entry names its base, so a walk can go on to inherited members. Access,
 * markers and missing setters are what tell the members apart.
 */
#include "preset_types.h"

#include "platform/engine/reflect.h"

using namespace platform;

REFLECT(SampleAsset) { reflect<SampleAsset>("SampleAsset").base<Object>(); }

REFLECT(PresetSample) {
    // A marker applies to the property registered just before it: obsolete() to "legacy",
    // hiddenFromEditors() to "hidden". "answer" has no setter and so cannot be written, and
    // "counter" is registered as private although the C++ member is public.
    reflect<PresetSample>("PresetSample", "Samples.Tests.PresetSample")
        .base<Behaviour>()
        .field("speed", &PresetSample::speed)
        .field("label", &PresetSample::label)
        .field("target", &PresetSample::target)
        .field("counter", &PresetSample::counter, Access::Private)
        .property("volume", &PresetSample::volume, &PresetSample::setVolume)
        .property("answer", &PresetSample::answer)
        .property("legacy", &PresetSample::legacy, &PresetSample::setLegacy)
        .obsolete()
        .property("hidden", &PresetSample::hidden, &PresetSample::setHidden)
        .hiddenFromEditors()
        .property("fragile", &PresetSample::fragile, &PresetSample::setFragile)
        .property("material", &PresetSample::material, &PresetSample::setMaterial)
        .property("sharedMaterial", &PresetSample::sharedMaterial, &PresetSample::setSharedMaterial);
}

REFLECT(DerivedSample) {
    // The setter of "legacy" is inherited, so the entry here and the one in the base write the
    // same value.
    reflect<DerivedSample>("DerivedSample", "Samples.Tests.DerivedSample")
        .base<PresetSample>()
        .field("extra", &DerivedSample::extra)
        .property("boost", &DerivedSample::boost, &DerivedSample::setBoost)
        .property("legacy", &DerivedSample::legacyOverride, &DerivedSample::setLegacy);
}

REFLECT(MeshHolder) {
    // The plain field "vertices" shows whether a copy goes on after "mesh" has failed.
    reflect<MeshHolder>("MeshHolder")
        .base<Behaviour>()
        .field("vertices", &MeshHolder::vertices)
        .property("mesh", &MeshHolder::mesh, &MeshHolder::setMesh);
}
