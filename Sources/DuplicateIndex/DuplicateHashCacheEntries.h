#pragma once

#include "DuplicateIndex/DuplicateHashCacheKey.h"
#include "DuplicateIndex/DuplicateHashRecord.h"
#include "DuplicateIndex/FewTexts.h"
#include "Support/SharedText.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kelvane::duplicateindex {

/// Hashes a scan has just made, to be cached: each as its key and hash, held compactly because a
/// scan makes one per hashed file and holds them until its last run has hashed. The path shares
/// the file record's text, the digest is kept as 32 bytes, and the few version, volume and
/// algorithm texts once for all; a record's id is made only when the cache file is written.
/// `set` may be called from several threads for distinct indices.
class DuplicateHashCacheEntries {
public:
    /// One thread's numbering of the entries' texts: it remembers the numbers it was given, so
    /// that threads filling entries together take the shared table's lock only for a text new
    /// to them, not once per text of every entry.
    class TextNumbers {
    public:
        explicit TextNumbers(DuplicateHashCacheEntries& entries) : entries_(entries) {}
        std::uint16_t operator()(std::string_view text);

    private:
        DuplicateHashCacheEntries& entries_;
        std::vector<std::pair<std::string, std::uint16_t>> known_;
    };

    // The small fields first: they fill the base's tail.
    struct Entry : CompactKeyFields {
        /// The content passes the cache's validity rule; only then is the digest in `digest`.
        bool isCacheable = false;
        std::uint16_t volume = 0;
        std::uint64_t bytesHashed = 0;
        Date createdAt;
        Date lastValidatedAt;
        std::array<std::uint8_t, 32> digest{};
        std::uint16_t algorithm = 0;
        std::uint16_t policy = 0;
        std::uint16_t hashAlgorithmName = 0;
    };

    DuplicateHashCacheEntries() = default;
    DuplicateHashCacheEntries(const DuplicateHashCacheEntries&) = delete;
    DuplicateHashCacheEntries& operator=(const DuplicateHashCacheEntries&) = delete;
    DuplicateHashCacheEntries(DuplicateHashCacheEntries&&) = delete;
    DuplicateHashCacheEntries& operator=(DuplicateHashCacheEntries&&) = delete;

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void reserve(std::size_t count) { entries_.reserve(count); }
    /// Adds `count` empty entries at the end, to be filled with `set`.
    void grow(std::size_t count) { entries_.resize(entries_.size() + count); }
    void clear();

    /// Fills the entry at `index`, numbering its texts through the calling thread's `numbers`;
    /// `path` is the key's path, shared when the record's text is it.
    void set(std::size_t index, DuplicateHashCacheKey key, const SharedText& recordPath,
             const DuplicateHashCacheHit& hash, TextNumbers& numbers);
    /// The same for a key given in compact form: `entry` holds its fields and its texts' numbers
    /// from the calling thread's `numbers`, `hasVersions` whether both its version texts are
    /// non-empty. Spares a scan making a key, with its texts, for every hash it saves.
    void set(std::size_t index, Entry entry, bool hasVersions, const DuplicateHashCacheHit& hash,
             TextNumbers& numbers);
    void append(const DuplicateHashCacheKey& key, const DuplicateHashCacheHit& hash);

    const Entry& operator[](std::size_t index) const { return entries_[index]; }
    const std::string& text(std::uint16_t index) const { return texts_[index]; }

    DuplicateHashCacheKey key(std::size_t index) const;
    DuplicateHashCacheHit hash(std::size_t index) const;
    DuplicateHashRecord record(std::size_t index) const;

private:
    std::uint16_t intern(std::string_view text);

    std::vector<Entry> entries_;
    FewTexts texts_;
    std::mutex textsMutex_;
    /// The digests of entries whose content the cache would refuse, kept as they came.
    std::unordered_map<std::size_t, HexDigest> uncacheableDigests_;
};

} // namespace kelvane::duplicateindex
