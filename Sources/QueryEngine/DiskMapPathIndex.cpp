/*
 * An entry's id is its index in both `pathEnds_` and `places_`, so the two arrays grow together.
 * Lookups hash the path, let the table compare candidates against the stored bytes through a
 * callback, and then climb the parent links from the entry found. Building by `insert` or by
 * `withPaths` followed by `place` fills the same arrays.
 */
#include "QueryEngine/DiskMapPathIndex.h"

#include <algorithm>
#include <stdexcept>

namespace kelvane {

DiskMapPathIndex DiskMapPathIndex::withPaths(HugePageString pathBytes,
                                             HugePageVector<std::uint64_t> pathEnds,
                                             PathIdTable table) {
    DiskMapPathIndex index;
    // Sized before `pathEnds` is moved from, while its count can still be read.
    index.places_.resize(pathEnds.size());
    index.pathBytes_ = std::move(pathBytes);
    index.pathEnds_ = std::move(pathEnds);
    index.table_ = std::move(table);
    return index;
}

std::optional<std::int64_t> DiskMapPathIndex::insert(std::string_view path, std::int64_t parent,
                                                     std::int64_t position) {
    const std::size_t hash = PathIdTable::hashOf(path);
    const auto pathOfID = [this](std::int64_t id) { return pathOf(static_cast<std::size_t>(id)); };
    if (table_.find(path, hash, pathOfID))
        return std::nullopt;
    // Taken before the appends: `size()` counts `pathEnds_`, so afterwards it would be one too
    // high.
    const auto id = static_cast<std::int64_t>(size());
    pathBytes_.append(path);
    pathEnds_.push_back(pathBytes_.size());
    places_.push_back({static_cast<std::int32_t>(parent), static_cast<std::int32_t>(position)});
    table_.insert(hash, id);
    return id;
}

void DiskMapPathIndex::place(std::int64_t id, std::int64_t parent, std::int64_t position) {
    places_[static_cast<std::size_t>(id)] = {static_cast<std::int32_t>(parent),
                                             static_cast<std::int32_t>(position)};
}

std::optional<std::int64_t> DiskMapPathIndex::idOf(std::string_view path) const {
    const auto pathOfID = [this](std::int64_t id) { return pathOf(static_cast<std::size_t>(id)); };
    return table_.find(path, PathIdTable::hashOf(path), pathOfID);
}

std::optional<DiskMapPathIndex::Positions> DiskMapPathIndex::find(std::string_view path) const {
    const auto id = idOf(path);
    if (!id)
        return std::nullopt;
    return positionsOf(static_cast<std::size_t>(*id));
}

DiskMapPathIndex::Positions DiskMapPathIndex::at(std::string_view path) const {
    auto positions = find(path);
    if (!positions)
        throw std::out_of_range("no disk-map node at " + std::string(path));
    return std::move(*positions);
}

std::string_view DiskMapPathIndex::pathOf(std::size_t entry) const {
    // With "/a" and "/a/b" stored, the ends are 2 and 6, so entry 1 is the 4 bytes from 2. The
    // view lasts only until `pathBytes_` reallocates or is replaced.
    const std::size_t start = entry == 0 ? 0 : pathEnds_[entry - 1];
    return std::string_view(pathBytes_).substr(start, pathEnds_[entry] - start);
}

DiskMapPathIndex::Positions DiskMapPathIndex::positionsOf(std::size_t entry) const {
    Positions positions;
    // Stops at the entry without a parent, whose own position is left out, so a root yields an
    // empty list. Child 2 of the root's child 0 collects 2, 0, reversed to 0, 2.
    for (const Place* current = &places_[entry]; current->parent != noParent;
         current = &places_[static_cast<std::size_t>(current->parent)])
        positions.push_back(current->position);
    std::reverse(positions.begin(), positions.end());
    return positions;
}

bool operator==(const DiskMapPathIndex& lhs, const DiskMapPathIndex& rhs) {
    if (lhs.size() != rhs.size())
        return false;
    // One direction is enough: paths are unique within an index and the sizes match.
    return std::all_of(lhs.begin(), lhs.end(), [&rhs](const DiskMapPathIndex::value_type& entry) {
        const auto positions = rhs.find(entry.first);
        return positions && *positions == entry.second;
    });
}

} // namespace kelvane
