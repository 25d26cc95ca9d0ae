#include "QueryEngine/PathIdTable.h"

#include <bit>
#include <utility>

namespace kelvane {
namespace {

// At most half full, so a miss ends after a probe or two.
std::size_t capacityFor(std::size_t count) {
    return std::bit_ceil(std::max<std::size_t>(count * 2, 16));
}

} // namespace

void PathIdTable::reserve(std::size_t count) {
    if (capacityFor(count) > slots_.size())
        grow(capacityFor(count));
}

void PathIdTable::insert(std::size_t hash, std::int64_t id) {
    if (capacityFor(size_ + 1) > slots_.size())
        grow(capacityFor(size_ + 1));
    place({hash, id});
    ++size_;
}

void PathIdTable::place(const Slot& slot) {
    std::size_t index = slot.hash & mask_;
    while (slots_[index].id != emptyID)
        index = (index + 1) & mask_;
    slots_[index] = slot;
}

void PathIdTable::grow(std::size_t minimumCapacity) {
    auto previous = std::exchange(slots_, decltype(slots_)(minimumCapacity));
    mask_ = minimumCapacity - 1;
    for (const Slot& slot : previous)
        if (slot.id != emptyID)
            place(slot);
}

} // namespace kelvane
