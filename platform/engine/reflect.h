/*
 * Turns C++ types and member pointers into TypeInfo data whose type-erased functions read, write,
 * copy and call members. reflect<T>() names the type and enters it in the registry; the chained
 * calls then append fields, properties, operations and routines to the single TypeInfo that
 * typeOf<T>() keeps for T. Field functions forward to the FieldTraits of the member's type, which
 * recurse through lists and records, while the read and copy contexts deal with references.
 * Markers and attributes go to the entry added last, so the order of the chain matters.
 */
#pragma once
// Registration of types (see reflection.h) and the field traits of the value types fields may have.
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event_list.h"
#include "platform/engine/reflection.h"
#include "platform/engine/routine.h"
#include "platform/math/math.h"

namespace platform {

namespace detail {
void stampType(Object* object, const TypeInfo* type);
std::string demangle(const char* name);

// A moment counts as defined when the parameterless function found in T is declared below Behaviour. A type
// may hide the name with an overload of another signature (an animator's Update(float)): that defines nothing.
template <class C>
constexpr bool declaredBelowBehaviour(void (C::*)()) {
    // A pointer to an inherited member has the type of the class that declares it, so &T::Update
    // gives C = Behaviour when nothing overrides it. An override in a class between Behaviour and
    // T counts as well, since C is then that class.
    return !std::is_same_v<C, Behaviour>;
}
template <class F>
constexpr bool declaredBelowBehaviour(F) {
    return false;
}

template <class T>
constexpr unsigned momentsOf() {
    unsigned m = 0;
    if constexpr (std::is_base_of_v<Behaviour, T>) {
        if (declaredBelowBehaviour(&T::FixedUpdate)) m |= kFixedUpdate;
        if (declaredBelowBehaviour(&T::Update)) m |= kUpdate;
        if (declaredBelowBehaviour(&T::LateUpdate)) m |= kLateUpdate;
    }
    return m;
}

// Records what can be told from T alone. The names taken from typeid serve until a Reflect for T
// replaces them.
template <class T>
TypeInfo& makeType() {
    auto* info = new TypeInfo();  // lives for the program, like the registry
    info->fullName = demangle(typeid(T).name());
    // For "platform::Transform" the last colon is at 9, so the short name starts at 10:
    // "Transform". A name without a colon is taken whole.
    info->shortName =
        info->fullName.substr(info->fullName.rfind(':') == std::string::npos ? 0 : info->fullName.rfind(':') + 1);
    info->isObject = std::is_base_of_v<Object, T>;
    info->isComponent = std::is_base_of_v<Component, T>;
    info->moments = momentsOf<T>();
    if constexpr (std::is_base_of_v<Object, T>) {
        // An abstract type, or one without a default constructor, still gets its TypeInfo, but
        // create is left unset.
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            info->create = [info]() -> std::unique_ptr<Object> {
                auto made = makeObject<T>(*info);
                stampType(made.get(), info);
                return made;
            };
        }
    } else if constexpr (std::is_default_constructible_v<T>) {
        // The shared_ptr<void> keeps the deleter made for T, so the record is destroyed as a T by
        // holders that do not know its type.
        info->createRecord = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
    }
    return *info;
}

/// `self` as T: objects are passed as Object*, records as T*.
template <class T>
T* as(void* self) {
    // A void pointer must be cast back to the type it was made from. With several bases the Object
    // part of a T may lie at another address than the T, so the cast goes through Object* first
    // and lets static_cast adjust it.
    if constexpr (std::is_base_of_v<Object, T>)
        return static_cast<T*>(static_cast<Object*>(self));
    else
        return static_cast<T*>(self);
}
template <class T>
const T* as(const void* self) {
    return as<T>(const_cast<void*>(self));
}
}  // namespace detail

// The static makes one TypeInfo on first use, and its address never changes. Other types can
// therefore point to T's before T is registered, because registration fills in this same object.
template <class T>
TypeInfo& typeOf() {
    static TypeInfo& info = detail::makeType<T>();
    return info;
}

// ---- field traits ----

namespace detail {
void expectNumber(const Json& j, ReadContext& ctx);
void expectArray(const Json& j, std::size_t size, ReadContext& ctx);
}  // namespace detail

template <>
struct FieldTraits<bool> {
    static Json write(bool v) { return v; }
    static void read(bool& v, const Json& j, ReadContext& ctx) {
        // Checked before the conversion, so that a wrong kind of value is reported through ctx.
        if (!j.is_boolean()) ctx.fail("expected true or false");
        v = j.get<bool>();
    }
    static void copy(bool& d, const bool& s, const CopyContext&) { d = s; }
};

template <>
struct FieldTraits<int> {
    static Json write(int v) { return v; }
    static void read(int& v, const Json& j, ReadContext& ctx) {
        // The test is on how the number is stored, so 2.0 is refused as well as "2".
        if (!j.is_number_integer()) ctx.fail("expected an integer");
        v = j.get<int>();
    }
    static void copy(int& d, const int& s, const CopyContext&) { d = s; }
};

template <>
struct FieldTraits<float> {
    static Json write(float v) { return v; }
    static void read(float& v, const Json& j, ReadContext& ctx) {
        detail::expectNumber(j, ctx);
        v = j.get<float>();
    }
    static void copy(float& d, const float& s, const CopyContext&) { d = s; }
};

template <>
struct FieldTraits<double> {
    static Json write(double v) { return v; }
    static void read(double& v, const Json& j, ReadContext& ctx) {
        detail::expectNumber(j, ctx);
        v = j.get<double>();
    }
    static void copy(double& d, const double& s, const CopyContext&) { d = s; }
};

template <>
struct FieldTraits<std::string> {
    static Json write(const std::string& v) { return v; }
    static void read(std::string& v, const Json& j, ReadContext& ctx) {
        if (!j.is_string()) ctx.fail("expected a string");
        v = j.get<std::string>();
    }
    static void copy(std::string& d, const std::string& s, const CopyContext&) { d = s; }
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    // Stored as a number, so renumbering the enumerators changes what existing data means.
    static Json write(E v) { return static_cast<int>(v); }
    static void read(E& v, const Json& j, ReadContext& ctx) {
        if (!j.is_number_integer()) ctx.fail("expected an integer");
        v = static_cast<E>(j.get<int>());
    }
    static void copy(E& d, const E& s, const CopyContext&) { d = s; }
};

/// Float tuples (vectors, quaternions, colours) are JSON arrays of their components.
template <class V, int N>
struct FloatTupleTraits {
    static float* data(V& v) { return &v.x; }
    static Json write(const V& v) {
        Json out = Json::array();
        // The components are read as an array that starts at x, so V must hold its N floats in a
        // row with x first. A Vector3 of 1, 2, 3 becomes [1, 2, 3].
        const float* p = &const_cast<V&>(v).x;
        for (int i = 0; i < N; ++i) out.push_back(p[i]);
        return out;
    }
    static void read(V& v, const Json& j, ReadContext& ctx) {
        // The size is checked first because the loop indexes j up to N - 1.
        detail::expectArray(j, N, ctx);
        float* p = &v.x;
        for (int i = 0; i < N; ++i) {
            ctx.push(std::to_string(i));
            detail::expectNumber(j[static_cast<std::size_t>(i)], ctx);
            ctx.pop();
            p[i] = j[static_cast<std::size_t>(i)].template get<float>();
        }
    }
    static void copy(V& d, const V& s, const CopyContext&) { d = s; }
};
template <>
struct FieldTraits<Vector2> : FloatTupleTraits<Vector2, 2> {};
template <>
struct FieldTraits<Vector3> : FloatTupleTraits<Vector3, 3> {};
template <>
struct FieldTraits<Vector4> : FloatTupleTraits<Vector4, 4> {};
template <>
struct FieldTraits<Quaternion> : FloatTupleTraits<Quaternion, 4> {};

template <>
struct FieldTraits<Color> {
    static Json write(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }
    static void read(Color& c, const Json& j, ReadContext& ctx);
    static void copy(Color& d, const Color& s, const CopyContext&) { d = s; }
};

/// JSON text of a reference for dumps: null, or the target's id, name and type.
Json writeReference(const Object* target);

template <class T>
struct FieldTraits<Ref<T>> {
    static Json write(const Ref<T>& r) { return writeReference(r.get()); }
    // The cast is unchecked: it relies on resolve giving null or an object of the type passed to
    // it.
    static void read(Ref<T>& r, const Json& j, ReadContext& ctx) { r = static_cast<T*>(ctx.resolve(j, typeOf<T>())); }
    // The context chooses the object that the copy refers to, so the source's target is not simply
    // carried over. An unset or removed target reaches map as null.
    static void copy(Ref<T>& d, const Ref<T>& s, const CopyContext& ctx) { d = static_cast<T*>(ctx.map(s.get())); }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static Json write(const std::vector<T>& v) {
        Json out = Json::array();
        for (const T& item : v) out.push_back(FieldTraits<T>::write(item));
        return out;
    }
    static void read(std::vector<T>& v, const Json& j, ReadContext& ctx) {
        if (!j.is_array()) ctx.fail("expected an array");
        // Emptied before it is resized, so that each element is read into a fresh value; resize
        // alone would keep the old contents of the elements that remain.
        v.clear();
        v.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            ctx.push(std::to_string(i));
            FieldTraits<T>::read(v[i], j[i], ctx);
            ctx.pop();
        }
    }
    static void copy(std::vector<T>& d, const std::vector<T>& s, const CopyContext& ctx) {
        // The two lists must be distinct, as this would otherwise empty the source.
        d.clear();
        d.resize(s.size());
        for (std::size_t i = 0; i < s.size(); ++i) FieldTraits<T>::copy(d[i], s[i], ctx);
    }
};

/// JSON of a stored listener: {"target": reference, "operation": name, and optionally one of "bool", "int",
/// "float", "string" or "object" holding the fixed argument}.
Json writeListeners(const std::vector<StoredListener>& listeners);
void readListeners(std::vector<StoredListener>& listeners, const Json& j, ReadContext& ctx);
void copyListeners(std::vector<StoredListener>& d, const std::vector<StoredListener>& s, const CopyContext& ctx);

template <class... A>
struct FieldTraits<EventList<A...>> {
    static Json write(const EventList<A...>& e) { return writeListeners(e.stored()); }
    static void read(EventList<A...>& e, const Json& j, ReadContext& ctx) {
        // Removal comes first, so that it cannot touch the listeners about to be read.
        e.RemoveAllListeners();
        readListeners(e.stored(), j, ctx);
    }
    static void copy(EventList<A...>& d, const EventList<A...>& s, const CopyContext& ctx) {
        d.RemoveAllListeners();
        copyListeners(d.stored(), s.stored(), ctx);
    }
};

/// Records: plain structs whose fields are registered with reflect<T>; a JSON object of their fields.
Json writeRecord(const TypeInfo& type, const void* self);
void readRecord(const TypeInfo& type, void* self, const Json& j, ReadContext& ctx);
void copyRecord(const TypeInfo& type, void* dst, const void* src, const CopyContext& ctx);

// The primary template serves records; the value types above specialise it.
template <class T, class Enable>
struct FieldTraits {
    // An object held by value or by plain pointer stops here at compile time; such a field has to
    // be a Ref<T>.
    static_assert(std::is_class_v<T> && !std::is_base_of_v<Object, T>,
                  "fields are values, records, Ref<T>, std::vector<T> or EventList<...>");
    // The fields come from T's TypeInfo at run time, so a struct that was never registered
    // compiles but has an empty field list.
    static Json write(const T& v) { return writeRecord(typeOf<T>(), &v); }
    static void read(T& v, const Json& j, ReadContext& ctx) { readRecord(typeOf<T>(), &v, j, ctx); }
    static void copy(T& d, const T& s, const CopyContext& ctx) { copyRecord(typeOf<T>(), &d, &s, ctx); }
};

// ---- value type names, for the reference of types ----

namespace detail {
std::string shortTypeName(const char* mangled);

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<std::vector<T>> : std::true_type {
    using Item = T;
};
template <class T>
struct IsEventList : std::false_type {};
template <class... A>
struct IsEventList<EventList<A...>> : std::true_type {};

/// The name of a field's value type: "float", "string", "list of Keyframe", "reference to AnimationClip".
template <class T>
std::string typeName() {
    // Strings, references, lists and event lists are classes too, so they are tested before the
    // record branch, which would otherwise take them. Lists recurse:
    // std::vector<std::vector<float>> gives "list of list of float".
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                  std::is_same_v<T, double>)
        return shortTypeName(typeid(T).name());
    else if constexpr (std::is_same_v<T, std::string>)
        return "string";
    else if constexpr (std::is_enum_v<T>)
        return "enum " + shortTypeName(typeid(T).name());
    else if constexpr (IsRef<T>::value)
        return "reference to " + typeOf<typename IsRef<T>::Target>().shortName;
    else if constexpr (IsList<T>::value)
        return "list of " + typeName<typename IsList<T>::Item>();
    else if constexpr (IsEventList<T>::value)
        return "event list";
    else if constexpr (std::is_class_v<T> && !std::is_base_of_v<Object, T>)
        return typeOf<T>().shortName;
    else
        return shortTypeName(typeid(T).name());
}
}  // namespace detail

// ---- registration ----

namespace detail {
template <class A>
constexpr ArgKind argKindOf() {
    using D = std::remove_cvref_t<A>;
    // Const and references are dropped first, so std::string and const std::string& are both
    // String. A double or an enum matches no branch and fails to compile; the assertion's
    // condition depends on A so that it fires only when that last branch is used.
    if constexpr (std::is_same_v<D, bool>)
        return ArgKind::Bool;
    else if constexpr (std::is_same_v<D, int>)
        return ArgKind::Int;
    else if constexpr (std::is_same_v<D, float>)
        return ArgKind::Float;
    else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>)
        return ArgKind::String;
    else if constexpr (std::is_pointer_v<D> && std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<D>>>)
        return ArgKind::Object;
    else if constexpr (std::is_class_v<D> && !std::is_base_of_v<Object, D>)
        return ArgKind::Record;
    else
        static_assert(sizeof(A) == 0,
                      "operations take no argument or one bool, int, float, string, object or record (by value or "
                      "const reference)");
}

// With decltype(auto) the simple kinds come back by value, but a record comes back as a const
// reference into the Arg, without a copy, and is valid only while the Arg keeps it.
template <class A>
decltype(auto) argValue(const Arg& a) {
    using D = std::remove_cvref_t<A>;
    // Objects travel as handles, so one removed in the meantime arrives as a null pointer.
    if constexpr (std::is_same_v<D, bool>)
        return a.b;
    else if constexpr (std::is_same_v<D, int>)
        return a.i;
    else if constexpr (std::is_same_v<D, float>)
        return a.f;
    else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>)
        return D(a.s);
    else if constexpr (std::is_pointer_v<D>)
        return static_cast<D>(objectTable().get(a.object));
    else
        return *static_cast<const D*>(a.record.get());  // callByName checked the record's type
}
}  // namespace detail

/// Fluent registration of T's names, base, fields, properties, operations and routines.
template <class T>
class Reflect {
public:
    Reflect(std::string shortName, std::string fullName) : info_(typeOf<T>()) {
        info_.shortName = std::move(shortName);
        // The shortName parameter has been moved from by now, so the fallback reads the member
        // instead.
        info_.fullName = fullName.empty() ? info_.shortName : std::move(fullName);
        // The registry receives the type with its final names but before this chain has added any
        // fields; those reach it through the same TypeInfo.
        TypeRegistry::instance().add(info_);
    }

    template <class B>
    Reflect& base() {
        static_assert(std::is_base_of_v<B, T>);
        // Only the address is kept, so B may be registered after T.
        info_.base = &typeOf<B>();
        return *this;
    }

    /// A field with its access: public by default.
    template <class M>
    Reflect& field(std::string name, M T::*member, Access access = Access::Public) {
        FieldInfo& f = addField(std::move(name), access);
        // Kept as a function rather than a string, so the name is worked out when asked for, by
        // which time M may have been registered under its own short name.
        f.typeName = &detail::typeName<M>;
        f.get = [member](const void* self) { return FieldTraits<M>::write(detail::as<T>(self)->*member); };
        f.read = [member](void* self, const Json& j, ReadContext& ctx) {
            FieldTraits<M>::read(detail::as<T>(self)->*member, j, ctx);
        };
        f.copy = [member](void* dst, const void* src, const CopyContext& ctx) {
            FieldTraits<M>::copy(detail::as<T>(dst)->*member, detail::as<T>(src)->*member, ctx);
        };
        return *this;
    }

    /// A field read and written through accessors (for a member whose writes keep an invariant); public by default.
    template <class V, class S>
    Reflect& field(std::string name, V (T::*getter)() const, void (T::*setter)(S), Access access = Access::Public) {
        using M = std::remove_cvref_t<V>;
        FieldInfo& f = addField(std::move(name), access);
        f.typeName = &detail::typeName<M>;
        f.get = [getter](const void* self) { return FieldTraits<M>::write((detail::as<T>(self)->*getter)()); };
        f.read = [setter](void* self, const Json& j, ReadContext& ctx) {
            // Read into a temporary, so the setter sees a complete value and is not called at all
            // when the read throws. M must be default constructible for this.
            M value{};
            FieldTraits<M>::read(value, j, ctx);
            (detail::as<T>(self)->*setter)(value);
        };
        f.copy = [getter, setter](void* dst, const void* src, const CopyContext& ctx) {
            // The value passes through the traits so that references inside it are mapped by ctx;
            // handing the getter's result straight to the setter would skip that.
            M value{};
            FieldTraits<M>::copy(value, (detail::as<T>(src)->*getter)(), ctx);
            (detail::as<T>(dst)->*setter)(value);
        };
        return *this;
    }

    /// Authoring metadata on the field registered last ("header", "tooltip", "hidden").
    Reflect& fieldAttribute(std::string key, std::string value) {
        // Needs a field registered earlier in the chain, since back() on an empty list is
        // undefined. Repeating a key replaces its value.
        info_.fields.back().attributes[std::move(key)] = std::move(value);
        return *this;
    }
    /// Authoring metadata on the type ("menuName", "fileName", "order").
    Reflect& attribute(std::string key, std::string value) {
        info_.attributes[std::move(key)] = std::move(value);
        return *this;
    }

    /// A read-only or read-write property through accessors.
    template <class G>
    Reflect& property(std::string name, G getter) {
        // The nullptr makes S std::nullptr_t, which addProperty takes at compile time to mean
        // read-only.
        return addProperty(std::move(name), getter, nullptr);
    }
    template <class G, class S>
    Reflect& property(std::string name, G getter, S setter) {
        return addProperty(std::move(name), getter, setter);
    }
    /// Markers on the property registered last.
    Reflect& obsolete() {
        // Like fieldAttribute, this must follow the entry it marks.
        info_.properties.back().obsolete = true;
        return *this;
    }
    Reflect& hiddenFromEditors() {
        info_.properties.back().browsable = false;
        return *this;
    }

    /// An operation callable by name: no argument or one bool, int, float, string or object.
    template <class R>
    Reflect& op(std::string name, R (T::*method)()) {
        // The method's result is dropped, so R may be any type. The target is cast from Object*,
        // so only types derived from Object can have operations.
        return addOp(std::move(name), ArgKind::None, nullptr,
                     [method](Object* self, const Arg&) { (static_cast<T*>(self)->*method)(); });
    }
    template <class R, class A>
    Reflect& op(std::string name, R (T::*method)(A)) {
        constexpr ArgKind kind = detail::argKindOf<A>();
        const TypeInfo* objectType = nullptr;
        // The pointer is removed before the lookup: a parameter of type Transform* records the
        // TypeInfo of Transform.
        if constexpr (kind == ArgKind::Object) objectType = &typeOf<std::remove_cv_t<std::remove_pointer_t<A>>>();
        addOp(std::move(name), kind, objectType,
              [method](Object* self, const Arg& arg) { (static_cast<T*>(self)->*method)(detail::argValue<A>(arg)); });
        // addOp has no parameter for the record's type, so it is set on the entry just appended.
        // The unchecked cast in argValue depends on this type having been compared with the
        // argument's.
        if constexpr (kind == ArgKind::Record) info_.operations.back().recordType = &typeid(std::remove_cvref_t<A>);
        return *this;
    }
    /// An operation given as a function of the object and the argument.
    Reflect& op(std::string name, ArgKind kind, std::function<void(T&, const Arg&)> fn) {
        // No object or record type is noted for this form, so fn alone knows what it expects
        // within the given kind.
        return addOp(std::move(name), kind, nullptr,
                     [fn = std::move(fn)](Object* self, const Arg& arg) { fn(*static_cast<T*>(self), arg); });
    }

    /// A routine startable by name.
    Reflect& routine(std::string name, Routine (T::*method)()) {
        info_.routines.push_back(
            RoutineInfo{std::move(name), [method](Object* self) { return (static_cast<T*>(self)->*method)(); }});
        return *this;
    }

private:
    FieldInfo& addField(std::string name, Access access) {
        FieldInfo& f = info_.fields.emplace_back();
        f.name = std::move(name);
        f.declaringType = &info_;
        f.access = access;
        // Follows from the access, so making a field Private also makes it unstored.
        f.stored = access != Access::Private;
        return f;
    }
    Reflect& addOp(std::string name, ArgKind kind, const TypeInfo* objectType,
                   std::function<void(Object*, const Arg&)> call) {
        info_.operations.push_back(OperationInfo{std::move(name), &info_, kind, objectType, std::move(call)});
        return *this;
    }
    template <class G, class S>
    Reflect& addProperty(std::string name, G getter, S setter) {
        PropertyInfo p;
        p.name = std::move(name);
        p.declaringType = &info_;
        // The type is deduced from a call on a const T, so the getter must be const. A getter
        // returning const std::string& is listed as "string".
        p.typeName = &detail::typeName<std::remove_cvref_t<decltype((std::declval<const T&>().*getter)())>>;
        p.get = [getter](const void* self) {
            using V = std::remove_cvref_t<decltype((detail::as<T>(self)->*getter)())>;
            return FieldTraits<V>::write((detail::as<T>(self)->*getter)());
        };
        // Without a setter this block is not compiled, as a nullptr cannot be called through ->*,
        // and set and copy stay unset.
        if constexpr (!std::is_null_pointer_v<S>) {
            p.writable = true;
            p.set = [setter](void* self, const Json& j) {
                using V = std::remove_cvref_t<decltype((detail::as<T>(self)->*getter)())>;
                V value{};
                // A property is set from a bare value, so this context has nothing to resolve
                // references with and throws for them, even for a null one. Mismatches throw too:
                // giving "abc" to an int property raises std::invalid_argument with "expected an
                // integer", before the setter runs.
                struct Plain final : ReadContext {
                    [[noreturn]] Object* resolve(const Json&, const TypeInfo&) override {
                        fail("references cannot be set here");
                    }
                    [[noreturn]] void fail(const std::string& what) override { throw std::invalid_argument(what); }
                } ctx;
                FieldTraits<V>::read(value, j, ctx);
                (detail::as<T>(self)->*setter)(value);
            };
            // Unlike the copy of a field, this takes no CopyContext, so a reference keeps the
            // target it has in the source.
            p.copy = [getter, setter](void* dst, const void* src) {
                (detail::as<T>(dst)->*setter)((detail::as<T>(src)->*getter)());
            };
        }
        info_.properties.push_back(std::move(p));
        return *this;
    }
    // The builder owns nothing and may go away when the chain ends, as the TypeInfo lives on.
    TypeInfo& info_;
};

/// Starts the registration of T under `shortName` (and `fullName`, the short name when empty).
template <class T>
Reflect<T> reflect(std::string shortName, std::string fullName = {}) {
    return Reflect<T>(std::move(shortName), std::move(fullName));
}

}  // namespace platform
