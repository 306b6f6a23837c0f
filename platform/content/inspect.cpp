#include "platform/content/inspect.h"

#include <cstdlib>
#include <map>

namespace platform {

namespace {

/// One step of a path: a name and which of the children of that name it means (0 for the first).
struct PathStep {
    std::string_view name;
    std::size_t index = 0;
};

/// Splits "Name[k]" into its name and index; a step without a well-formed trailing "[k]" is a plain name.
PathStep parseStep(std::string_view part) {
    PathStep step{part, 0};
    if (part.size() < 3 || part.back() != ']') return step;
    std::size_t open = part.rfind('[');
    if (open == std::string_view::npos || open == 0) return step;
    std::string_view digits = part.substr(open + 1, part.size() - open - 2);
    if (digits.empty() || digits.size() > 6) return step;
    std::size_t index = 0;
    for (char ch : digits) {
        if (ch < '0' || ch > '9') return step;
        index = index * 10 + static_cast<std::size_t>(ch - '0');
    }
    return {part.substr(0, open), index};
}

std::string_view nextStep(std::string_view& path) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    return part;
}

}  // namespace

GameObject* FindObjectByPath(std::string_view path) {
    PathStep first = parseStep(nextStep(path));
    if (first.name.empty()) return nullptr;
    GameObject* at = nullptr;
    std::size_t seen = 0;
    for (const auto& scene : Engine::current().scenes().scenes()) {
        if (!scene->isLoaded()) continue;
        for (GameObject* root : scene->GetRootGameObjects())
            if (root->name() == first.name && seen++ == first.index) {
                at = root;
                break;
            }
        if (at) break;
    }
    while (at && !path.empty()) {
        PathStep step = parseStep(nextStep(path));
        GameObject* next = nullptr;
        std::size_t count = 0;
        for (Transform* child : at->transform()->children())
            if (child->name() == step.name && count++ == step.index) {
                next = child->gameObject();
                break;
            }
        at = next;
    }
    return at;
}

namespace {

using Ordered = nlohmann::ordered_json;

Ordered ordered(const Json& value) {
    if (value.is_object()) {
        Ordered out = Ordered::object();
        for (const auto& item : value.items()) out[item.key()] = ordered(item.value());
        return out;
    }
    if (value.is_array()) {
        Ordered out = Ordered::array();
        for (const Json& item : value) out.push_back(ordered(item));
        return out;
    }
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number_unsigned()) return value.get<std::uint64_t>();
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_number_float()) return value.get<double>();
    return nullptr;
}

Ordered fieldsOf(const Object& object) {
    Ordered out = Ordered::object();
    for (const FieldInfo* f : object.type().allFields())
        out[f->name] = ordered(f->get(static_cast<const void*>(&object)));
    return out;
}

Ordered propertiesOf(const Object& object) {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = &object.type(); t; t = t->base) chain.insert(chain.begin(), t);
    Ordered out = Ordered::object();
    for (const TypeInfo* t : chain)
        for (const PropertyInfo& p : t->properties) out[p.name] = ordered(p.get(static_cast<const void*>(&object)));
    return out;
}

void shortenFloats(Ordered& value) {
    if (value.is_number_float()) {
        // Field values are floats: print the float's shortest text, not the double's.
        value = std::strtod(str(static_cast<float>(value.get<double>())).c_str(), nullptr);
    } else if (value.is_structured()) {
        for (Ordered& item : value) shortenFloats(item);
    }
}

Ordered vector(Vector3 v) { return Ordered::array({v.x, v.y, v.z}); }

}  // namespace

Ordered DumpObject(const GameObject& object) {
    Ordered out = Ordered::object();
    out["name"] = object.name();
    out["active"] = object.activeSelf();
    out["activeInHierarchy"] = object.activeInHierarchy();
    out["tag"] = object.tag();
    out["layer"] = object.layer();
    Transform* t = object.transform();
    Ordered transform = Ordered::object();
    transform["type"] = t->type().shortName;
    transform.update(fieldsOf(*t));
    transform["localEulerAngles"] = vector(t->localEulerAngles());
    transform["position"] = vector(t->position());
    out["transform"] = std::move(transform);
    Ordered components = Ordered::array();
    for (const auto& c : object.components()) {
        if (c.get() == t) continue;
        Ordered entry = Ordered::object();
        entry["type"] = c->type().shortName;
        if (auto* b = dynamic_cast<const Behaviour*>(c.get())) entry["enabled"] = b->enabled();
        entry["fields"] = fieldsOf(*c);
        if (Ordered properties = propertiesOf(*c); !properties.empty()) entry["properties"] = std::move(properties);
        components.push_back(std::move(entry));
    }
    out["components"] = std::move(components);
    Ordered children = Ordered::array();
    // Second and later children of one name print as the path step that reaches them: "Item", "Item[1]".
    std::map<std::string, std::size_t> seen;
    for (Transform* child : t->children()) {
        std::size_t index = seen[child->name()]++;
        children.push_back(index == 0 ? child->name() : cat(child->name(), "[", index, "]"));
    }
    out["children"] = std::move(children);
    return out;
}

std::string JsonLine(const Ordered& value) {
    Ordered copy = value;
    shortenFloats(copy);
    return copy.dump();
}

}  // namespace platform
