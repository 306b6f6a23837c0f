#pragma once
// Objects of the run (game objects, components, data assets), their instance ids and weak references.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

/// In a class: lets the class's REFLECT block (reflection.h) register its private members.
#define REFLECT_PRIVATE(Type) friend void reflectType(Type*)

namespace platform {

class TypeInfo;
class Object;
void Destroy(Object* object);
void detailStampType(Object* object, const TypeInfo* type);

/// Generational slot of an object in the engine's object table; index 0 is the null handle.
struct Handle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    explicit operator bool() const { return index != 0; }
    friend bool operator==(Handle, Handle) = default;
};

/// Base of everything that references can name: game objects, components and data assets.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// Unique in the run; negative for objects made at run time, positive for loaded content.
    int GetInstanceID() const { return instanceId_; }
    /// The object's name; a component answers with its game object's name.
    virtual const std::string& name() const = 0;
    virtual void setName(std::string name) = 0;
    /// Slot in the object table; references hold this, never the pointer.
    Handle handle() const { return handle_; }
    /// Reflected type of the most derived class (set when the object is made through the registry).
    const TypeInfo& type() const { return *type_; }
    /// True from Destroy until the end of the frame, when the object is removed.
    bool destroying() const { return destroying_; }

protected:
    Object();

private:
    friend class ObjectTable;
    friend class TypeInfo;
    friend void detailStampType(Object*, const TypeInfo*);
    friend class GameObject;
    friend void Destroy(Object*);
    // Ordered so that a derived class's first small members fill the tail: a behaviour's hot state then fits
    // one cache line (see Behaviour).
    Handle handle_;
    const TypeInfo* type_ = nullptr;
    int instanceId_ = 0;
    bool destroying_ = false;
};

/// An object that keeps its own name: game objects and data assets. Components keep none (they answer with
/// their object's), which keeps them small.
class NamedObject : public Object {
public:
    const std::string& name() const override { return name_; }
    void setName(std::string name) override { name_ = std::move(name); }

protected:
    NamedObject() = default;

private:
    std::string name_;
};

/// The engine's table of live objects. Objects register on construction and leave on destruction;
/// a handle whose generation no longer matches resolves to null.
class ObjectTable {
public:
    Handle add(Object* object);
    void remove(Handle handle);
    Object* get(Handle handle) const {
        if (handle.index == 0 || handle.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[handle.index];
        return slot.generation == handle.generation ? slot.object : nullptr;
    }
    /// Content loading gives positive ids; everything else is made at run time and gets negative ids.
    void setLoadingContent(bool loading) { loadingContent_ = loading; }
    int nextInstanceId() { return loadingContent_ ? nextLoadedId_++ : nextRuntimeId_--; }
    std::size_t size() const { return slots_.size() - free_.size() - 1; }

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 0;
    };
    std::vector<Slot> slots_{Slot{}};
    std::vector<std::uint32_t> free_;
    bool loadingContent_ = false;
    int nextLoadedId_ = 1;
    int nextRuntimeId_ = -1;
};

/// The object table of the current engine.
ObjectTable& objectTable();

/// Weak, non-owning reference to an object: reads as unset once its target is removed at the end of the
/// frame in which it was destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle_(target ? static_cast<const Object*>(target)->handle() : Handle{}) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    /// The target, or null when unset or removed.
    T* get() const { return handle_ ? static_cast<T*>(objectTable().get(handle_)) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }
    Handle handle() const { return handle_; }
    void reset() { handle_ = {}; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    Handle handle_;
};

}  // namespace platform
