#include "platform/content/inspect.h"

#include <cstdlib>

namespace platform {

GameObject* FindObjectByPath(std::string_view path) {
    std::size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (first.empty()) return nullptr;
    for (const auto& scene : Engine::current().scenes().scenes()) {
        if (!scene->isLoaded()) continue;
        for (GameObject* root : scene->GetRootGameObjects()) {
            if (root->name() != first) continue;
            if (rest.empty()) return root;
            Transform* found = root->transform()->Find(rest);
            return found ? found->gameObject() : nullptr;
        }
    }
    return nullptr;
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
    for (Transform* child : t->children()) children.push_back(child->name());
    out["children"] = std::move(children);
    return out;
}

std::string JsonLine(const Ordered& value) {
    Ordered copy = value;
    shortenFloats(copy);
    return copy.dump();
}

}  // namespace platform
