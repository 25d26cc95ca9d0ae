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
/// them, and `find` reads a candidate's path back through `pathOf(id)` only when 32 bits of the
/// hashes meet. One flat array of 8-byte slots and no allocation per entry, so a million paths cost
/// one lookup's cache miss each rather than a node allocation and a pointer chase.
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
        const std::uint32_t tag = tagOf(hash);
        for (std::size_t index = indexOf(tag);; index = (index + 1) & mask_) {
            const Slot& slot = slots_[index];
            if (slot.id == emptyID)
                return std::nullopt;
            if (slot.tag == tag && pathOf(std::int64_t{slot.id}) == path)
                return slot.id;
        }
    }

    /// Starts loading the slot where a lookup of `hash` begins, ahead of that lookup.
    void prefetch(std::size_t hash) const {
        if (!slots_.empty())
            __builtin_prefetch(&slots_[indexOf(tagOf(hash))]);
    }

    /// Enters `id` for a path of hash `hash` that the table does not hold yet. Ids are below
    /// 2^31; a larger one throws std::length_error.
    void insert(std::size_t hash, std::int64_t id);

private:
    // A slot keeps 32 bits of its path's hash, which also place it, so that the table can grow
    // without the paths and a slot takes 8 bytes.
    static constexpr std::uint32_t emptyID = 0xFFFF'FFFF;
    struct Slot {
        std::uint32_t tag = 0;
        std::uint32_t id = emptyID;
    };

    static std::uint32_t tagOf(std::size_t hash) { return static_cast<std::uint32_t>(hash >> 32); }
    std::size_t indexOf(std::uint32_t tag) const { return std::size_t{tag} >> shift_; }
    void place(const Slot& slot);
    void grow(std::size_t minimumCapacity);

    HugePageVector<Slot> slots_;
    std::size_t mask_ = 0;
    /// 32 less the number of bits of a slot index.
    int shift_ = 32;
    std::size_t size_ = 0;
};

} // namespace kelvane
