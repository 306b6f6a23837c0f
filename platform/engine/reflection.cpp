/*
 * Walks type descriptions along their single base chain to find members, and uses what it finds to
 * call operations by name and to read, write and copy records and event listeners. An event's
 * stored listener passes through invokeStored, which picks the argument, and then callByName,
 * which checks that argument against the operation before running it. The JSON readers report
 * errors through ReadContext::fail, which does not return, so code below a check relies on it
 * having passed. Their push and pop calls must stay paired on the success path, because they form
 * the place an error names.
 */
#include <cxxabi.h>

#include <cstdlib>

#include "platform/engine/callback_guard.h"
#include "platform/engine/engine.h"
#include "platform/engine/reflect.h"

namespace platform {

const char* argKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "no";
        case ArgKind::Bool:
            return "bool";
        case ArgKind::Int:
            return "int";
        case ArgKind::Float:
            return "float";
        case ArgKind::String:
            return "string";
        case ArgKind::Object:
            return "object";
        case ArgKind::Record:
            return "record";
    }
    // Reached only for a value outside the enumerators.
    return "?";
}

bool TypeInfo::isA(const TypeInfo& other) const {
    // Types are compared by address, so each type needs exactly one TypeInfo for this to hold.
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

// The pointers refer into the fields vectors of the type and its bases, so they dangle once a
// field is added to one of those.
std::vector<const FieldInfo*> TypeInfo::allFields() const {
    std::vector<const FieldInfo*> out = base ? base->allFields() : std::vector<const FieldInfo*>{};
    for (const FieldInfo& f : fields) out.push_back(&f);
    return out;
}

namespace {
// The first member called `name` of this type's list, then of its bases' lists.
template <class M>
const M* findUp(const TypeInfo* type, std::vector<M> TypeInfo::*list, std::string_view name) {
    // Starts at the most derived type, so a member there hides a base member of the same name.
    for (const TypeInfo* t = type; t; t = t->base)
        for (const M& m : t->*list)
            if (m.name == name) return &m;
    return nullptr;
}
}  // namespace

const FieldInfo* TypeInfo::findField(std::string_view name) const { return findUp(this, &TypeInfo::fields, name); }
const PropertyInfo* TypeInfo::findProperty(std::string_view name) const {
    return findUp(this, &TypeInfo::properties, name);
}
const OperationInfo* TypeInfo::findOperation(std::string_view name) const {
    return findUp(this, &TypeInfo::operations, name);
}
const RoutineInfo* TypeInfo::findRoutine(std::string_view name) const {
    return findUp(this, &TypeInfo::routines, name);
}

std::vector<std::string> storedFieldNames(const TypeInfo& type) {
    std::vector<std::string> out;
    for (const FieldInfo* f : type.allFields())
        if (f->stored) out.push_back(f->name);
    return out;
}

std::vector<std::string> operationNames(const TypeInfo& type) {
    std::vector<std::string> out;
    // Derived operations come first, and a name declared again by a derived type appears twice.
    for (const TypeInfo* t = &type; t; t = t->base)
        for (const OperationInfo& op : t->operations) out.push_back(op.name);
    return out;
}

std::vector<std::string> typeNames(bool componentsOnly) {
    std::vector<std::string> out;
    for (const TypeInfo* t : TypeRegistry::instance().all())
        if (!componentsOnly || t->isComponent) out.push_back(t->shortName);
    return out;
}

TypeRegistry& TypeRegistry::instance() {
    // Built on the first call, so registrations that run during start-up can use it whatever order
    // the source files initialise in.
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::add(TypeInfo& type) {
    // Adding the same description twice lists it once. Two different descriptions sharing a name
    // are both listed, but find returns the one added last.
    if (std::find(types_.begin(), types_.end(), &type) == types_.end()) types_.push_back(&type);
    byName_[type.shortName] = &type;
    byName_[type.fullName] = &type;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

// False means only a null target or an unknown operation. A wrong argument is logged here and
// still returns true, so a caller that reports false does not log a second error.
bool callByName(Object* target, std::string_view name, const Arg& arg) {
    if (!target) return false;
    const OperationInfo* op = target->type().findOperation(name);
    if (!op) return false;
    // An operation without an argument accepts whatever is given. Otherwise the kinds must be
    // equal with no conversion: an int is refused by an operation that takes a float.
    bool fits = op->arg == ArgKind::None || op->arg == arg.kind;
    // An empty object handle skips the type test and is passed on as no object. A handle whose
    // object is gone is refused.
    if (fits && op->arg == ArgKind::Object && arg.object) {
        Object* o = objectTable().get(arg.object);
        fits = o && o->type().isA(*op->objectType);
    }
    // The record must be of exactly the registered type.
    if (fits && op->arg == ArgKind::Record)
        fits = arg.record && arg.recordType && op->recordType && *arg.recordType == *op->recordType;
    if (!fits) {
        Debug::LogError(cat("Cannot call ", target->type().shortName, ".", op->name, ": it takes ",
                            argKindName(op->arg), " argument, given ", argKindName(arg.kind)),
                        target);
        return true;
    }
    guarded(target, op->name, [&] { op->call(target, arg); });
    return true;
}

void detailStampType(Object* object, const TypeInfo* type) { object->type_ = type; }

namespace detail {

void stampType(Object* object, const TypeInfo* type) { detailStampType(object, type); }

std::string demangle(const char* name) {
    int status = 0;
    // The demangled text is allocated with malloc, so it is copied into a string and then freed.
    // On failure the mangled name is returned instead.
    char* text = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string out = status == 0 && text ? text : name;
    std::free(text);
    return out;
}

std::string shortTypeName(const char* mangled) {
    std::string full = demangle(mangled);
    // Keeps what follows the last "::", so "platform::Color" gives "Color".
    std::size_t colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

void expectNumber(const Json& j, ReadContext& ctx) {
    if (!j.is_number()) ctx.fail("expected a number");
}

// Checks only the shape; the elements still need expectNumber.
void expectArray(const Json& j, std::size_t size, ReadContext& ctx) {
    if (!j.is_array() || j.size() != size) ctx.fail(cat("expected an array of ", size, " numbers"));
}

void invokeStored(const StoredListener& listener, const Arg& dynamic) {
    Object* target = listener.target.get();
    if (!target) return;
    // A fixed argument wins over the event's own. With a stored int 3, an event that passes 0.5
    // still calls the operation with 3.
    const Arg& arg = listener.argument.kind == ArgKind::None ? dynamic : listener.argument;
    if (!callByName(target, listener.operation, arg))
        Debug::LogError(cat(target->type().shortName, " has no operation ", listener.operation), target);
}

}  // namespace detail

void FieldTraits<Color>::read(Color& c, const Json& j, ReadContext& ctx) {
    // This check also keeps the loop below inside the four elements of v.
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) ctx.fail("expected an array of 3 or 4 numbers");
    // Alpha starts at 1, so [1, 0, 0] reads as 1, 0, 0, 1.
    float v[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < j.size(); ++i) {
        detail::expectNumber(j[i], ctx);
        v[i] = j[i].get<float>();
    }
    c = Color(v[0], v[1], v[2], v[3]);
}

Json writeReference(const Object* target) {
    if (!target) return nullptr;
    return Json{{"id", target->GetInstanceID()}, {"name", target->name()}, {"type", target->type().shortName}};
}

namespace {
// These must match the keys writeListeners writes and the branches in readListeners, where the
// last branch takes "object".
constexpr const char* kArgKeys[] = {"bool", "int", "float", "string", "object"};
}

Json writeListeners(const std::vector<StoredListener>& listeners) {
    Json out = Json::array();
    for (const StoredListener& l : listeners) {
        Json j{{"target", writeReference(l.target.get())}, {"operation", l.operation}};
        const Arg& a = l.argument;
        switch (a.kind) {
            // No key is written, and reading the entry back leaves the argument at None.
            case ArgKind::None:
                break;
            case ArgKind::Bool:
                j["bool"] = a.b;
                break;
            case ArgKind::Int:
                j["int"] = a.i;
                break;
            case ArgKind::Float:
                j["float"] = a.f;
                break;
            case ArgKind::String:
                j["string"] = a.s;
                break;
            case ArgKind::Object:
                j["object"] = writeReference(objectTable().get(a.object));
                break;
            case ArgKind::Record:  // never a fixed argument of content
                break;
        }
        out.push_back(std::move(j));
    }
    return out;
}

void readListeners(std::vector<StoredListener>& listeners, const Json& j, ReadContext& ctx) {
    if (!j.is_array()) ctx.fail("expected an array of listeners");
    listeners.clear();
    for (std::size_t i = 0; i < j.size(); ++i) {
        ctx.push(std::to_string(i));
        const Json& item = j[i];
        if (!item.is_object()) ctx.fail("expected a listener object");
        for (const auto& [key, value] : item.items()) {
            bool known = key == "target" || key == "operation";
            for (const char* k : kArgKeys) known = known || key == k;
            if (!known) {
                // Entered without a pop because fail leaves the function; the key then shows in
                // the error's place.
                ctx.push(key);
                ctx.fail("unknown key of a listener");
            }
        }
        if (!item.contains("target") || !item.contains("operation") || !item["operation"].is_string())
            ctx.fail("a listener needs \"target\" and \"operation\"");
        StoredListener l;
        ctx.push("target");
        l.target = ctx.resolve(item["target"], typeOf<Object>());
        ctx.pop();
        l.operation = item["operation"].get<std::string>();
        // A null target counts as having no operation, so such an entry is refused, without
        // suggestions.
        const OperationInfo* op = l.target ? l.target->type().findOperation(l.operation) : nullptr;
        if (!op) {
            ctx.push("operation");
            ctx.fail(cat("the target has no operation \"", l.operation, "\"",
                         l.target ? didYouMean(l.operation, operationNames(l.target->type())) : ""));
        }
        // With no argument key the listener keeps None and receives the event's argument when
        // invoked.
        for (const char* k : kArgKeys) {
            if (!item.contains(k)) continue;
            ctx.push(k);
            const Json& v = item[k];
            std::string key = k;
            if (key == "bool") {
                if (!v.is_boolean()) ctx.fail("expected true or false");
                l.argument = Arg::of(v.get<bool>());
            } else if (key == "int") {
                // 3.0 is refused here, while the float branch accepts a plain 3.
                if (!v.is_number_integer()) ctx.fail("expected an integer");
                l.argument = Arg::of(v.get<int>());
            } else if (key == "float") {
                detail::expectNumber(v, ctx);
                l.argument = Arg::of(v.get<float>());
            } else if (key == "string") {
                if (!v.is_string()) ctx.fail("expected a string");
                l.argument = Arg::of(v.get<std::string>());
            } else {
                l.argument = Arg::of(ctx.resolve(v, op->objectType ? *op->objectType : typeOf<Object>()));
            }
            // Stricter than callByName: a fixed argument for an operation that takes none is an
            // error. It also rejects an entry with two argument keys, since both kinds cannot
            // match.
            if (op->arg != l.argument.kind)
                ctx.fail(cat("operation \"", l.operation, "\" takes ", argKindName(op->arg), " argument"));
            ctx.pop();
        }
        listeners.push_back(std::move(l));
        ctx.pop();
    }
}

void copyListeners(std::vector<StoredListener>& d, const std::vector<StoredListener>& s, const CopyContext& ctx) {
    // The two lists must be different objects, or this would empty the source.
    d.clear();
    for (const StoredListener& l : s) {
        StoredListener c = l;
        // A target inside the copied hierarchy becomes its copy; one outside stays shared with the
        // original.
        c.target = ctx.map(l.target.get());
        // Object arguments are remapped like targets, by way of the object table because they are
        // held as handles.
        if (l.argument.kind == ArgKind::Object) c.argument = Arg::of(ctx.map(objectTable().get(l.argument.object)));
        d.push_back(std::move(c));
    }
}

Json writeRecord(const TypeInfo& type, const void* self) {
    Json out = Json::object();
    // Bases come first, so a field redeclared by a derived type overwrites the base's entry, in
    // line with findField.
    for (const FieldInfo* f : type.allFields())
        if (f->stored) out[f->name] = f->get(self);
    return out;
}

// A field whose key is absent keeps the value it already has, so the record should hold its
// defaults beforehand.
void readRecord(const TypeInfo& type, void* self, const Json& j, ReadContext& ctx) {
    if (!j.is_object()) ctx.fail(cat("expected an object of ", type.shortName));
    for (const auto& [key, value] : j.items()) {
        const FieldInfo* f = type.findField(key);
        ctx.push(key);
        // Naming a run-time field is an error just like naming an unknown one.
        if (!f || !f->stored)
            ctx.fail(
                cat(type.shortName, " has no stored field \"", key, "\"", didYouMean(key, storedFieldNames(type))));
        f->read(self, value, ctx);
        ctx.pop();
    }
}

void copyRecord(const TypeInfo& type, void* dst, const void* src, const CopyContext& ctx) {
    // Unlike writeRecord this visits fields that are not stored too, leaving their handling to
    // each field's copy function.
    for (const FieldInfo* f : type.allFields()) f->copy(dst, src, ctx);
}

}  // namespace platform
