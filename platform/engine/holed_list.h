#pragma once
// Lists of a hierarchy (a scene's roots, a transform's children) whose removals leave holes (null), closed once
// they are half of the list or when it is next read whole; each item keeps where it was last seen as a hint, so
// that removing many items one by one costs each a constant share.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace platform::detail {

/// Where `item` is in `list`, looking at `hint` first; list.size() if it is not there.
template <class T>
std::size_t placeOf(const std::vector<T*>& list, const T* item, std::size_t hint) {
    if (hint < list.size() && list[hint] == item) return hint;
    return static_cast<std::size_t>(std::find(list.begin(), list.end(), item) - list.begin());  // moved since
}

/// Leaves a hole where `item` is in `list`, looking at `hint` first; false if it is not there.
template <class T>
bool leaveHole(std::vector<T*>& list, const T* item, std::size_t hint) {
    const std::size_t at = placeOf(list, item, hint);
    if (at == list.size()) return false;
    list[at] = nullptr;
    return true;
}

/// Closes the holes of `list`, keeping the order of the rest and telling each item its new place.
template <class T, class Place>
void closeHoles(std::vector<T*>& list, Place&& place) {
    std::size_t out = 0;
    for (T* item : list) {
        if (!item) continue;
        place(*item, out);
        list[out++] = item;
    }
    list.resize(out);
}

}  // namespace platform::detail
