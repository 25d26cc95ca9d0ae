#include "DuplicateIndex/SlotHashTable.h"

#include <algorithm>
#include <bit>

namespace kelvane::duplicateindex {

namespace {

/// Grown past three quarters full: linear probing stays short below that.
std::size_t cellsFor(std::size_t count) {
    return std::bit_ceil(std::max<std::size_t>(16, count + count / 3 + 1));
}

} // namespace

void SlotHashTable::reserve(std::size_t count) {
    if (cellsFor(count) > cells_.size())
        rehash(cellsFor(count));
}

void SlotHashTable::clear() {
    cells_.clear();
    cells_.shrink_to_fit();
    count_ = 0;
    shift_ = 64;
}

void SlotHashTable::insert(std::uint32_t slot, std::size_t hash) {
    if ((count_ + 1) * 4 > cells_.size() * 3)
        rehash(cellsFor(count_ + 1));
    place({slot + 1, fragmentOf(hash)});
    ++count_;
}

void SlotHashTable::place(Cell cell) {
    std::size_t index = homeOf(cell.fragment);
    while (cells_[index].slotPlusOne != 0)
        index = (index + 1) & mask();
    cells_[index] = cell;
}

void SlotHashTable::erase(std::uint32_t slot, std::size_t hash) {
    if (cells_.empty())
        return;
    const std::uint32_t fragment = fragmentOf(hash);
    std::size_t hole = homeOf(fragment);
    while (cells_[hole].slotPlusOne != slot + 1) {
        if (cells_[hole].slotPlusOne == 0)
            return;
        hole = (hole + 1) & mask();
    }
    // Shifts back each later cell of the run that may take the hole without being put before
    // its home, so that no probe meets an empty cell before what it looks for.
    for (std::size_t next = (hole + 1) & mask(); cells_[next].slotPlusOne != 0;
         next = (next + 1) & mask()) {
        const std::size_t home = homeOf(cells_[next].fragment);
        const bool homeAfterHole = ((home - hole - 1) & mask()) < ((next - hole) & mask());
        if (homeAfterHole)
            continue;
        cells_[hole] = cells_[next];
        hole = next;
    }
    cells_[hole] = Cell{};
    --count_;
}

void SlotHashTable::rehash(std::size_t cellCount) {
    std::vector<Cell> old = std::move(cells_);
    cells_.assign(cellCount, Cell{});
    shift_ = 64 - static_cast<unsigned>(std::countr_zero(cellCount));
    for (const Cell& cell : old) {
        if (cell.slotPlusOne != 0)
            place(cell);
    }
}

} // namespace kelvane::duplicateindex
