#pragma once
// Finding objects of the loaded scenes by path, and their state as JSON (the player's dump).
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/engine/engine.h"

namespace platform {

/// The object at `path` ("Root/Child/Grandchild") in the loaded scenes, in scene order, active or not; the
/// first root of that name wins. A step "Name[k]" names the k-th (from 0) child, or root, of that name; "Name"
/// is "Name[0]". Null when there is none.
GameObject* FindObjectByPath(std::string_view path);

/// The state of an object: name, own and hierarchy active state, tag, layer, transform (every field, Euler
/// angles and world position), each other component's type, enabled switch, every field (stored or not) and
/// every property, and the names of its children (the second and later of one name as "Name[1]", "Name[2]",
/// the step that reaches them); keys in that order, fields in declaration order.
nlohmann::ordered_json DumpObject(const GameObject& object);

/// One line of JSON in which every number that is a float prints as the shortest text that reads back to the
/// same float ("0.1", not "0.10000000149011612").
std::string JsonLine(const nlohmann::ordered_json& value);

}  // namespace platform
