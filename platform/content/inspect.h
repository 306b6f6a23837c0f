#pragma once
// Finding objects of the loaded scenes by path, and their state as JSON (the player's dump).
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/engine.h"

namespace platform {

/// The object at `path` ("Root/Child/Grandchild") in the loaded scenes, in scene order, active or not; the
/// first root of that name wins. A step "Name[k]" names the k-th (from 0) child, or root, of that name; "Name"
/// is "Name[0]". Null when there is none.
GameObject* FindObjectByPath(std::string_view path);

/// JSON of dumps: keys keep their insertion order and numbers are floats, so that each prints as the shortest
/// text that reads back to the same float ("0.1", not "0.10000000149011612").
using DumpJson =
    nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

/// The state of an object: name, own and hierarchy active state, tag, layer, transform (every field, Euler
/// angles and world position), each other component's type, enabled switch, every field (stored or not) and
/// every property, and the names of its children (the second and later of one name as "Name[1]", "Name[2]",
/// the step that reaches them); keys in that order, fields in declaration order. A renderer adds "material"
/// (the values it draws with), an animator "animator" (parameters, state, time, speed), a camera "camera" (its
/// projection), each after the component's other keys.
DumpJson DumpObject(const GameObject& object);

/// The application's state: active scene, loaded scenes (in load order), target frame rate, quit requested.
DumpJson DumpApplication();

/// One line of JSON.
std::string JsonLine(const DumpJson& value);

}  // namespace platform
