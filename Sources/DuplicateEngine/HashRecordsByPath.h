#pragma once

#include "DuplicateIndex/DuplicateHashRecord.h"

#include <cstddef>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kelvane::duplicateengine {

/// A hash phase's records by path. A record answered by the cache is made again from its hit only
/// when the records are first read: a scan mostly hands them on to the index's detached
/// persistence, so making thousands of them need not hold the scan up. Reading is not safe from
/// two threads at once.
class HashRecordsByPath {
public:
    using Map = std::map<std::string, duplicateindex::DuplicateHashRecord>;

    HashRecordsByPath() = default;
    HashRecordsByPath(std::initializer_list<Map::value_type> records) : records_(records) {}

    /// The record at the key's path becomes the hit made again under `key`, unless a record is
    /// put there later.
    void assignCachedHit(duplicateindex::DuplicateHashCacheKey key,
                         duplicateindex::DuplicateHashCacheHit hit) {
        cachedHits_.emplace_back(std::move(key), std::move(hit));
    }

    void reserveCachedHits(std::size_t count) { cachedHits_.reserve(cachedHits_.size() + count); }

    void insert_or_assign(std::string path, duplicateindex::DuplicateHashRecord record) {
        records_.insert_or_assign(std::move(path), std::move(record));
    }

    const Map& records() const {
        makeCachedRecords();
        return records_;
    }
    std::size_t size() const { return records().size(); }
    const duplicateindex::DuplicateHashRecord& at(const std::string& path) const {
        return records().at(path);
    }
    Map::const_iterator find(const std::string& path) const { return records().find(path); }
    Map::const_iterator end() const { return records().end(); }

    /// The id of the record at `path`, without making the records of cache hits: the index's
    /// persistence needs only ids, and a rescan answers nearly every file from the cache.
    std::optional<std::string> idAt(const std::string& path) const {
        if (const auto found = records_.find(path); found != records_.end())
            return found->second.id;
        if (latestHitByPath_.size() != cachedHits_.size())
            indexCachedHits();
        const auto hit = latestHitByPath_.find(path);
        if (hit == latestHitByPath_.end())
            return std::nullopt;
        return hit->second->first.canonicalString();
    }

private:
    /// Later hits replace earlier ones at their path, as in makeCachedRecords.
    void indexCachedHits() const {
        latestHitByPath_.clear();
        latestHitByPath_.reserve(cachedHits_.size());
        for (auto hit = cachedHits_.begin(); hit != cachedHits_.end(); ++hit)
            latestHitByPath_.insert_or_assign(hit->first.path, hit);
    }

    /// Latest first, so that of two hits at one path the later one wins, as does any record
    /// put there directly, which came after every hit.
    void makeCachedRecords() const {
        latestHitByPath_.clear();
        for (auto hit = cachedHits_.rbegin(); hit != cachedHits_.rend(); ++hit) {
            std::string path = hit->first.path;
            records_.try_emplace(std::move(path), std::move(hit->second).record(hit->first));
        }
        cachedHits_.clear();
    }

    using CachedHits = std::vector<
        std::pair<duplicateindex::DuplicateHashCacheKey, duplicateindex::DuplicateHashCacheHit>>;
    mutable CachedHits cachedHits_;
    mutable Map records_;
    /// Points into `cachedHits_`; rebuilt whenever its size differs from theirs.
    mutable std::unordered_map<std::string_view, CachedHits::const_iterator> latestHitByPath_;
};

} // namespace kelvane::duplicateengine
