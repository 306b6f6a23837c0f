#pragma once
// The description of a type, made on first use: what creating, adding and finding components by type need,
// without the registration builder or the JSON library.
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/engine/component.h"
#include "platform/engine/reflection.h"

namespace platform {

namespace detail {
void stampType(Object* object, const TypeInfo* type);
std::string demangle(const char* name);

// A moment counts as defined when the parameterless function found in T is declared below Behaviour. A type
// may hide the name with an overload of another signature (an animator's Update(float)): that defines nothing.
template <class C>
constexpr bool declaredBelowBehaviour(void (C::*)()) {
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

template <class T>
TypeInfo& makeType() {
    auto* info = new TypeInfo();  // lives for the program, like the registry
    info->fullName = demangle(typeid(T).name());
    info->shortName =
        info->fullName.substr(info->fullName.rfind(':') == std::string::npos ? 0 : info->fullName.rfind(':') + 1);
    info->isObject = std::is_base_of_v<Object, T>;
    info->isComponent = std::is_base_of_v<Component, T>;
    info->moments = momentsOf<T>();
    if constexpr (std::is_base_of_v<Object, T>) {
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            info->create = [info]() -> std::unique_ptr<Object> {
                auto made = makeObject<T>(*info);
                stampType(made.get(), info);
                return made;
            };
        }
    } else if constexpr (std::is_default_constructible_v<T>) {
        info->createRecord = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
    }
    return *info;
}

/// `self` as T: objects are passed as Object*, records as T*.
template <class T>
T* as(void* self) {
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

template <class T>
TypeInfo& typeOf() {
    static TypeInfo& info = detail::makeType<T>();
    return info;
}

}  // namespace platform
