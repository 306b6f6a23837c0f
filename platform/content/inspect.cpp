#include "platform/content/inspect.h"

#include "platform/animation/animator.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"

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

using Ordered = DumpJson;

Ordered fieldsOf(const Object& object) {
    Ordered out = Ordered::object();
    for (const FieldInfo* f : object.type().allFields()) out[f->name] = Ordered(f->get(&object));
    return out;
}

Ordered propertiesOf(const Object& object) {
    std::vector<const TypeInfo*> chain;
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

Ordered animatorOf(const Animator& animator) {
    Ordered parameters = Ordered::array();
    const std::vector<Animator::Value>& values = animator.parameterValues();
    if (const AnimatorController* c = animator.controller.get(); c && values.size() == c->parameters.size()) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            const AnimatorParameter& p = c->parameters[i];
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
    transform.update(fieldsOf(*t));
    transform["localEulerAngles"] = value(t->localEulerAngles());
    transform["position"] = value(t->position());
    out["transform"] = std::move(transform);
    Ordered components = Ordered::array();
    for (const auto& c : object.components()) {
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
    for (Transform* child : t->children()) children.push_back(child->name());
    out["children"] = std::move(children);
    return out;
}

Ordered DumpApplication() {
    Engine& engine = Engine::current();
    const Scene* active = engine.scenes().GetActiveScene();
    Ordered loaded = Ordered::array();
    for (const auto& scene : engine.scenes().scenes())
        if (scene->isLoaded()) loaded.push_back(scene->name());
    return {{"activeScene", active ? Ordered(active->name()) : Ordered(nullptr)},
            {"loadedScenes", std::move(loaded)},
            {"targetFrameRate", Application::targetFrameRate()},
            {"quitRequested", engine.application().quitRequested}};
}

std::string JsonLine(const Ordered& value) { return value.dump(); }

}  // namespace platform
