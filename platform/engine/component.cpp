#include <cstdint>
#include <cstdlib>
#include <map>
#include <mutex>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "platform/engine/engine.h"
#include "platform/engine/reflect.h"
#include "platform/engine/routine_scheduler.h"

namespace platform {

// ---- component pools ----
//
// Storage comes in blocks aligned to their size; a block starts with the pool it belongs to, so a delete finds
// its pool from the address alone. Slots are whole cache lines. A component too large for a block, or aligned
// beyond a cache line, gets a block of its own (no pool). Under the address sanitizer every component is an
// ordinary heap allocation (detail::kPooledComponents).

namespace {

constexpr std::size_t kBlock = 64 * 1024;
constexpr std::size_t kLine = 64;
constexpr std::size_t kHeader = kLine;  // keeps the slots on cache-line boundaries

struct Pool {
    std::size_t slot;
    std::vector<void*> free;
    char* next = nullptr;
    char* end = nullptr;
};

struct Pools {
    std::mutex mutex;
    std::map<std::pair<const void*, std::size_t>, Pool> byKey;  // (type or null, slot size)
};

Pools& pools() {
    static auto* all = new Pools();  // outlives every engine, including ones destroyed at exit
    return *all;
}

// Pool blocks are cut from arenas of huge pages where the system gives them, so that a pass over many
// components does not miss the TLB on every call. Called under the pools' lock; arenas are never returned.
char* arenaBlock() {
#if defined(__linux__)
    static char* next = nullptr;
    static char* end = nullptr;
    static bool unavailable = false;
    if (next == end && !unavailable) {
        constexpr std::size_t kArena = 2 * 1024 * 1024;
        // Map twice the size and trim, so that the arena starts on a huge-page boundary.
        void* raw = ::mmap(nullptr, 2 * kArena, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (raw == MAP_FAILED) {
            unavailable = true;
        } else {
            auto start = reinterpret_cast<std::uintptr_t>(raw);
            std::uintptr_t aligned = (start + kArena - 1) & ~(kArena - 1);
            if (aligned != start) ::munmap(raw, aligned - start);
            if (std::size_t tail = start + kArena - aligned) ::munmap(reinterpret_cast<void*>(aligned + kArena), tail);
            next = reinterpret_cast<char*>(aligned);
            end = next + kArena;
            ::madvise(next, kArena, MADV_HUGEPAGE);  // a hint: without it the arena is ordinary pages
        }
    }
    if (next != end) {
        char* block = next;
        next += kBlock;
        return block;
    }
#endif
    auto* block = static_cast<char*>(std::aligned_alloc(kBlock, kBlock));
    if (!block) throw std::bad_alloc();
    return block;
}

char* newBlock(Pool* owner, std::size_t bytes) {
    char* block;
    if (owner) {
        block = arenaBlock();
    } else {
        block = static_cast<char*>(std::aligned_alloc(kBlock, (bytes + kBlock - 1) / kBlock * kBlock));
        if (!block) throw std::bad_alloc();
    }
    *reinterpret_cast<Pool**>(block) = owner;
    return block;
}

void* take(const void* key, std::size_t size, std::size_t align) {
    if (align > kLine) return newBlock(nullptr, align + size) + align;
    if (size > kBlock - kHeader) return newBlock(nullptr, kHeader + size) + kHeader;
    // Whole cache lines: no component shares a line, every slot is aligned to one, and a behaviour's first line
    // holds its vtable pointer and its first fields, so that a moment's call on a small one reads one line.
    std::size_t slot = (size + kLine - 1) / kLine * kLine;
    Pools& all = pools();
    std::lock_guard lock(all.mutex);
    Pool& pool = all.byKey.try_emplace({key, slot}, Pool{slot, {}, nullptr, nullptr}).first->second;
    if (!pool.free.empty()) {
        void* p = pool.free.back();
        pool.free.pop_back();
        return p;
    }
    if (pool.next == nullptr || pool.end - pool.next < static_cast<std::ptrdiff_t>(slot)) {
        char* block = newBlock(&pool, kBlock);
        pool.next = block + kHeader;
        pool.end = block + kBlock;
    }
    void* p = pool.next;
    pool.next += slot;
    return p;
}

void give(void* p) {
    if (!p) return;
    char* block = reinterpret_cast<char*>(reinterpret_cast<std::uintptr_t>(p) & ~(kBlock - 1));
    Pool* pool = *reinterpret_cast<Pool**>(block);
    if (!pool) return std::free(block);
    std::lock_guard lock(pools().mutex);
    pool->free.push_back(p);
}

}  // namespace

void* Component::allocate(const TypeInfo& type, std::size_t size, std::size_t align) {
    if (!detail::kPooledComponents)  // the form a delete of the type will pair with
        return align > __STDCPP_DEFAULT_NEW_ALIGNMENT__ ? ::operator new(size, std::align_val_t(align))
                                                        : ::operator new(size);
    return take(&type, size, align);
}
void* Component::operator new(std::size_t size) {
    if (!detail::kPooledComponents) return ::operator new(size);
    return take(nullptr, size, alignof(std::max_align_t));
}
void* Component::operator new(std::size_t size, std::align_val_t align) {
    if (!detail::kPooledComponents) return ::operator new(size, align);
    return take(nullptr, size, static_cast<std::size_t>(align));
}
void Component::operator delete(void* p) {
    if (!detail::kPooledComponents) return ::operator delete(p);
    give(p);
}
void Component::operator delete(void* p, std::align_val_t align) {
    if (!detail::kPooledComponents) return ::operator delete(p, align);
    give(p);
}

Transform* Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
void Component::setName(std::string name) { gameObject_->setName(std::move(name)); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }
void Component::SendMessage(std::string_view name, const Arg& arg) const { gameObject_->SendMessage(name, arg); }

void Behaviour::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    GameObject* go = gameObject();
    if (!go->activeInHierarchy() || destroying()) return;
    if (enabled)
        go->enableBehaviour(*this);
    else
        go->disableBehaviour(*this);
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject()->activeInHierarchy(); }

RoutineId Behaviour::StartCoroutine(Routine routine) {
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
    return StartCoroutine(info->start(this));
}

void Behaviour::StopCoroutine(RoutineId id) { Engine::current().routines().stop(id); }
void Behaviour::StopAllCoroutines() { Engine::current().routines().stopAll(*this); }

void Behaviour::Invoke(std::string_view name, float delay) {
    Engine::current().routines().invoke(*this, std::string(name), delay);
}
void Behaviour::CancelInvoke(std::string_view name) { Engine::current().routines().cancelInvoke(*this, name); }
bool Behaviour::IsInvoking(std::string_view name) const { return Engine::current().routines().isInvoking(*this, name); }

REFLECT(Component) { reflect<Component>("Component", "platform.Component").base<Object>(); }

REFLECT(Behaviour) {
    reflect<Behaviour>("Behaviour", "platform.Behaviour")
        .base<Component>()
        .property("enabled", &Behaviour::enabled, &Behaviour::setEnabled)
        .property("isActiveAndEnabled", &Behaviour::isActiveAndEnabled);
}

}  // namespace platform
