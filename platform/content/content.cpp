/*
 * Turns JSON files under one mounted folder into scenes, object templates and data assets. Each
 * public load runs inside a transaction: the path is resolved and checked, the file is parsed, and
 * a ContentReader first makes every object the file declares and then reads their fields. A field
 * that refers to another file leads back into the library, which loads that file within the same
 * transaction. New assets and templates are kept only when the outermost load succeeds; a
 * ContentError carrying file and JSON place ends it otherwise. A folder must be mounted before
 * anything can be read from disk.
 */
#include "platform/content/content.h"

#include <algorithm>
#include <initializer_list>
#include <sstream>
#include <unordered_map>
#include <vector>

#include "platform/engine/engine_internal.h"
#include "platform/engine/files.h"
#include "platform/engine/reflect.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// Puts the parts together as "Scenes/A.json at /roots/0: problem". An empty file or place drops
// out along with its separator, and with both empty only the problem remains.
std::string message(const std::string& file, const std::string& place, const std::string& problem) {
    std::string out = file;
    if (!place.empty()) out += cat(out.empty() ? "" : " ", "at ", place);
    if (!out.empty()) out += ": ";
    return out + problem;
}

/// "line L, column C" of the byte offset `byte` (as the parser counts it) in `text`.
std::string lineAndColumn(const std::string& text, std::size_t byte) {
    std::size_t end = std::min(byte == 0 ? 0 : byte - 1, text.size());
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return cat("line ", line, ", column ", column);
}

/// Arrays and objects a content file may nest; the loader's walk over deeper files would exhaust the stack.
constexpr int kMaxNesting = 512;

/// The byte offset just past the bracket that nests `text` deeper than kMaxNesting, or 0 when it stays within.
std::size_t tooDeep(const std::string& text) {
    // A plain scan of the raw text, run before the parser builds anything. Brackets inside strings
    // do not count, so strings have to be tracked.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // 512 open brackets pass and the 513th is reported. The result is at least 1, which
            // keeps 0 free to mean "within the limit", and as an offset counted from 1 it makes
            // lineAndColumn point at the bracket itself.
            if (++depth > kMaxNesting) return i + 1;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return 0;
}

/// The document parser, keeping the byte offset of the error it stops at: a number too large for a double is
/// not a parse_error and carries no place of its own.
class DocumentParser : public nlohmann::detail::json_sax_dom_parser<Json> {
public:
    using json_sax_dom_parser::json_sax_dom_parser;
    std::size_t errorByte = 0;

    template <class Exception>
    bool parse_error(std::size_t byte, const std::string& token, const Exception& e) {
        // Stored before the base class is called, because that call throws and parseFile needs the
        // offset in its handler.
        errorByte = byte;
        return json_sax_dom_parser::parse_error(byte, token, e);
    }
};

// Every failure leaves as a ContentError that names `file`, the path relative to the content
// folder, not the full path on disk.
Json parseFile(const fs::path& path, const std::string& file) {
    std::string text, problem;
    if (readRegularFile(path, text, problem) != FileRead::Read) throw ContentError(file, "", "the file cannot be read");
    if (std::size_t byte = tooDeep(text))
        throw ContentError(file, lineAndColumn(text, byte),
                           cat("nested deeper than ", kMaxNesting, " levels of arrays and objects"));
    Json doc;
    DocumentParser parser(doc);
    try {
        Json::sax_parse(text, &parser);
        return doc;
    } catch (const Json::exception& e) {
        // Keep the parser's own words, without its prefix and its place (we give the place ourselves).
        std::string what = e.what();
        std::size_t column = what.find("column ");
        std::size_t colon = column == std::string::npos ? std::string::npos : what.find(": ", column);
        if (colon == std::string::npos) colon = what.find("] ");
        std::string reason = colon == std::string::npos ? what : what.substr(colon + 2);
        throw ContentError(file, lineAndColumn(text, parser.errorByte), "malformed JSON: " + reason);
    }
}

bool within(const fs::path& root, const fs::path& path) {
    // Compares whole path components, not characters: "/data/content2" is not within
    // "/data/content" although the string begins the same. The root itself counts as within. Both
    // paths must already be resolved, since ".." is not interpreted here.
    auto [r, p] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return r == root.end();
}

/// The kinds of things a file may hold, for "is not a ..." messages.
bool isAssetType(const TypeInfo& t) { return t.isObject && !t.isComponent && &t != &typeOf<GameObject>(); }

}  // namespace

ContentError::ContentError(std::string file, std::string place, std::string problem)
    : std::runtime_error(message(file, place, problem)),
      file_(std::move(file)),
      place_(std::move(place)),
      problem_(std::move(problem)) {}

/// What one load made; kept by the library only when the whole load succeeds.
struct ContentLibrary::Transaction {
    // Owned here until transact hands them to the engine. Templates are held by reference only, so
    // a failed load has to discard them explicitly.
    std::vector<std::unique_ptr<Object>> assets;
    std::vector<Ref<GameObject>> templates;
    std::map<std::string, FileEntry, std::less<>> files;
    std::map<std::string, Ref<GameObject>, std::less<>> templatesByPath;
};

/// Reads one file: the objects, components and sub-assets it declares, then (once all of them exist, so that
/// references may point forward) their fields.
class ContentReader final : public ReadContext {
public:
    // A transaction must be open, since its address is taken from the library here. `doc` has to
    // outlive the reader: pending_ keeps pointers to nodes inside it.
    ContentReader(ContentLibrary& library, std::string file, const Json& doc)
        : library_(library), tx_(*library.open_), file_(std::move(file)), doc_(doc) {}

    Object* resolve(const Json& value, const TypeInfo& expected) override;
    // The place is whatever has been pushed at that moment. Code therefore pushes a key before
    // checking its value and need not pop on the failing path, as the reader is given up.
    [[noreturn]] void fail(const std::string& what) override { throw ContentError(file_, pointer(), what); }
    void push(const std::string& key) override { pointer_.push_back(key); }
    void pop() override { pointer_.pop_back(); }

    void readScene(Scene& scene) {
        checkKeys(doc_, {"roots", "assets"}, "a scene");
        readSubAssets();
        need(doc_, "roots", "a scene");
        // A root joins roots_ once it is fully built with its children. Fields come after all
        // roots, so a path in the first root may name an object in the last.
        eachItem(doc_, "roots", "root objects",
                 [&](const Json& root) { roots_.push_back(buildObject(root, nullptr, &scene)); });
        readPending();
    }

    GameObject* readTemplate(const std::string& resourcePath) {
        checkKeys(doc_, {"root", "assets"}, "a template");
        readSubAssets();
        push("root");
        GameObject* root = buildObject(need(doc_, "root", "a template"), nullptr, nullptr);
        pop();
        roots_.push_back(root);
        tx_.templatesByPath[resourcePath] = root;  // before the fields: a template may name itself
        readPending();
        return root;
    }

    void readAssetFile() {
        // Checked ahead of the keys so that a scene or template used as an asset gets this message
        // and not a complaint about the unknown key "root".
        if (doc_.is_object() && !doc_.contains("type") && (doc_.contains("root") || doc_.contains("roots")))
            fail("this is a scene or template, not a data asset");
        checkKeys(doc_, {"type", "name", "fields", "assets"}, "a data asset");
        readSubAssets();
        // Without a "name" the asset is called after its file: "Data/sword.json" gives "sword".
        Object* main = makeAsset(doc_, fs::path(file_).stem().string());
        // The entry is filled before the fields are read. Two asset files may refer to each other:
        // the second finds the first here, where a missing entry would make it load the first
        // again without end.
        ContentLibrary::FileEntry& entry = tx_.files[file_];
        entry.main = main;
        for (const auto& [id, object] : ids_) entry.ids[id] = object;
        readPending();
    }

private:
    // Fields still to be read: the object they belong to, their node in the document and the place
    // to report errors at. `transform` selects readTransform, which accepts extra keys.
    struct Pending {
        Object* target;
        const Json* node;
        std::vector<std::string> pointer;
        bool transform;
    };

    // Gives a JSON pointer such as "/roots/0/components/1". The library escapes the keys when
    // writing it, so a key "a/b" appears as "a~1b".
    std::string pointer() const {
        Json::json_pointer p;
        for (const std::string& key : pointer_) p /= key;
        return p.to_string();
    }

    // Refuses anything but an object, and any key outside the list, so a misspelled optional key
    // is an error instead of being silently dropped. The offending key is pushed first to make it
    // part of the reported place.
    void checkKeys(const Json& node, std::initializer_list<const char*> allowed, const char* what) {
        if (!node.is_object()) fail(cat("expected ", what, " (a JSON object)"));
        for (const auto& item : node.items()) {
            if (std::find_if(allowed.begin(), allowed.end(), [&](const char* k) { return item.key() == k; }) !=
                allowed.end())
                continue;
            push(item.key());
            fail(cat("unknown key \"", item.key(), "\" of ", what));
        }
    }

    const Json& need(const Json& node, const char* key, const char* what) {
        auto it = node.find(key);
        if (it == node.end()) fail(cat(what, " needs \"", key, "\""));
        return *it;
    }

    // A required, non-empty string. Callers handle optional keys by testing contains first.
    std::string text(const Json& node, const char* key) {
        auto it = node.find(key);
        if (it == node.end()) fail(cat("\"", key, "\" is missing"));
        push(key);
        if (!it->is_string() || it->get_ref<const std::string&>().empty()) fail("expected a non-empty string");
        pop();
        return it->get<std::string>();
    }

    // Ids are optional, except that readSubAssets insists on them. Objects, transforms, components
    // and sub-assets of a file share one set of ids, so a component cannot reuse its object's id.
    void registerId(const Json& node, Object* object) {
        if (!node.contains("id")) return;
        push("id");
        const Json& v = node["id"];
        if (!v.is_string() || v.get_ref<const std::string&>().empty()) fail("expected a non-empty string");
        const std::string& id = v.get_ref<const std::string&>();
        // emplace leaves an existing entry alone, so idPlaces_ still holds the place of the first
        // holder for the message.
        auto [it, added] = ids_.emplace(id, object);
        if (!added) fail(cat("duplicate id \"", id, "\" (first at ", idPlaces_[id], ")"));
        pop();
        // Recorded after the pop, so the place is that of the holder and not of its "id" key.
        idPlaces_[id] = pointer();
    }

    const TypeInfo& typeNamed(const Json& node, const char* what) {
        std::string name = text(node, "type");
        const TypeInfo* type = TypeRegistry::instance().find(name);
        push("type");
        if (!type) fail(cat("unknown ", what, " type \"", name, "\"", didYouMean(name, typeNames(false))));
        pop();
        return *type;
    }

    // Makes the object and names it but only queues its fields: they may refer to assets or
    // objects that do not exist yet. The transaction owns the result, and the returned pointer
    // stays good because moving the unique_ptr does not move the object.
    Object* makeAsset(const Json& node, const std::string& defaultName) {
        const TypeInfo& type = typeNamed(node, "asset");
        push("type");
        if (!isAssetType(type)) fail(cat("\"", type.shortName, "\" is not a data asset type"));
        if (!type.create) fail(cat("\"", type.shortName, "\" cannot be made (it is abstract)"));
        pop();
        std::unique_ptr<Object> made = type.create();
        made->setName(node.contains("name") ? text(node, "name") : defaultName);
        Object* raw = made.get();
        tx_.assets.push_back(std::move(made));
        if (node.contains("fields")) pending_.push_back({raw, &node["fields"], withKey("fields"), false});
        return raw;
    }

    void readSubAssets() {
        if (!doc_.is_object() || !doc_.contains("assets")) return;
        eachItem(doc_, "assets", "assets", [&](const Json& node) {
            checkKeys(node, {"id", "type", "name", "fields"}, "an asset");
            need(node, "id", "an asset");
            // A sub-asset without a "name" is named by its id.
            registerId(node, makeAsset(node, text(node, "id")));
        });
    }

    /// Calls `f` on each item of the list `node[key]`, if there is one, with the item's place pushed.
    template <class F>
    void eachItem(const Json& node, const char* key, const char* items, F&& f) {
        // A missing key counts as an empty list. A key that is present must hold an array, so null
        // is refused.
        auto it = node.find(key);
        if (it == node.end()) return;
        push(key);
        if (!it->is_array()) fail(cat("expected an array of ", items));
        for (std::size_t i = 0; i < it->size(); ++i) {
            push(std::to_string(i));
            f((*it)[i]);
            pop();
        }
        pop();
    }

    std::vector<std::string> withKey(const std::string& key) const {
        std::vector<std::string> p = pointer_;
        p.push_back(key);
        return p;
    }

    // Builds an object with its components and children, depth first, and queues their fields.
    // With a scene the object is made in that scene; with a null scene it becomes part of a
    // template. The recursion is bounded by kMaxNesting, as each generation takes two levels of
    // the document, the "children" array and the object in it.
    GameObject* buildObject(const Json& node, Transform* parent, Scene* scene) {
        checkKeys(node, {"name", "id", "tag", "layer", "active", "transform", "components", "children"}, "an object");
        need(node, "name", "an object");
        std::string name = text(node, "name");
        // The transform's type has to be settled before the object exists, because the object is
        // created with it. Its fields wait until later.
        const TypeInfo* transformType = &typeOf<Transform>();
        if (node.contains("transform")) {
            push("transform");
            const Json& t = node["transform"];
            if (!t.is_object()) fail("expected an object of transform fields");
            if (t.contains("type")) {
                transformType = &typeNamed(t, "transform");
                push("type");
                if (!transformType->isA(typeOf<Transform>()) || !transformType->create)
                    fail(cat("\"", transformType->shortName, "\" is not a transform type"));
                pop();
            }
            pop();
        }
        GameObject* go = scene ? GameObject::CreateWith(name, scene, *transformType)
                               : GameObject::CreateTemplateWith(name, *transformType);
        if (parent)
            go->transform()->SetParent(parent, false);
        else if (!scene)
            tx_.templates.push_back(go);  // thrown away with everything under it if the load fails
        registerId(node, go);
        if (node.contains("tag")) go->setTag(text(node, "tag"));
        if (node.contains("layer")) {
            push("layer");
            if (!node["layer"].is_number_integer()) fail("expected an integer");
            go->setLayer(node["layer"].get<int>());
            pop();
        }
        if (node.contains("active")) {
            push("active");
            if (!node["active"].is_boolean()) fail("expected true or false");
            go->SetActive(node["active"].get<bool>());
            pop();
        }
        if (node.contains("transform")) {
            push("transform");
            registerId(node["transform"], go->transform());
            // Queued before the components, so an object's transform fields are read before the
            // fields of its own components. The flag lets "type", "id" and "localEulerAngles"
            // stand among the fields.
            pending_.push_back({go->transform(), &node["transform"], pointer_, true});
            pop();
        }
        eachItem(node, "components", "components", [&](const Json& c) { buildComponent(c, *go); });
        eachItem(node, "children", "objects", [&](const Json& child) { buildObject(child, go->transform(), scene); });
        return go;
    }

    void buildComponent(const Json& node, GameObject& go) {
        checkKeys(node, {"type", "id", "enabled", "fields"}, "a component");
        need(node, "type", "a component");
        const TypeInfo& type = typeNamed(node, "component");
        push("type");
        // Tested before the general component check for the sake of its own message: buildObject
        // has already given the object its transform.
        if (type.isA(typeOf<Transform>())) fail("the transform is given by the object's \"transform\"");
        if (!type.isComponent) fail(cat("\"", type.shortName, "\" is not a component type"));
        if (!type.create) fail(cat("\"", type.shortName, "\" cannot be made (it is abstract)"));
        pop();
        Component* c = go.AddComponent(type);
        registerId(node, c);
        if (node.contains("enabled")) {
            push("enabled");
            // Only a Behaviour can be switched, so "enabled" on any other component is an error,
            // even when it is true.
            auto* b = dynamic_cast<Behaviour*>(c);
            if (!b) fail(cat(type.shortName, " has no enabled switch"));
            if (!node["enabled"].is_boolean()) fail("expected true or false");
            // Set while building, so it is in place before any queued field is read.
            b->setEnabled(node["enabled"].get<bool>());
            pop();
        }
        if (node.contains("fields")) pending_.push_back({c, &node["fields"], withKey("fields"), false});
    }

    void readPending() {
        // Fields may load further files, which add nothing to this list; indices stay valid.
        for (std::size_t i = 0; i < pending_.size(); ++i) {
            // Restores the place where the fields were found, so that an error is reported there
            // although the reader has since moved through the rest of the file.
            pointer_ = pending_[i].pointer;
            if (pending_[i].transform)
                readTransform(static_cast<Transform&>(*pending_[i].target), *pending_[i].node);
            else
                readFields(*pending_[i].target, *pending_[i].node, {});
        }
        pointer_.clear();
    }

    // Works in two passes. The first refuses unknown and run-time keys before a single field of
    // the target is written; the second reads the values. Keys in `special` are skipped by the
    // first pass and are left to the caller.
    void readFields(Object& target, const Json& fields, std::initializer_list<const char*> special) {
        if (!fields.is_object()) fail("expected an object of fields");
        const TypeInfo& type = target.type();
        for (const auto& item : fields.items()) {
            if (std::find_if(special.begin(), special.end(), [&](const char* k) { return item.key() == k; }) !=
                special.end())
                continue;
            const FieldInfo* f = type.findField(item.key());
            if (f && f->stored) continue;
            push(item.key());
            if (!f)
                fail(cat(type.shortName, " has no field \"", item.key(), "\"",
                         didYouMean(item.key(), storedFieldNames(type))));
            fail(cat("\"", item.key(), "\" of ", type.shortName, " is run-time state, not content"));
        }
        // Declaration order, bases first, whatever the order in the file.
        for (const FieldInfo* f : type.allFields()) {
            auto it = fields.find(f->name);
            if (it == fields.end()) continue;
            push(f->name);
            // The reader passes itself as the context, so a reference inside the value comes back
            // to resolve, which may load another file before this call returns.
            f->read(static_cast<void*>(&target), *it, *this);
            pop();
        }
    }

    void readTransform(Transform& t, const Json& node) {
        // "type" and "id" were used by buildObject, and the angles are handled below.
        readFields(t, node, {"type", "id", "localEulerAngles"});
        if (!node.contains("localEulerAngles")) return;
        push("localEulerAngles");
        // Both keys set the same rotation, so giving the two together is refused rather than
        // letting one overwrite the other.
        if (node.contains("localRotation")) fail("give either \"localRotation\" or \"localEulerAngles\"");
        Vector3 degrees;
        FieldTraits<Vector3>::read(degrees, node["localEulerAngles"], *this);
        t.setLocalEulerAngles(degrees);
        pop();
    }

    // Walks the path one name at a time from the roots. "Canvas/Panel" looks up "Canvas" under the
    // null parent, then "Panel" under the transform of the object found. A leading, trailing or
    // doubled slash yields an empty name and fails.
    GameObject* findPath(const std::string& path) {
        if (roots_.empty()) fail(cat("no object at \"", path, "\": this file holds no objects"));
        // The index is built on the first path looked up and again if the number of roots has
        // changed since. Files that use no paths do not pay for it.
        if (indexedRoots_ != roots_.size()) indexNames();
        const Transform* parent = nullptr;
        std::size_t start = 0;
        while (true) {
            std::size_t slash = path.find('/', start);
            std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            if (name.empty()) fail(cat("bad object path \"", path, "\": empty name"));
            const Named* named = nullptr;
            if (auto level = names_.find(parent); level != names_.end())
                if (auto it = level->second.find(name); it != level->second.end()) named = &it->second;
            if (!named) fail(cat("no object at \"", path, "\" in this file"));
            // Applies at every step, not only the last: "A/B" is refused when two roots are named
            // "A", even if just one of them has a child "B".
            if (named->count > 1)
                fail(cat("object path \"", path, "\" is ambiguous: ", named->count, " objects are named \"", name,
                         "\""));
            if (slash == std::string::npos) return named->first;
            parent = named->first->transform();
            start = slash + 1;
        }
    }

    /// The objects of this file by name under each parent (null for the roots): the first in sibling order and
    /// how many share the name, so that a path costs one look-up per name instead of a scan of the siblings.
    void indexNames() {
        names_.clear();
        auto add = [&](const Transform* parent, GameObject* go) {
            Named& named = names_[parent][go->name()];
            // Later objects of the same name only raise the count; `first` stays the earliest
            // among the siblings.
            if (named.count++ == 0) named.first = go;
        };
        // A list of objects still to visit takes the place of recursion. The order in which
        // parents are visited does not matter, since each has its own table and its children are
        // added in sibling order.
        std::vector<GameObject*> todo = roots_;
        for (GameObject* root : roots_) add(nullptr, root);
        while (!todo.empty()) {
            GameObject* go = todo.back();
            todo.pop_back();
            for (Transform* child : go->transform()->children()) {
                add(go->transform(), child->gameObject());
                todo.push_back(child->gameObject());
            }
        }
        indexedRoots_ = roots_.size();
    }

    ContentLibrary& library_;
    ContentLibrary::Transaction& tx_;
    std::string file_;
    const Json& doc_;
    std::vector<std::string> pointer_;
    std::vector<GameObject*> roots_;
    struct Named {
        GameObject* first = nullptr;
        int count = 0;
    };
    using NameIndex = std::unordered_map<std::string, Named>;
    std::unordered_map<const Transform*, NameIndex> names_;
    std::size_t indexedRoots_ = 0;  // roots_.size() when names_ was built
    std::vector<Pending> pending_;
    std::map<std::string, Object*, std::less<>> ids_;
    std::map<std::string, std::string, std::less<>> idPlaces_;
};

// Turns a reference in a field into an object in three steps: check that the form is unambiguous,
// find the object it names, and fit that object to the expected type. JSON null is a valid
// reference to nothing.
Object* ContentReader::resolve(const Json& value, const TypeInfo& expected) {
    if (value.is_null()) return nullptr;
    if (!value.is_object())
        fail("expected a reference: null or an object with \"path\", \"id\", \"asset\" or \"resource\"");
    checkKeys(value, {"path", "component", "id", "asset", "resource"}, "a reference");
    bool path = value.contains("path"), id = value.contains("id"), asset = value.contains("asset"),
         resource = value.contains("resource"), component = value.contains("component");
    // Adds up the flags, and exactly one form must remain. "asset" with "id" counts 0 + 1 + 0 + 0
    // = 1 and passes, since the id then belongs to the asset; "path" with "id" counts 2 and an
    // empty object 0, and both fail. "component" is allowed only beside "path".
    if (path + asset + resource + (id && !asset) != 1 || (component && !path))
        fail(
            "a reference has one of \"path\" (with an optional \"component\"), \"id\", \"asset\" (with an optional "
            "\"id\") or \"resource\"");
    Object* found = nullptr;
    std::string shown;
    if (asset) {
        std::string file = text(value, "asset");
        push("asset");
        // Runs in the open transaction. The current file and place go along so that a missing file
        // is reported where it is referred to.
        const ContentLibrary::FileEntry* entry = library_.loadFile(file, file_, pointer());
        pop();
        if (id) {
            std::string key = text(value, "id");
            // These are the ids of the other file's sub-assets; its main asset is reached by
            // leaving "id" out.
            auto it = entry->ids.find(key);
            push("id");
            if (it == entry->ids.end()) fail(cat("asset file \"", file, "\" has no id \"", key, "\""));
            pop();
            found = it->second.get();
        } else {
            found = entry->main.get();
        }
        shown = file;
    } else if (resource) {
        std::string name = text(value, "resource");
        push("resource");
        found = library_.templateFor(name, file_, pointer());
        if (!found) fail(cat("missing template resource \"", name, "\" (no file Resources/", name, ".json)"));
        pop();
        shown = name;
    } else if (path) {
        shown = text(value, "path");
        push("path");
        found = findPath(shown);
        pop();
        if (component) {
            std::string typeName = text(value, "component");
            push("component");
            const TypeInfo* type = TypeRegistry::instance().find(typeName);
            if (!type || !type->isComponent)
                fail(cat("unknown component type \"", typeName, "\"", didYouMean(typeName, typeNames(true))));
            // findPath returned a GameObject, which makes the cast valid.
            found = static_cast<GameObject*>(found)->GetComponent(*type);
            if (!found) fail(cat("object \"", shown, "\" has no ", typeName));
            pop();
        }
    } else {
        shown = text(value, "id");
        // A plain id is looked up in the current file only. All ids are registered before fields
        // are read, so it may point forward.
        auto it = ids_.find(shown);
        push("id");
        if (it == ids_.end()) fail(cat("no object, component or asset with id \"", shown, "\" in this file"));
        pop();
        found = it->second;
    }
    // An object that already has the expected type is returned as it is; the conversions below
    // apply only when it does not fit.
    if (found->type().isA(expected)) return found;
    // An object stands for its component of the expected type, and a component for its object.
    if (expected.isComponent)
        if (auto* go = dynamic_cast<GameObject*>(found)) {
            if (Component* c = go->GetComponent(expected)) return c;
            fail(cat("object \"", shown, "\" has no ", expected.shortName));
        }
    if (&expected == &typeOf<GameObject>())
        if (auto* c = dynamic_cast<Component*>(found)) return c->gameObject();
    fail(cat("expected a reference to a ", expected.shortName, ", but \"", shown, "\" is a ", found->type().shortName));
}

// ---- the library ----

ContentLibrary::ContentLibrary() = default;
ContentLibrary::~ContentLibrary() = default;

void ContentLibrary::mount(const fs::path& folder) {
    std::error_code ec;
    // Resolves links and "..", so that root_ can be compared component by component with the
    // resolved paths in inside. A failure here leaves the earlier mount as it was.
    fs::path root = fs::canonical(folder, ec);
    if (ec || !fs::is_directory(root))
        throw ContentError("", "", cat("the content folder \"", folder.string(), "\" does not exist"));
    root_ = root;
    startScene_.clear();
    files_.clear();
    // Looks at the entry itself without following a link, so a link whose target is gone does not
    // pass for an absent file. Without the file the start scene stays empty.
    if (fs::exists(fs::symlink_status(root_ / "content.json"))) {
        Json doc = parseFile(inside("content.json", "content.json", "content.json", ""), "content.json");
        if (!doc.is_object()) throw ContentError("content.json", "", "expected a JSON object");
        for (const auto& item : doc.items()) {
            if (item.key() != "startScene")
                throw ContentError("content.json", "/" + item.key(), cat("unknown key \"", item.key(), "\""));
            if (!item.value().is_string()) throw ContentError("content.json", "/startScene", "expected a string");
            startScene_ = item.value().get<std::string>();
        }
    }
    // The function captures nothing and asks the engine for the library on each call. A
    // ContentError becomes a false result with its text in `error`; other exceptions pass through.
    Engine::current().scenes().setSource([](std::string_view name, Scene& scene, std::string& error) {
        ContentLibrary& library = Engine::current().service<ContentLibrary>();
        try {
            library.buildScene(name, scene);
            return true;
        } catch (const ContentError& e) {
            error = e.what();
            if (library.onError) library.onError(e);  // the scene manager logs the failure itself
            return false;
        }
    });
}

// Resolves a content path and refuses one that ends outside the root. `relative` is the path to
// open, with any folder prefix and extension added; `shown` is what the content or caller wrote,
// used for the messages and the tests for empty and absolute paths.
fs::path ContentLibrary::inside(const std::string& relative, const std::string& shown, const std::string& file,
                                const std::string& place) const {
    if (shown.empty()) throw ContentError(file, place, "empty content path");
    if (relative.find('\0') != std::string::npos)
        throw ContentError(file, place, "a content path cannot hold a NUL byte");
    // Tests `shown` because a prefix hides the leading slash: "Scenes/" put before an absolute
    // path is no longer absolute. Without a prefix, root_ / relative would drop the root
    // altogether.
    if (fs::path(shown).is_absolute())
        throw ContentError(
            file, place, cat("the path \"", shown, "\" is absolute; content paths are relative to the content folder"));
    // The weak form accepts a path that does not exist, so callers can report a missing file
    // themselves. Links and ".." are resolved before the comparison with the root.
    fs::path full = fs::weakly_canonical(root_ / relative);
    if (!within(root_, full))
        throw ContentError(file, place, cat("the path \"", shown, "\" leaves the content folder"));
    return full;
}

// Runs `body` and keeps what it loaded only if it returns. The result is stored before the commit,
// so `body` has to return a value.
template <class F>
auto ContentLibrary::transact(F&& body) {
    // A load started within another joins it: nothing is kept until the outermost body returns,
    // and an exception undoes the nested files too.
    if (open_) return body();
    Transaction tx;
    open_ = &tx;
    ObjectTable& table = objectTable();
    table.setLoadingContent(true);
    auto close = [&] {
        open_ = nullptr;
        table.setLoadingContent(false);
    };
    try {
        auto result = body();
        // Closed before anything is handed over, so the commit itself runs with no transaction
        // open.
        close();
        for (auto& asset : tx.assets) Engine::current().adoptAsset(std::move(asset));
        for (auto& [file, entry] : tx.files) files_[file] = std::move(entry);
        for (auto& [path, root] : tx.templatesByPath) templates_[path] = root;
        return result;
    } catch (...) {
        close();
        // Templates go before the assets, so the objects that may refer to assets are discarded
        // while those assets still exist. Only roots are listed; whatever is below them goes with
        // them.
        for (const Ref<GameObject>& root : tx.templates)
            if (root) EngineInternals::discard(Engine::current(), root.get());
        tx.assets.clear();
        throw;
    }
}

// "Menu" is read from "Scenes/Menu.json". The scene's document is not cached and is parsed on
// every call, while the assets and templates it refers to are reused.
void ContentLibrary::buildScene(std::string_view name, Scene& scene) {
    transact([&] {
        if (!mounted()) throw ContentError("", "", "no content folder is mounted");
        std::string file = cat("Scenes/", name, ".json");
        fs::path full = inside(file, std::string(name), "", "");
        if (!fs::is_regular_file(full))
            throw ContentError("", "", cat("no scene \"", name, "\" (", file, " does not exist)"));
        Json doc = parseFile(full, file);
        ContentReader(*this, file, doc).readScene(scene);
        // Only there to give transact a value to return.
        return true;
    });
}

// Null when there is no such file; a file that exists but cannot be read or is malformed throws.
GameObject* ContentLibrary::loadTemplate(std::string_view path) {
    return transact([&] { return templateFor(std::string(path), "", ""); });
}

// Needs an open transaction. The path is first tried as written, which finds registered templates
// even with nothing mounted. It is then reduced to a key, so "ui/./Button" and "ui/Button" share
// one template. An entry whose object is gone is passed over and the file is read again.
GameObject* ContentLibrary::templateFor(const std::string& path, const std::string& from, const std::string& place) {
    if (auto it = templates_.find(path); it != templates_.end() && it->second) return it->second.get();
    if (!mounted()) return nullptr;
    fs::path full = inside(cat("Resources/", path, ".json"), path, from, place);
    // One key per file, however the path was spelled.
    std::string key = full.lexically_relative(root_ / "Resources").replace_extension().generic_string();
    if (auto it = templates_.find(key); it != templates_.end() && it->second) return it->second.get();
    // Finds templates that are still being read, which lets a template refer to itself or two
    // refer to each other without loading forever.
    if (auto it = open_->templatesByPath.find(key); it != open_->templatesByPath.end()) return it->second.get();
    if (!fs::is_regular_file(full)) return nullptr;
    std::string file = full.lexically_relative(root_).generic_string();
    Json doc = parseFile(full, file);
    return ContentReader(*this, file, doc).readTemplate(key);
}

Object* ContentLibrary::loadAsset(std::string_view file) {
    return transact([&] { return loadFile(std::string(file), "", "")->main.get(); });
}

// Returns the entry of an asset file, loading it on first use. The key is the resolved path
// relative to the root, so different spellings of a path lead to one entry. Must run within a
// transaction.
const ContentLibrary::FileEntry* ContentLibrary::loadFile(const std::string& relative, const std::string& from,
                                                          const std::string& place) {
    if (!mounted()) throw ContentError(from, place, "no content folder is mounted");
    fs::path full = inside(relative, relative, from, place);
    std::string key = full.lexically_relative(root_).generic_string();
    if (auto it = files_.find(key); it != files_.end()) return &it->second;
    // The file may still be in the middle of loading: its objects exist, but their fields may not
    // have been read yet. That is enough to refer to them.
    if (auto it = open_->files.find(key); it != open_->files.end()) return &it->second;
    if (!fs::is_regular_file(full)) throw ContentError(from, place, cat("missing asset file \"", relative, "\""));
    Json doc = parseFile(full, key);
    ContentReader(*this, key, doc).readAssetFile();
    // Further files added while reading do not move this entry, since map nodes stay in place.
    return &open_->files.at(key);
}

// Replaces a template already known under this path. The path is stored as given, without the
// reduction that templateFor applies, and a later look-up by the same spelling finds it before the
// disk is tried.
void ContentLibrary::registerTemplate(std::string path, GameObject* root) { templates_[std::move(path)] = root; }

// A handler in onError takes the place of the log, so an error is not reported twice.
void ContentLibrary::report(const ContentError& error) {
    if (onError)
        onError(error);
    else
        Debug::LogError(error.what());
}

}  // namespace platform
