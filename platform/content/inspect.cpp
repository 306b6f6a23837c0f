/*
 * Resolves slash-separated paths to live objects in the loaded scenes, and turns objects and
 * application state into ordered JSON. A lookup peels one step at a time off the path, picks a
 * root, then descends through transform children. The dumps read fields and properties through the
 * reflection tables and add sections for renderers, animators and cameras. Both halves share the
 * "Name[k]" notation, so a child name printed by a dump can be used as the next step of a lookup.
 */
#include "platform/content/inspect.h"

#include <cstdlib>
#include <map>
#include "platform/animation/animator.h"
#include "platform/engine/reflect.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"

namespace platform {

namespace {

/// One step of a path: a name and which of the children of that name it means (0 for the first).
struct PathStep {
    std::string_view name;
    std::size_t index = 0;
};

/// Splits "Name[k]" into its name and index; a step without a well-formed trailing "[k]" is a plain name.
PathStep parseStep(std::string_view part) {
    // The fallback for malformed steps: the whole text is the name, so "Item[]", "Item[x]" and
    // "[3]" match objects with exactly those names.
    PathStep step{part, 0};
    if (part.size() < 3 || part.back() != ']') return step;
    // The last bracket counts, so "Item[1][0]" reaches the first object literally named "Item[1]".
    std::size_t open = part.rfind('[');
    if (open == std::string_view::npos || open == 0) return step;
    // For "Item[12]", open is 4 and the size is 8, so two characters from position 5 are taken:
    // "12".
    std::string_view digits = part.substr(open + 1, part.size() - open - 2);
    // Six digits cap the index at 999999, which keeps the sum below from overflowing.
    if (digits.empty() || digits.size() > 6) return step;
    std::size_t index = 0;
    for (char ch : digits) {
        if (ch < '0' || ch > '9') return step;
        index = index * 10 + static_cast<std::size_t>(ch - '0');
    }
    return {part.substr(0, open), index};
}

// Cuts the first step off `path` and returns it as a view into the caller's text. Without a slash
// the whole rest is the step and `path` becomes empty, which ends the caller's loop; "Root/"
// therefore resolves like "Root".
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
    // Counts across scenes: with one "Door" root in each of two loaded scenes, "Door[1]" is the
    // one in the second. The `&&` below advances the count on name matches only.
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
    // The choice at each level is final: if the chosen parent lacks the next child, `at` becomes
    // null and the search ends without trying another parent of the same name.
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

using Ordered = DumpJson;

// Converting to Ordered stores floating-point numbers as float, which gives the short number text.
Ordered fieldsOf(const Object& object) {
    Ordered out = Ordered::object();
    for (const FieldInfo* f : object.type().allFields()) out[f->name] = Ordered(f->get(&object));
    return out;
}

Ordered propertiesOf(const Object& object) {
    std::vector<const TypeInfo*> chain;
    // Inserting at the front puts the base type first. A property redeclared in a derived type
    // keeps the base's position in the output but takes the derived value, since assigning to an
    // existing key replaces only its value.
    for (const TypeInfo* t = &object.type(); t; t = t->base) chain.insert(chain.begin(), t);
    Ordered out = Ordered::object();
    for (const TypeInfo* t : chain)
        for (const PropertyInfo& p : t->properties) out[p.name] = Ordered(p.get(&object));
    return out;
}

/// A value as its field would write it.
template <class T>
Ordered value(const T& v) {
    return Ordered(FieldTraits<T>::write(v));
}

/// The values a renderer draws with: every value that was set, by name, and the enabled keywords.
Ordered materialOf(const Renderer& renderer) {
    const Material* m = renderer.drawnMaterial();
    // Becomes JSON null, so a renderer without a material still shows the "material" key.
    if (!m) return nullptr;
    Ordered out = Ordered::object();
    out["name"] = m->name();
    out["instance"] = renderer.hasOwnMaterial();
    out["shader"] = m->shader;
    out["color"] = value(m->color());
    Ordered floats = Ordered::object(), vectors = Ordered::object(), colors = Ordered::object(),
            textures = Ordered::object();
    for (const MaterialFloat& f : m->floats) floats[f.name] = f.value;
    for (const MaterialVector& v : m->vectors) vectors[v.name] = value(v.value);
    for (const MaterialColor& c : m->colors) colors[c.name] = value(c.value);
    for (const MaterialTexture& t : m->textures)
        textures[t.name] =
            Ordered{{"texture", value(t.texture)}, {"offset", value(t.offset)}, {"scale", value(t.scale)}};
    out["floats"] = std::move(floats);
    out["vectors"] = std::move(vectors);
    out["colors"] = std::move(colors);
    out["textures"] = std::move(textures);
    out["keywords"] = m->keywords;
    return out;
}

// By AnimatorParameterType.
const char* const kParameterKinds[] = {"Float", "Int", "Bool", "Trigger"};

// Pairs the controller's parameter declarations with the animator's current values by index.
// Without a controller, or when the two lists differ in length, "parameters" stays an empty array.
Ordered animatorOf(const Animator& animator) {
    Ordered parameters = Ordered::array();
    const std::vector<Animator::Value>& values = animator.parameterValues();
    if (const AnimatorController* c = animator.controller.get(); c && values.size() == c->parameters.size()) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            const AnimatorParameter& p = c->parameters[i];
            // The type indexes kParameterKinds directly, so a new or reordered enum value needs
            // the same change in that table.
            Ordered entry = {{"name", p.name}, {"kind", kParameterKinds[static_cast<int>(p.type)]}};
            if (p.type == AnimatorParameterType::Float)
                entry["value"] = values[i].f;
            else if (p.type == AnimatorParameterType::Int)
                entry["value"] = values[i].i;
            else
                entry["value"] = values[i].b;
            parameters.push_back(std::move(entry));
        }
    }
    return {{"parameters", std::move(parameters)},
            {"state", animator.currentStateName()},
            {"normalizedTime", animator.normalizedTime()},
            {"speed", animator.speed()}};
}

Ordered cameraOf(const Camera& camera) {
    Matrix4x4 p = camera.projectionMatrix();
    Ordered rows = Ordered::array();
    // Written row by row, so "projectionMatrix" holds four rows of the matrix.
    for (int r = 0; r < 4; ++r) rows.push_back(value(p.GetRow(r)));
    return {{"projectionMatrix", std::move(rows)}, {"explicitProjection", camera.hasExplicitProjection()}};
}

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
    // Merges the reflected fields after "type"; the Euler angles and world position that follow
    // are computed through accessors.
    transform.update(fieldsOf(*t));
    transform["localEulerAngles"] = value(t->localEulerAngles());
    transform["position"] = value(t->position());
    out["transform"] = std::move(transform);
    Ordered components = Ordered::array();
    for (const auto& c : object.components()) {
        // The transform is also in the component list and has already been written above.
        if (c.get() == t) continue;
        Ordered entry = Ordered::object();
        entry["type"] = c->type().shortName;
        if (auto* b = dynamic_cast<const Behaviour*>(c.get())) entry["enabled"] = b->enabled();
        entry["fields"] = fieldsOf(*c);
        if (Ordered properties = propertiesOf(*c); !properties.empty()) entry["properties"] = std::move(properties);
        if (auto* r = dynamic_cast<const Renderer*>(c.get())) entry["material"] = materialOf(*r);
        if (auto* a = dynamic_cast<const Animator*>(c.get())) entry["animator"] = animatorOf(*a);
        if (auto* camera = dynamic_cast<const Camera*>(c.get())) entry["camera"] = cameraOf(*camera);
        components.push_back(std::move(entry));
    }
    out["components"] = std::move(components);
    Ordered children = Ordered::array();
    // Second and later children of one name print as the path step that reaches them: "Item", "Item[1]".
    std::map<std::string, std::size_t> seen;
    for (Transform* child : t->children()) {
        // The count before the increment is the index: children Item, Door, Item give "Item",
        // "Door", "Item[1]".
        std::size_t index = seen[child->name()]++;
        children.push_back(index == 0 ? child->name() : cat(child->name(), "[", index, "]"));
    }
    out["children"] = std::move(children);
    return out;
}

Ordered DumpApplication() {
    Engine& engine = Engine::current();
    const Scene* active = engine.scenes().GetActiveScene();
    Ordered loaded = Ordered::array();
    for (const auto& scene : engine.scenes().scenes())
        if (scene->isLoaded()) loaded.push_back(scene->name());
    // Both branches are wrapped in Ordered to give the conditional one type; with no active scene
    // the value is null.
    return {{"activeScene", active ? Ordered(active->name()) : Ordered(nullptr)},
            {"loadedScenes", std::move(loaded)},
            {"targetFrameRate", Application::targetFrameRate()},
            {"quitRequested", engine.application().quitRequested}};
}

// Without an indent argument dump() stays on one line and escapes line breaks inside strings; it
// adds no newline at the end. Non-finite floats print as null, and a string that is not valid
// UTF-8 makes it throw.
std::string JsonLine(const Ordered& value) { return value.dump(); }

}  // namespace platform
