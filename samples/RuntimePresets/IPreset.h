#pragma once
// A kept copy of a component's settings that can be applied to components of the same type.
#include <span>
#include <string>

#include "platform/engine/core.h"

namespace RuntimePresets {

class IPreset {
public:
    virtual ~IPreset() = default;
    /// The run-time type of the kept component; null while none is kept.
    virtual const platform::TypeInfo* ComponentType() const = 0;
    /// The kept component (null while none is kept), and its replacement, with no test.
    virtual platform::Component* TargetComponent() const = 0;
    virtual void SetTargetComponent(platform::Component* component) = 0;
    /// Writes the kept settings onto `target`; false when it is not a component of the kept type.
    virtual bool ApplyTo(platform::Object* target) = 0;
    /// Applies to each in order and stops at the first failure (false); true when all succeeded.
    virtual bool ApplyTo(std::span<platform::Object* const> targets) = 0;
    /// Writes `component`'s settings into the kept copy; false when none is kept or the types differ.
    virtual bool UpdateFrom(platform::Component* component) = 0;
    /// Destroys the kept component's object when it belongs to a named scene and forgets the component.
    virtual bool Free() = 0;
    virtual bool CanBeAppliedTo(platform::Object* target) const = 0;
    /// Names of the kept component's type; empty while none is kept.
    virtual std::string GetTargetFullTypeName() const = 0;
    virtual std::string GetTargetTypeName() const = 0;
};

}  // namespace RuntimePresets
