#pragma once
// The reflection registry: one description per component type, data asset and stored record, serving the
// content loader, Instantiate, messages by name, delayed calls, routines by name and the component presets.
//
// Every type registers beside its class, in one REFLECT block at the end of its source file, in the namespace
// that declares the type. Each field says its access where it is registered: public (the default), private and
// stored, or private run-time state. A class whose block names private members (fields, operations, routines)
// lets the block in with REFLECT_PRIVATE(Type) in its class:
//
//     class DissolveObject : public Behaviour {
//         ...
//     private:
//         REFLECT_PRIVATE(DissolveObject);
//         float noiseStrength = 0.25f;
//         Ref<Material> material;
//     };
//
//     REFLECT(DissolveObject) {
//         reflect<DissolveObject>("DissolveObject")
//             .base<Behaviour>()
//             .field("noiseStrength", &DissolveObject::noiseStrength, Access::PrivateStored)
//             .field("material", &DissolveObject::material, Access::Private);
//     }
//
// Field values travel as JSON, the form of content files and of the player's dumps; Instantiate and the presets
// copy them directly.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/engine/object.h"

namespace platform {

using Json = nlohmann::json;
class Routine;

/// Kind of the single argument an operation callable by name takes. Record: a value of a plain struct (such as an
/// event's arguments), passed on from an event list; content cannot give one as a fixed argument.
enum class ArgKind { None, Bool, Int, Float, String, Object, Record };
const char* argKindName(ArgKind kind);

/// An argument of a call by name: none, or one bool, int, float, string, object or record.
struct Arg {
    ArgKind kind = ArgKind::None;
    bool b = false;
    int i = 0;
    float f = 0;
    std::string s;
    Handle object;
    std::shared_ptr<const void> record;
    const std::type_info* recordType = nullptr;

    Arg() = default;
    static Arg of(bool v) {
        Arg a;
        a.kind = ArgKind::Bool;
        a.b = v;
        return a;
    }
    static Arg of(int v) {
        Arg a;
        a.kind = ArgKind::Int;
        a.i = v;
        return a;
    }
    static Arg of(float v) {
        Arg a;
        a.kind = ArgKind::Float;
        a.f = v;
        return a;
    }
    static Arg of(std::string v) {
        Arg a;
        a.kind = ArgKind::String;
        a.s = std::move(v);
        return a;
    }
    static Arg of(const char* v) { return of(std::string(v)); }
    static Arg of(const Object* v) {
        Arg a;
        a.kind = ArgKind::Object;
        a.object = v ? v->handle() : Handle{};
        return a;
    }
    template <class R>
    static Arg ofRecord(const R& v) {
        Arg a;
        a.kind = ArgKind::Record;
        a.record = std::make_shared<const R>(v);
        a.recordType = &typeid(R);
        return a;
    }
};

/// Resolves what content files name (objects by path, components by id, assets by file) while fields are read.
/// The content loader implements it; `fail` throws the loader's error with the current place.
class ReadContext {
public:
    virtual ~ReadContext() = default;
    /// The object that `value` names, checked to be of type `expected`; null for JSON null.
    virtual Object* resolve(const Json& value, const TypeInfo& expected) = 0;
    /// Stops the load: `what` is wrong at the value being read.
    [[noreturn]] virtual void fail(const std::string& what) = 0;
    /// Enters and leaves a key or index of the value being read, for error places.
    virtual void push(const std::string& key) { (void)key; }
    virtual void pop() {}
};

/// Maps objects of a copied hierarchy to their copies while Instantiate copies stored fields.
class CopyContext {
public:
    std::unordered_map<std::uint32_t, Object*> copies;  // by handle index of the original
    /// The copy of `original` when it lies inside the copied hierarchy, otherwise `original` itself.
    Object* map(Object* original) const {
        if (!original) return nullptr;
        auto it = copies.find(original->handle().index);
        return it == copies.end() ? original : it->second;
    }
};

/// Per value type: how a field of that type reads from content, writes to JSON and copies into a new copy.
template <class T, class Enable = void>
struct FieldTraits;  // specialised below and beside the types that are fields

/// A field's access, given where the field is registered. Public fields and private stored fields are content:
/// read from content files and copied by Instantiate. Private run-time state starts afresh in every copy and is
/// never stored. Only public fields are settings that the component presets copy.
enum class Access {
    Public,
    PrivateStored,
    Private,  // run-time state
};

/// A field of a type.
struct FieldInfo {
    std::string name;
    const TypeInfo* declaringType = nullptr;
    Access access = Access::Public;
    bool stored = true;                             // content: access is Public or PrivateStored
    std::map<std::string, std::string> attributes;  // authoring metadata: "header", "tooltip", "hidden"
    std::string (*typeName)() = nullptr;            // the value type as content authors read it
    std::function<Json(const void*)> get;
    std::function<void(void*, const Json&, ReadContext&)> read;
    std::function<void(void*, const void*, const CopyContext&)> copy;
};

/// A property: a value read (and maybe written) through accessors.
struct PropertyInfo {
    std::string name;
    const TypeInfo* declaringType = nullptr;
    bool writable = false;
    bool obsolete = false;
    bool browsable = true;                // false: hidden from editors ("never browsable")
    std::string (*typeName)() = nullptr;  // the value type as content authors read it
    std::function<Json(const void*)> get;
    std::function<void(void*, const Json&)> set;
    /// Reads the value from `src` and writes it to `dst` directly (references kept); set only when writable.
    std::function<void(void* dst, const void* src)> copy;
};

/// An operation callable by name, with at most one argument.
struct OperationInfo {
    std::string name;
    const TypeInfo* declaringType = nullptr;
    ArgKind arg = ArgKind::None;
    const TypeInfo* objectType = nullptr;  // for ArgKind::Object
    std::function<void(Object*, const Arg&)> call;
    const std::type_info* recordType = nullptr;  // for ArgKind::Record
};

/// A routine startable by name.
struct RoutineInfo {
    std::string name;
    std::function<Routine(Object*)> start;
};

/// Bits of the per-frame moments a behaviour type defines; a type without one is never visited for it.
enum Moment : unsigned { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4 };

/// The description of one type.
class TypeInfo {
public:
    std::string shortName;
    std::string fullName;
    const TypeInfo* base = nullptr;
    bool isObject = false;     // derives from Object (component, asset or game object)
    bool isComponent = false;  // derives from Component
    unsigned moments = 0;
    std::map<std::string, std::string> attributes;  // authoring metadata: "menuName", "fileName", "order"
    std::vector<FieldInfo> fields;                  // declared by this type, in declaration order
    std::vector<PropertyInfo> properties;
    std::vector<OperationInfo> operations;
    std::vector<RoutineInfo> routines;
    /// Makes an instance at its construction values; null for abstract types.
    std::function<std::unique_ptr<Object>()> create;
    /// Makes a record (a non-object value type) at its construction values.
    std::function<std::shared_ptr<void>()> createRecord;

    /// This type or one of its bases is `other`.
    bool isA(const TypeInfo& other) const;
    /// Fields of the bases first, then this type's, each in declaration order.
    std::vector<const FieldInfo*> allFields() const;
    const FieldInfo* findField(std::string_view name) const;
    const PropertyInfo* findProperty(std::string_view name) const;
    /// Searches this type, then its bases.
    const OperationInfo* findOperation(std::string_view name) const;
    const RoutineInfo* findRoutine(std::string_view name) const;
};

/// Every registered type, by short and by full name.
class TypeRegistry {
public:
    static TypeRegistry& instance();
    void add(TypeInfo& type);
    /// By short or full name; null when unknown.
    const TypeInfo* find(std::string_view name) const;
    const std::vector<TypeInfo*>& all() const { return types_; }

private:
    std::vector<TypeInfo*> types_;
    std::map<std::string, TypeInfo*, std::less<>> byName_;
};

/// The description of T, made on first use (types need not be registered to be created in code).
template <class T>
TypeInfo& typeOf();

// Names to suggest when content names something unknown (see didYouMean).
/// The stored fields of a type and of its bases.
std::vector<std::string> storedFieldNames(const TypeInfo& type);
/// The operations of a type and of its bases.
std::vector<std::string> operationNames(const TypeInfo& type);
/// The short names of every registered type, or of the component types only.
std::vector<std::string> typeNames(bool componentsOnly);

/// Calls the operation `name` on `target` with `arg`. Logs an error naming the type and operation when the
/// argument is of the wrong kind; returns false when the target has no such operation.
bool callByName(Object* target, std::string_view name, const Arg& arg = {});

/// Runs the registration of T at start-up; used by REFLECT.
template <class T>
struct Registrar {
    explicit Registrar(void (*fn)(T*)) { fn(nullptr); }
};

#define REFLECT_CAT2(a, b) a##b
#define REFLECT_CAT(a, b) REFLECT_CAT2(a, b)
/// Opens the registration of a type, in the namespace that declares it (an anonymous one included); the body runs
/// once at start-up. The body is the function reflectType(Type*) of that namespace, which REFLECT_PRIVATE (in
/// object.h) makes a friend of the type.
#define REFLECT(Type)                                                                                \
    void reflectType(Type*);                                                                         \
    static const ::platform::Registrar<Type> REFLECT_CAT(reflectRegistrar_, __LINE__){&reflectType}; \
    void reflectType(Type*)

}  // namespace platform
