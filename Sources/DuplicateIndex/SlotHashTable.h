#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kelvane::duplicateindex {

/// A multiset of slot numbers keyed by a hash their owner computes: open addressing with linear
/// probing, each cell the slot and 32 bits of its hash, so that an entry costs about a tenth of
/// a node-based set's and growing needs no hash made again. Several slots may share a hash;
/// telling them apart is the owner's.
class SlotHashTable {
public:
    std::size_t size() const { return count_; }
    void reserve(std::size_t count);
    void clear();

    void insert(std::uint32_t slot, std::size_t hash);
    /// Removes `slot`, which is held under `hash`.
    void erase(std::uint32_t slot, std::size_t hash);

    /// Calls `visit(slot)` for each slot held under a hash like `hash` (a few may be under
    /// another hash), until it returns false.
    template <typename Visit>
    void forEachCandidate(std::size_t hash, const Visit& visit) const {
        if (cells_.empty())
            return;
        const std::uint32_t fragment = fragmentOf(hash);
        for (std::size_t index = homeOf(fragment);; index = (index + 1) & mask()) {
            const Cell& cell = cells_[index];
            if (cell.slotPlusOne == 0)
                return;
            if (cell.fragment == fragment && !visit(cell.slotPlusOne - 1))
                return;
        }
    }

    /// Asks for the memory forEachCandidate of `hash` reads first: a caller that knows its next
    /// keys a little ahead waits for one lookup's cell only while it does other work.
    void prefetch(std::size_t hash) const {
        if (!cells_.empty())
            __builtin_prefetch(&cells_[homeOf(fragmentOf(hash))]);
    }

private:
    struct Cell {
        /// 0 for an empty cell.
        std::uint32_t slotPlusOne = 0;
        std::uint32_t fragment = 0;
    };

    static std::uint32_t fragmentOf(std::size_t hash) {
        return static_cast<std::uint32_t>(hash ^ (hash >> 32));
    }
    std::size_t mask() const { return cells_.size() - 1; }
    std::size_t homeOf(std::uint32_t fragment) const {
        // Fibonacci hashing spreads hashes whose low bits repeat.
        return static_cast<std::size_t>((fragment * 0x9E3779B97F4A7C15ULL) >> shift_);
    }
    void place(Cell cell);
    void rehash(std::size_t cellCount);

    std::vector<Cell> cells_;
    std::size_t count_ = 0;
    unsigned shift_ = 64;
};

} // namespace kelvane::duplicateindex
