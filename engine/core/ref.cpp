/*
 * Hands out handle slots and reuses released ones through a free list that is linked by nextFree
 * and ends at UINT32_MAX.
 */
#include "engine/core/ref.hpp"

namespace ry {

HandleTable& HandleTable::Get() {
    static HandleTable table;
    return table;
}

uint32_t HandleTable::Acquire(Object* object) {
    uint32_t index;
    if (freeHead_ != UINT32_MAX) {
        index = freeHead_;
        freeHead_ = slots_[index].nextFree;
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    slots_[index].object = object;
    ++live_;
    return index;
}

void HandleTable::Release(uint32_t index) {
    Slot& s = slots_[index];
    s.object = nullptr;
    // Refs bound to the old object keep failing IsLive even after the slot is reused.
    ++s.generation;
    s.nextFree = freeHead_;
    freeHead_ = index;
    --live_;
}

}  // namespace ry
