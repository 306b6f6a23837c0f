/*
 * Copies a component in two passes over its registered type: properties first, through their
 * registered copy functions, then public fields. The select functions decide which members take
 * part and in what order, HasAnnotation drops marked properties, and exceptions swaps some for a
 * shared counterpart. Where a property and a field touch the same state, the field has the last
 * word.
 */
#include "samples/RuntimePresets/ComponentExtensions.h"

#include <stdexcept>
#include <utility>
#include <vector>

using namespace platform;

namespace RuntimePresets {

namespace {

// The registry's markers, as the types HasAnnotation is asked about.
struct ObsoleteMarker {};
struct EditorBrowsableMarker {};

// The pointer becomes an Object pointer before it loses its type, so the registry's functions
// receive the address of the Object part whatever other bases the class has.
void* self(Object* o) { return static_cast<void*>(o); }
const void* self(const Object* o) { return static_cast<const void*>(o); }

/// Bases first; a property registered again lower in the chain takes the place of the base's.
std::vector<const PropertyInfo*> selectProperties(const TypeInfo& type, bool inherited) {
    std::vector<const TypeInfo*> chain;
    // The walk goes from derived to base; inserting at the front reverses it. Without `inherited`
    // it stops after the type itself.
    for (const TypeInfo* t = &type; t; t = inherited ? t->base : nullptr) chain.insert(chain.begin(), t);
    std::vector<const PropertyInfo*> out;
    for (const TypeInfo* t : chain) {
        for (const PropertyInfo& p : t->properties) {
            bool overrides = false;
            // `seen` refers to the slot in the list, so an override takes over the base's
            // position: base properties A, B and derived B, C give A, derived B, C.
            for (const PropertyInfo*& seen : out)
                if (seen->name == p.name) seen = &p, overrides = true;
            if (!overrides) out.push_back(&p);
        }
    }
    return out;
}

/// The public fields: private stored fields are content, not settings.
std::vector<const FieldInfo*> selectFields(const TypeInfo& type, bool inherited) {
    std::vector<const FieldInfo*> out;
    if (inherited) {
        for (const FieldInfo* f : type.allFields())
            if (f->access == Access::Public) out.push_back(f);
    } else {
        for (const FieldInfo& f : type.fields)
            if (f.access == Access::Public) out.push_back(&f);
    }
    return out;
}

// A property without a copy function throws, which transfer logs before it goes on to the next
// one.
void copyProperty(const PropertyInfo& p, Component* to, const Component* from) {
    if (!p.copy) throw std::runtime_error(cat("Property ", p.name, " of ", to->type().fullName, " cannot be written"));
    p.copy(self(to), self(from));
}

}  // namespace

// The table is static, so the returned pointer stays valid after the call.
const std::string* ComponentExtensions::exceptions(std::string_view name) {
    // Reading "material" from the source would make it its own instance: the shared one is copied instead.
    static const std::vector<std::pair<std::string, std::string>> map = {
        {"material", "sharedMaterial"}, {"materials", "sharedMaterials"}, {"mesh", "sharedMesh"}};
    for (const auto& [key, value] : map)
        if (key == name) return &value;
    return nullptr;
}

// Searches by name from the declaring type up to the root, so an override that is itself unmarked
// still counts as marked when a base's property of that name is. The marker type only selects
// which flag is tested.
template <class Marker>
bool ComponentExtensions::HasAnnotation(const PropertyInfo& pinfo) {
    for (const TypeInfo* t = pinfo.declaringType; t; t = t->base) {
        for (const PropertyInfo& p : t->properties) {
            if (p.name != pinfo.name) continue;
            if constexpr (std::is_same_v<Marker, ObsoleteMarker>) {
                if (p.obsolete) return true;
            } else {
                static_assert(std::is_same_v<Marker, EditorBrowsableMarker>);
                if (!p.browsable) return true;
            }
        }
    }
    return false;
}

// Types are compared by the address of their descriptors. Once they match, one descriptor serves
// both for reading `other` and for writing `comp`.
bool ComponentExtensions::transfer(Component* comp, const Component* other, bool considerBaseClasses) {
    if (!comp || !other || &comp->type() != &other->type()) return false;
    const TypeInfo& type = comp->type();
    for (const PropertyInfo* p : selectProperties(type, considerBaseClasses)) {
        if (!p->writable) continue;
        // The guard sits inside the loop, so an exception costs one property and not the rest of
        // the copy.
        try {
            if (HasAnnotation<ObsoleteMarker>(*p) || HasAnnotation<EditorBrowsableMarker>(*p)) continue;
            const PropertyInfo* source = p;
            if (const std::string* substitute = exceptions(p->name)) {
                // The substitute is both read and written: for "material", the source's
                // sharedMaterial goes to the target's sharedMaterial, and "material" itself is not
                // touched. A type without the substitute skips the property through the throw.
                source = type.findProperty(*substitute);
                if (!source) throw std::runtime_error(cat(type.fullName, " has no property ", *substitute));
            }
            copyProperty(*source, comp, other);
        } catch (const std::exception& e) {
            Debug::Log(e.what());
        }
    }
    // Fields are not guarded: a failure here ends the copy.
    const CopyContext keepReferences;
    for (const FieldInfo* f : selectFields(type, considerBaseClasses)) f->copy(self(comp), self(other), keepReferences);
    return true;
}

}  // namespace RuntimePresets
