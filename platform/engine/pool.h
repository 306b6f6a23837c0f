#pragma once
// Storage for the engine's many small objects, components and game objects: objects of one kind share a pool
// of cache-line slots in huge-page arenas, so that a pass over many of them walks compact memory rather than
// the whole heap. Under the address sanitizer every object is an ordinary heap allocation, so that a use after
// free is still caught. Made and freed on the engine's thread.
#include <cstddef>

namespace platform::detail {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kPooledObjects = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kPooledObjects = false;
#else
inline constexpr bool kPooledObjects = true;
#endif
#else
inline constexpr bool kPooledObjects = true;
#endif

/// `size` bytes aligned to `align` from the pool of `key` (a type, or null for one pool per size).
void* poolTake(const void* key, std::size_t size, std::size_t align);
/// Gives back what poolTake gave, with the alignment it was asked for.
void poolGive(void* p, std::size_t align);

}  // namespace platform::detail
