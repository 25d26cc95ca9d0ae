#pragma once

#include "Support/HugePageAllocator.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace kelvane {

/// An open-addressing table from paths to ids that keeps no copy of the paths: the owner keeps
/// them, and `find` reads a candidate's path back through `pathOf(id)` only when the full hashes
/// meet. One flat array and no allocation per entry, so a million paths cost one lookup's cache
/// miss each rather than a node allocation and a pointer chase.
class PathIdTable {
public:
    static std::size_t hashOf(std::string_view path) { return std::hash<std::string_view>{}(path); }

    void reserve(std::size_t count);
    std::size_t size() const { return size_; }

    /// The id of `path`, whose hash is `hash`; `pathOf(id)` gives the path of an entered id.
    template <typename PathOf>
    std::optional<std::int64_t> find(std::string_view path, std::size_t hash,
                                     const PathOf& pathOf) const {
        if (slots_.empty())
            return std::nullopt;
        for (std::size_t index = hash & mask_;; index = (index + 1) & mask_) {
            const Slot& slot = slots_[index];
            if (slot.id == emptyID)
                return std::nullopt;
            if (slot.hash == hash && pathOf(slot.id) == path)
                return slot.id;
        }
    }

    /// Starts loading the slot where a lookup of `hash` begins, ahead of that lookup.
    void prefetch(std::size_t hash) const {
        if (!slots_.empty())
            __builtin_prefetch(&slots_[hash & mask_]);
    }

    /// Enters `id` for a path of hash `hash` that the table does not hold yet.
    void insert(std::size_t hash, std::int64_t id);

private:
    static constexpr std::int64_t emptyID = -1;
    struct Slot {
        std::size_t hash = 0;
        std::int64_t id = emptyID;
    };

    void place(const Slot& slot);
    void grow(std::size_t minimumCapacity);

    HugePageVector<Slot> slots_;
    std::size_t mask_ = 0;
    std::size_t size_ = 0;
};

} // namespace kelvane
