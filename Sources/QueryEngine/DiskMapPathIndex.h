#pragma once

#include "QueryEngine/PathIdTable.h"
#include "Support/HugePageAllocator.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvane {

/// A map from each path of a disk map to the child positions that lead to it from the root.
/// The entries keep their paths end to end in one byte array and their places as (parent entry,
/// position), so a tree of a million nodes is indexed without an allocation per node; a lookup
/// rebuilds the position list from the parent links.
class DiskMapPathIndex {
public:
    using Positions = std::vector<std::int64_t>;
    using value_type = std::pair<std::string_view, Positions>;
    static constexpr std::int64_t noParent = -1;

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = DiskMapPathIndex::value_type;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = value_type;

        const_iterator() = default;
        const_iterator(const DiskMapPathIndex* index, std::size_t entry)
            : index_(index), entry_(entry) {}
        value_type operator*() const { return index_->entryAt(entry_); }
        const_iterator& operator++() {
            ++entry_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator previous = *this;
            ++entry_;
            return previous;
        }
        friend bool operator==(const const_iterator&, const const_iterator&) = default;

    private:
        const DiskMapPathIndex* index_ = nullptr;
        std::size_t entry_ = 0;
    };

    DiskMapPathIndex() = default;

    /// An index of the entries whose paths lie end to end in `pathBytes`, entry i's ending at
    /// `pathEnds[i]`, where `table` maps every entry's path to its id and nothing else. Every
    /// entry starts as a root until `place` says where it sits.
    static DiskMapPathIndex withPaths(HugePageString pathBytes,
                                      HugePageVector<std::uint64_t> pathEnds, PathIdTable table);

    /// Sets the entry `id` as the child at `position` of the entry `parent`.
    void place(std::int64_t id, std::int64_t parent, std::int64_t position);

    /// Enters `path` unless it is already there; returns the id of its entry, or nothing when it
    /// was there already. `parent` is an id this index returned, or `noParent`.
    std::optional<std::int64_t> insert(std::string_view path, std::int64_t parent,
                                       std::int64_t position);

    /// The id of the entry of `path`, or nothing when the index does not hold it.
    std::optional<std::int64_t> idOf(std::string_view path) const;
    std::size_t size() const { return pathEnds_.size(); }
    bool empty() const { return pathEnds_.empty(); }
    bool contains(std::string_view path) const { return idOf(path).has_value(); }
    std::optional<Positions> find(std::string_view path) const;
    /// The path of the entry `entry`, below `size()`.
    std::string_view pathOf(std::size_t entry) const;
    /// The positions of `path`; throws std::out_of_range when the index does not hold it.
    Positions at(std::string_view path) const;

    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    /// Equal when both hold the same paths with the same positions, in any order.
    friend bool operator==(const DiskMapPathIndex& lhs, const DiskMapPathIndex& rhs);

private:
    // Ids and positions fit in 32 bits: the path table holds fewer than 2^31 entries.
    struct Place {
        std::int32_t parent = noParent;
        std::int32_t position = 0;
    };

    Positions positionsOf(std::size_t entry) const;
    value_type entryAt(std::size_t entry) const { return {pathOf(entry), positionsOf(entry)}; }

    /// Entry i's path ends at pathEnds_[i] and starts where entry i - 1's ends.
    HugePageString pathBytes_;
    HugePageVector<std::uint64_t> pathEnds_;
    HugePageVector<Place> places_;
    PathIdTable table_;
};

} // namespace kelvane
