#pragma once
// The reference of the types content can name, from the reflection registry, as Markdown: what
// `player --list-types` prints and docs/components.md holds.
#include <string>

#include "platform/engine/reflection.h"

namespace platform {

/// Every registered type, by short name: its names, kind and base, its own fields (type, construction value,
/// stored or not), properties (type, writable), operations (argument kind) and routines. Needs an engine:
/// the construction values come from an instance made for the purpose.
std::string TypeReference();

/// One type's section of TypeReference().
std::string TypeReference(const TypeInfo& type);

}  // namespace platform
