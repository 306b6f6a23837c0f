/*
 * Checks that both references are set and hands them to the presets' value transfer, turning a
 * refusal into a warning that names both types.
 */
#include "samples/PresetCopy.h"

#include "platform/engine/reflect.h"
#include "samples/RuntimePresets/ComponentExtensions.h"

using namespace platform;

void PresetCopy::Copy() {
    Component* from = source.get();
    Component* to = target.get();
    if (!from || !to) {
        Debug::LogWarning("PresetCopy needs a source and a target component", this);
        return;
    }
    // The destination comes first. Both pointers are set here, so a null result means that the
    // types differ; a single property that fails to copy does not bring this warning.
    if (!RuntimePresets::ComponentExtensions::TransferValuesFrom(to, from))
        Debug::LogWarning(cat("PresetCopy: a ", from->type().shortName, " cannot be copied onto a ",
                              to->type().shortName, "; nothing copied"),
                          this);
}

REFLECT(PresetCopy) {
    reflect<PresetCopy>("PresetCopy")
        .base<Behaviour>()
        .field("source", &PresetCopy::source)
        .field("target", &PresetCopy::target)
        .op("Copy", &PresetCopy::Copy);
}
