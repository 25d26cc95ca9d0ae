#include "QueryEngine/PathIdTable.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <utility>

namespace kelvane {
namespace {

// At most half full, so a miss ends after a probe or two.
std::size_t capacityFor(std::size_t count) {
    return std::bit_ceil(std::max<std::size_t>(count * 2, 16));
}

// Slots are placed by the 32 bits of hash they keep, so a table has at most 2^32 slots, half of
// them used.
constexpr std::int64_t idLimit = std::int64_t{1} << 31;

} // namespace

void PathIdTable::reserve(std::size_t count) {
    count = std::min(count, static_cast<std::size_t>(idLimit));
    if (capacityFor(count) > slots_.size())
        grow(capacityFor(count));
}

void PathIdTable::insert(std::size_t hash, std::int64_t id) {
    if (id < 0 || id >= idLimit)
        throw std::length_error("path table ids end at 2^31");
    if (capacityFor(size_ + 1) > slots_.size())
        grow(capacityFor(size_ + 1));
    place({tagOf(hash), static_cast<std::uint32_t>(id)});
    ++size_;
}

void PathIdTable::place(const Slot& slot) {
    std::size_t index = indexOf(slot.tag);
    while (slots_[index].id != emptyID)
        index = (index + 1) & mask_;
    slots_[index] = slot;
}

void PathIdTable::grow(std::size_t minimumCapacity) {
    auto previous = std::exchange(slots_, decltype(slots_)(minimumCapacity));
    mask_ = minimumCapacity - 1;
    shift_ = 32 - std::countr_zero(minimumCapacity);
    for (const Slot& slot : previous)
        if (slot.id != emptyID)
            place(slot);
}

} // namespace kelvane
