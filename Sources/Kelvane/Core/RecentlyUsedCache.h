#pragma once

#include <cstddef>
#include <list>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace kelvane {

/// The values of the `capacity` most recently used keys. Safe to use from any thread; a missing
/// value is drawn outside the lock, so drawing may read files.
template <typename Key, typename Value, typename Hash = std::hash<Key>>
class RecentlyUsedCache {
public:
    explicit RecentlyUsedCache(std::size_t capacity) : capacity_(capacity) {}

    /// The value of `key`, drawn by `draw()` and kept when the cache has none.
    template <typename Draw>
    Value value(const Key& key, Draw&& draw) {
        {
            const std::lock_guard lock(mutex_);
            if (const auto found = index_.find(key); found != index_.end()) {
                entries_.splice(entries_.begin(), entries_, found->second);
                return found->second->second;
            }
        }
        Value drawn = std::forward<Draw>(draw)();
        const std::lock_guard lock(mutex_);
        if (const auto found = index_.find(key); found != index_.end())
            return found->second->second;
        entries_.emplace_front(key, drawn);
        index_.emplace(key, entries_.begin());
        while (entries_.size() > capacity_) {
            index_.erase(entries_.back().first);
            entries_.pop_back();
        }
        return drawn;
    }

    std::size_t count() const {
        const std::lock_guard lock(mutex_);
        return entries_.size();
    }

private:
    using Entries = std::list<std::pair<Key, Value>>;

    std::size_t capacity_;
    mutable std::mutex mutex_;
    Entries entries_; // most recently used first
    std::unordered_map<Key, typename Entries::iterator, Hash> index_;
};

} // namespace kelvane
