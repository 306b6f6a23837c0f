/*
 * Gives each object a table slot for its lifetime. Freed slots are reused, last freed first, and a
 * generation per slot makes handles to earlier occupants read as null.
 */
#include "platform/engine/object.h"

namespace platform {

Object::Object() : handle_(objectTable().add(this)), instanceId_(objectTable().nextInstanceId()) {}

Object::~Object() { objectTable().remove(handle_); }

Handle ObjectTable::add(Object* object) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({});
    }
    slots_[index].object = object;
    return Handle{index, slots_[index].generation};
}

void ObjectTable::remove(Handle handle) {
    if (get(handle) == nullptr) return;
    Slot& slot = slots_[handle.index];
    slot.object = nullptr;
    // A handle {3, 0} stops matching once slot 3 is at generation 1.
    ++slot.generation;
    free_.push_back(handle.index);
}

}  // namespace platform
