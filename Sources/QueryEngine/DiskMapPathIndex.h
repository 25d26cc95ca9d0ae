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
/// Each entry keeps its path in one shared byte array and its place as (parent entry, position),
/// so a tree of a million nodes is indexed without an allocation per node; a lookup rebuilds the
/// position list from the parent links.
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

    /// An index whose entry ids are 0 to `entryCount` - 1, where `table` already maps every
    /// entry's path to its id and nothing else; `pathOf(id)` gives each entry's path. Every
    /// entry starts as a root until `place` says where it sits.
    template <typename PathOf>
    static DiskMapPathIndex withTable(std::size_t entryCount, std::size_t pathBytes,
                                      PathIdTable table, const PathOf& pathOf) {
        DiskMapPathIndex index;
        index.entries_.reserve(entryCount);
        index.pathBytes_.reserve(pathBytes);
        for (std::size_t id = 0; id < entryCount; ++id)
            index.appendEntry(pathOf(id), noParent, 0);
        index.table_ = std::move(table);
        return index;
    }

    /// Sets the entry `id` as the child at `position` of the entry `parent`.
    void place(std::int64_t id, std::int64_t parent, std::int64_t position);

    /// Enters `path` unless it is already there; returns the id of its entry, or nothing when it
    /// was there already. `parent` is an id this index returned, or `noParent`.
    std::optional<std::int64_t> insert(std::string_view path, std::int64_t parent,
                                       std::int64_t position);

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    bool contains(std::string_view path) const { return idOf(path).has_value(); }
    std::optional<Positions> find(std::string_view path) const;
    /// The positions of `path`; throws std::out_of_range when the index does not hold it.
    Positions at(std::string_view path) const;

    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, entries_.size()}; }

    /// Equal when both hold the same paths with the same positions, in any order.
    friend bool operator==(const DiskMapPathIndex& lhs, const DiskMapPathIndex& rhs);

private:
    struct Entry {
        std::size_t pathOffset = 0;
        std::size_t pathLength = 0;
        std::int64_t parent = 0;
        std::int64_t position = 0;
    };

    void appendEntry(std::string_view path, std::int64_t parent, std::int64_t position);
    std::optional<std::int64_t> idOf(std::string_view path) const;
    std::string_view pathOf(std::size_t entry) const;
    Positions positionsOf(std::size_t entry) const;
    value_type entryAt(std::size_t entry) const { return {pathOf(entry), positionsOf(entry)}; }

    HugePageString pathBytes_;
    HugePageVector<Entry> entries_;
    PathIdTable table_;
};

} // namespace kelvane
