#pragma once

#include "DuplicateEngine/DuplicateHasher.h"
#include "DuplicateIndex/DuplicateHashCacheEntries.h"
#include "DuplicateIndex/DuplicateHashCacheKey.h"
#include "DuplicateIndex/DuplicateHashCacheProbes.h"
#include "DuplicateIndex/DuplicateHashRecord.h"
#include "DuplicateIndex/FewTexts.h"
#include "DuplicateIndex/Sha256Digest.h"
#include "DuplicateIndex/SlotHashTable.h"
#include "Support/SharedText.h"

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace kelvane::duplicateengine {

/// A hash phase's records by path. A record answered by the cache is made again from its hit only
/// when the records are first read: a scan mostly hands them on to the index's detached
/// persistence, so making thousands of them need not hold the scan up. Until then a hit is kept
/// compact: its key's numbers, its path (shared with the file record's when the hash was made in
/// this scan) and digest, and its few distinct texts (versions, volume, algorithm) once per run;
/// a hit the store holds for the scan is only its path and where the store holds it.
/// Reading is not safe from two threads at once.
class HashRecordsByPath {
public:
    using Map = std::map<std::string, duplicateindex::DuplicateHashRecord, std::less<>>;

    HashRecordsByPath() = default;
    HashRecordsByPath(std::initializer_list<Map::value_type> records) : records_(records) {}

    /// The record at the key's path becomes the hit made again under `key`, unless a record is
    /// put there later; the path shares `recordPath`'s text when it is the key's.
    void assignCachedHit(duplicateindex::DuplicateHashCacheKey key,
                         duplicateindex::DuplicateHashCacheHit hit,
                         const SharedText& recordPath = {});

    /// A hit an output was served from, found under the key of a probe.
    struct ServedHit {
        std::size_t probe = 0;
        const DuplicateHashOutput* output = nullptr;
        Date createdAt;
        Date lastValidatedAt;
    };
    /// assignCachedHit of each of `hits` in order, made on several cores when there are many;
    /// each path shares its output record's text when it is the probe's.
    void assignCachedHits(const duplicateindex::DuplicateHashCacheProbes& probes,
                          const std::vector<ServedHit>& hits);

    /// The same for hits the store lends, `held` by their probes' positions: each keeps only its
    /// path, shared as assignCachedHits shares it.
    void assignHeldHits(std::shared_ptr<const duplicateindex::DuplicateHashCacheHeldHits> held,
                        const duplicateindex::DuplicateHashCacheProbes& probes,
                        const std::vector<ServedHit>& hits);

    /// The same for the records of `count` entries from `first`, read where they are: the entries
    /// are held, not copied, since the cache save holds them too.
    void assignNewHashes(std::shared_ptr<const duplicateindex::DuplicateHashCacheEntries> entries,
                         std::size_t first, std::size_t count);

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
    std::optional<std::string> idAt(std::string_view path) const;
    /// Appends the id of the record at `path` to `id`, as idAt gives it, and says whether there
    /// is one; `id` is left as it was when not.
    bool appendIDAt(std::string& id, std::string_view path,
                    duplicateindex::IDTextForm form = duplicateindex::IDTextForm::plain) const;
    /// appendIDAt of a path whose pathHashOf is `pathHash`: a caller asking several records for
    /// one path hashes it once.
    bool appendIDAt(std::string& id, std::string_view path, std::size_t pathHash,
                    duplicateindex::IDTextForm form) const;
    static std::size_t pathHashOf(std::string_view path) {
        return std::hash<std::string_view>{}(path);
    }
    /// Asks for the memory an appendIDAt of a path whose pathHashOf is `pathHash` reads first,
    /// once the ids are indexed: the cell its lookup starts at.
    void prefetchLookupAt(std::size_t pathHash) const { hitsByPath_.prefetch(pathHash); }
    /// Then, once that is in, the hit whose id an appendIDAt of `path` makes.
    void prefetchIDAt(std::string_view path, std::size_t pathHash) const;
    /// Readies the ids: until the next change, idAt may then be called from several threads.
    void indexIDs() const;

private:
    // The small fields first: they fill the base's tail.
    struct CompactHit : duplicateindex::CompactKeyFields {
        std::uint16_t volume = 0;
        /// Only then is the digest in `digest`; else its text is in `oddDigests_`.
        bool isHexDigest = false;
        duplicateindex::Sha256Digest digest{};
        std::uint64_t bytesHashed = 0;
        Date createdAt;
        Date lastValidatedAt;
        std::uint16_t algorithm = 0;
        std::uint16_t policy = 0;
        std::uint16_t hashAlgorithmName = 0;
    };
    using CachedHits = std::vector<CompactHit>;
    /// New hashes' entries, from `first` on.
    struct NewHashes {
        std::shared_ptr<const duplicateindex::DuplicateHashCacheEntries> entries;
        std::size_t first = 0;
    };
    struct HeldHit {
        SharedText path;
        std::size_t position = 0;
    };
    /// Hits the store holds.
    struct HeldHits {
        std::shared_ptr<const duplicateindex::DuplicateHashCacheHeldHits> held;
        std::vector<HeldHit> hits;
    };
    /// `count` hits assigned after the first `hitsBefore` cached hits.
    struct Batch {
        std::size_t hitsBefore = 0;
        std::size_t count = 0;
        std::variant<NewHashes, HeldHits> hits;
    };
    /// A cached hit, a new hash's entry or a held hit.
    struct Hit {
        const CompactHit* compact = nullptr;
        const duplicateindex::DuplicateHashCacheEntries* entries = nullptr;
        const HeldHits* held = nullptr;
        std::size_t index = 0;

        std::string_view path() const;
        void prefetchPath() const;
        /// Asks for what appendIDOf reads of the hit but its path.
        void prefetch() const;
    };

    void keepDigest(std::string_view hexDigest, CompactHit& hit);
    duplicateindex::HexDigest hexDigestOf(const CompactHit& hit) const;
    duplicateindex::DuplicateHashCacheKey keyOf(const CompactHit& hit) const;
    void appendIDOf(std::string& id, const Hit& hit, duplicateindex::IDTextForm form) const;
    duplicateindex::DuplicateHashRecord recordOf(const Hit& hit) const;
    std::size_t hitCount() const;
    /// The hit at `ordinal` in the order assigned.
    Hit hitAt(std::size_t ordinal) const;
    void indexCachedHits() const;
    /// The latest hit at `path`: later hits replace earlier ones there, as in makeCachedRecords.
    std::optional<Hit> latestHitAt(std::string_view path, std::size_t pathHash) const;
    /// Latest first, so that of two hits at one path the later one wins, as does any record
    /// put there directly, which came after every hit.
    void makeCachedRecords() const;

    /// The distinct texts of the hits; a run has a handful.
    duplicateindex::FewTexts texts_;
    mutable CachedHits cachedHits_;
    /// What came beside the cached hits, in the order assigned.
    mutable std::vector<Batch> batches_;
    /// The digests that are not 64 lower-case hexadecimal digits, by position in `cachedHits_`.
    mutable std::unordered_map<std::size_t, duplicateindex::HexDigest> oddDigests_;
    mutable Map records_;
    /// Every hit's ordinal under its path's hash, a few bytes a hit; rebuilt once hits were added
    /// since it was built.
    mutable duplicateindex::SlotHashTable hitsByPath_;
    mutable std::size_t indexedHitCount_ = 0;
};

} // namespace kelvane::duplicateengine
