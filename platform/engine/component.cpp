/*
 * Connects components to what surrounds them. Storage comes from the pools; name, tag and messages
 * are forwarded to the owning game object; routines and delayed calls go to the current engine's
 * scheduler with this behaviour as their owner. A change of the enabled switch is handed to the
 * game object, which must be active for anything beyond the flag to happen. The end registers both
 * classes for reflection, Behaviour on top of Component.
 */
#include <utility>

#include "platform/engine/engine.h"
#include "platform/engine/pool.h"
#include "platform/engine/reflect.h"
#include "platform/engine/routine_scheduler.h"

namespace platform {

void* Component::allocate(const TypeInfo& type, std::size_t size, std::size_t align) {
    return detail::poolTake(&type, size, align);
}
// Plain new knows only a size, so it passes no type, where allocate() passes the type to take
// from.
void* Component::operator new(std::size_t size) { return detail::poolTake(nullptr, size, alignof(std::max_align_t)); }
void* Component::operator new(std::size_t size, std::align_val_t align) {
    return detail::poolTake(nullptr, size, static_cast<std::size_t>(align));
}
void Component::operator delete(void* p) { detail::poolGive(p, alignof(std::max_align_t)); }
void Component::operator delete(void* p, std::align_val_t align) {
    detail::poolGive(p, static_cast<std::size_t>(align));
}

Transform* Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
void Component::setName(std::string name) { gameObject_->setName(std::move(name)); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }
void Component::SendMessage(std::string_view name, const Arg& arg) const { gameObject_->SendMessage(name, arg); }

void Behaviour::setEnabled(bool enabled) {
    // Setting the same value again must not call OnEnable or OnDisable a second time.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    GameObject* go = gameObject();
    // On an inactive object, or during destruction, only the flag changes. It is written before
    // this test, so callbacks run from below already read the new value.
    if (!go->activeInHierarchy() || destroying()) return;
    if (enabled)
        go->enableBehaviour(*this);
    else
        go->disableBehaviour(*this);
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject()->activeInHierarchy(); }

RoutineId Behaviour::StartCoroutine(Routine routine) {
    // Only the object's activity counts here: a disabled behaviour on an active object can still
    // start a routine. On refusal the routine is dropped and an empty id returned.
    if (!gameObject()->activeInHierarchy()) {
        Debug::LogError(cat("Coroutine couldn't be started because the game object '", name(), "' is inactive!"), this);
        return {};
    }
    return Engine::current().routines().start(*this, std::move(routine));
}

RoutineId Behaviour::StartCoroutine(std::string_view name) {
    const RoutineInfo* info = type().findRoutine(name);
    if (!info) {
        Debug::LogError(cat(type().shortName, " has no routine ", name), this);
        return {};
    }
    // The routine is made first and then passes through the other overload, so the check for an
    // inactive object applies to named routines too.
    return StartCoroutine(info->start(this));
}

void Behaviour::StopCoroutine(RoutineId id) { Engine::current().routines().stop(id); }
void Behaviour::StopAllCoroutines() { Engine::current().routines().stopAll(*this); }

void Behaviour::Invoke(std::string_view name, float delay) {
    // The name is copied because the caller's view may be gone by the time the delay has passed.
    Engine::current().routines().invoke(*this, std::string(name), delay);
}
void Behaviour::CancelInvoke(std::string_view name) { Engine::current().routines().cancelInvoke(*this, name); }
bool Behaviour::IsInvoking(std::string_view name) const { return Engine::current().routines().isInvoking(*this, name); }

REFLECT(Component) { reflect<Component>("Component", "platform.Component").base<Object>(); }

// The enabled property is registered with setEnabled as its setter, so a write through reflection
// has the same effects as a direct call.
REFLECT(Behaviour) {
    reflect<Behaviour>("Behaviour", "platform.Behaviour")
        .base<Component>()
        .property("enabled", &Behaviour::enabled, &Behaviour::setEnabled)
        .property("isActiveAndEnabled", &Behaviour::isActiveAndEnabled);
}

}  // namespace platform
