#pragma once
// Copies the public settings of one component onto another of exactly the same type while the application runs,
// by name over the reflection registry's description of the type.
//
// What the registry describes and the copy uses: a type's properties (name, declaring type, writable, the markers
// obsolete and never-browsable) and its fields with their access. Members are taken base type first, each type's
// in registration order; a property registered again lower in the chain overrides the base's and inherits its
// markers. Only public fields are copied: private fields, stored or not, stay as they are.
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/engine/core.h"

namespace RuntimePresets {

/// Extension operations of components.
class ComponentExtensions {
public:
    /// Copies the writable, unmarked properties and then the public fields of `other` onto `comp`, when their run-time
    /// types are identical (a subtype does not count); only the members the run-time type itself declares when
    /// `considerBaseClasses` is false. A property that fails to copy logs the failure's message (information) and
    /// the copy goes on. Returns `comp`, or null when the types differ or either is missing.
    template <class T>
    static T* TransferValuesFrom(platform::Component* comp, T* other, bool considerBaseClasses = true) {
        static_assert(std::is_base_of_v<platform::Component, T>);
        if (!transfer(comp, other, considerBaseClasses)) return nullptr;
        return dynamic_cast<T*>(comp);
    }

private:
    static bool transfer(platform::Component* comp, const platform::Component* other, bool considerBaseClasses);
    /// The property copied in place of the one named `name` ("material" through "sharedMaterial"), or null.
    static const std::string* exceptions(std::string_view name);
    /// True when the property, or a property it overrides, carries the marker `Marker`.
    template <class Marker>
    static bool HasAnnotation(const platform::PropertyInfo& pinfo);
};

}  // namespace RuntimePresets
