#include "platform/engine/pool.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace platform::detail {

// Storage comes in blocks aligned to their size; a block starts with the pool it belongs to, so a delete finds
// its pool from the address alone. Slots are whole cache lines. An object too large for a block, or aligned beyond
// a cache line, gets a block of its own (no pool).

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

void* poolTake(const void* key, std::size_t size, std::size_t align) {
    if (!kPooledObjects)  // the form poolGive pairs with
        return align > __STDCPP_DEFAULT_NEW_ALIGNMENT__ ? ::operator new(size, std::align_val_t(align))
                                                        : ::operator new(size);
    return take(key, size, align);
}

void poolGive(void* p, std::size_t align) {
    if (kPooledObjects) return give(p);
    if (align > __STDCPP_DEFAULT_NEW_ALIGNMENT__)
        ::operator delete(p, std::align_val_t(align));
    else
        ::operator delete(p);
}

}  // namespace platform::detail
