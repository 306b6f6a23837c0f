/*
 * Builds the Markdown reference of registered types from their TypeInfo. The overload without
 * arguments sorts the registry's types by short name, writes an introduction and appends one
 * section for each, made by the overload that takes a type. A section is a heading with the kind
 * and base, then tables of fields, properties and operations and a line of routines, with empty
 * groups left out. Defaults are not stored in the registry: they are read through the field
 * getters from an instance that lives only while its section is written.
 */
#include "platform/content/type_reference.h"

#include <algorithm>
#include <memory>

#include "platform/content/inspect.h"
#include "platform/engine/text.h"

namespace platform {

namespace {

/// A table cell: pipes would end it early.
std::string cell(const std::string& text) {
    std::string out;
    // Both arms are std::string so that the conditional has one type; the text a|b comes out as
    // a\|b.
    for (char c : text) out += c == '|' ? std::string("\\|") : std::string(1, c);
    return out;
}

// The order of the tests decides the answer. GameObject and Object are recognised by the address
// of their TypeInfo before any flag is read, and isComponent is read before isObject, so a type
// with both flags is called a component.
const char* kindOf(const TypeInfo& type) {
    if (&type == &typeOf<GameObject>()) return "the object of a scene or template (a listener may target it)";
    if (&type == &typeOf<Object>()) return "the base of objects, components and data assets";
    if (type.isComponent) return "component";
    if (type.isObject) return "data asset";
    return "record (a value inside a field)";
}

std::string argumentOf(const OperationInfo& op) {
    // An object argument without a declared type falls through to the plain name of its kind.
    if (op.arg == ArgKind::Object && op.objectType) return cat("object (", op.objectType->shortName, ")");
    return op.arg == ArgKind::None ? "none" : argKindName(op.arg);
}

}  // namespace

std::string TypeReference(const TypeInfo& type) {
    std::string out = cat("## ", type.shortName, "\n\n`", type.fullName, "`: ", kindOf(type));
    if (type.base) out += cat(", based on ", type.base->shortName);
    // Records, GameObject and object types without a base are left out, so the missing create
    // function is called abstract only for components and data assets.
    bool madeByContent = type.isComponent || (type.isObject && type.base && &type != &typeOf<GameObject>());
    if (madeByContent && !type.create) out += " (abstract: content cannot make one)";
    out += ".\n";

    // Construction values, read from an instance made for the purpose.
    std::unique_ptr<Object> object = type.create ? type.create() : nullptr;
    // Only a type that is not an object gets a record instance. When neither instance can be made,
    // self is null and the default column stays empty.
    std::shared_ptr<void> record = !type.isObject && type.createRecord ? type.createRecord() : nullptr;
    // The getters take an untyped address. Both owners live until the return, so that address
    // stays valid while the table is written.
    const void* self = object ? static_cast<const void*>(object.get()) : record.get();
    if (!type.fields.empty()) {
        out += "\n| field | type | default | stored |\n| --- | --- | --- | --- |\n";
        for (const FieldInfo& f : type.fields)
            out += cat("| `", f.name, "` | ", f.typeName ? cell(f.typeName()) : "", " | ",
                       self ? cat("`", cell(JsonLine(DumpJson(f.get(self)))), "`") : "", " | ", f.stored ? "yes" : "no",
                       " |\n");
    }
    if (!type.properties.empty()) {
        out += "\n| property | type | writable |\n| --- | --- | --- |\n";
        for (const PropertyInfo& p : type.properties)
            out += cat("| `", p.name, "` | ", p.typeName ? cell(p.typeName()) : "", " | ", p.writable ? "yes" : "no",
                       p.obsolete ? " (obsolete)" : "", " |\n");
    }
    if (!type.operations.empty()) {
        out += "\n| operation | argument |\n| --- | --- |\n";
        for (const OperationInfo& op : type.operations) out += cat("| `", op.name, "` | ", argumentOf(op), " |\n");
    }
    if (!type.routines.empty()) {
        out += "\nRoutines:";
        for (const RoutineInfo& r : type.routines) out += cat(" `", r.name, "`");
        out += "\n";
    }
    return out;
}

std::string TypeReference() {
    // A copy of the pointers is sorted, which leaves the registry's own order alone.
    std::vector<const TypeInfo*> types(TypeRegistry::instance().all().begin(), TypeRegistry::instance().all().end());
    std::sort(types.begin(), types.end(),
              [](const TypeInfo* a, const TypeInfo* b) { return a->shortName < b->shortName; });
    std::string out =
        "# Types\n\n"
        "Every component, data asset and record type that content files can name, from the reflection registry.\n"
        "`player --list-types` prints this text and `player --list-types NAME` one type's section; this file is\n"
        "that output. A type lists the fields, properties and operations it declares and takes those of its base as\n"
        "well. Stored fields are content; the others are run-time state, which dumps show. The default is the\n"
        "value a component or asset is made with when content leaves the field out. Argument kinds are those of\n"
        "the fixed argument a listener may give (docs/content.md).\n";
    // A section ends with one line break, so the one added in front makes the blank line that
    // Markdown needs before a heading.
    for (const TypeInfo* t : types) out += "\n" + TypeReference(*t);
    return out;
}

}  // namespace platform
