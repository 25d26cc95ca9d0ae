#pragma once

// The hash cache in memory and in its file, "hash-cache.bin".
//
// The file (format 2), in the machine's byte order (little-endian):
//   header     "KLVHASH\n", u32 format version (2), u32 version-text count V, u32 volume-text
//              count W, u32 0, u64 record count N, u64 path bytes P
//   texts      V version texts then W volume texts, each a u32 length and its bytes
//   records    N fixed records of 104 bytes: i64 size, i64 modification time (ns), u64 device,
//              u64 inode, u64 bytes hashed, f64 createdAt and f64 lastValidatedAt (seconds since
//              the reference date, whole), 32 digest bytes, u32 path length, u32 volume text,
//              u16 algorithm text, u16 policy text, u8 scope, u8 confidence, u8 flags (1 has
//              modification time, 2 has identity, 4 has volume), u8 0
//   paths      the records' paths one after another, P bytes
//   checksum   u64 over everything before it
// Records are in no particular order; a record's id is its key's canonical text, made when asked.
// Nothing in it is encoded per record beyond copying fields.
//
// The JSON form written before ("hash-cache.json", format 1) is still read, once, and replaced:
// {"records":[<DuplicateHashRecord>, ...],"schemaVersion":1}, compact, keys sorted, "/"
// written as "\/", dates as ISO 8601 UTC whole seconds, records sorted by lastValidatedAt
// (newest first), ties by id ascending. A record:
//   {"bytesHashed":10,"createdAt":"2024-01-02T03:04:05Z","hashAlgorithmName":"sha256",
//    "hexDigest":"<64 lower-case hex>","id":"<canonical text of key>","key":{"confidence":...,
//    "fileIdentity":{"device":1,"inode":2},"hashAlgorithmVersion":"sha256-full-v1",
//    "modifiedAtNanoseconds":5,"path":"\/a","policyVersion":"...","scope":"full",
//    "sizeInBytes":10,"volumeIdentifier":"dev:1"},"lastValidatedAt":"..."}
// Bytes of a path that are not UTF-8 are written as "\udcXX" and read back as those bytes.
//
// In memory each record keeps only what cannot be derived: the id is the canonical text of the
// key (a record whose id differs is invalid and never admitted), the algorithm name is "sha256"
// for the same reason, the digest is kept as 32 bytes and version and volume texts are interned.

#include "DuplicateIndex/ChunkedVector.h"
#include "DuplicateIndex/DuplicateHashCacheEntries.h"
#include "DuplicateIndex/DuplicateHashCacheKey.h"
#include "DuplicateIndex/DuplicateHashCacheProbes.h"
#include "DuplicateIndex/DuplicateHashRecord.h"
#include "DuplicateIndex/SlotHashTable.h"
#include "Support/Hashing.h"
#include "Support/KelvaneError.h"
#include "Support/SharedText.h"

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace kelvane::duplicateindex {

/// A hash cache file that is torn, damaged or of another format.
class HashCacheFileError : public KelvaneError {
public:
    HashCacheFileError(const std::string& path, const std::string& detail);
    std::string typeName() const override { return "HashCacheFileError"; }
};

class HashCache {
public:
    /// What loading a file found: records given, rejected as invalid, kept after repeated ids.
    struct LoadReport {
        std::size_t loaded = 0;
        std::size_t rejected = 0;
        std::size_t duplicates = 0;
        std::size_t duplicateIDs = 0;
        std::size_t kept = 0;
        std::size_t accepted() const { return loaded - rejected; }
    };

    HashCache();
    HashCache(const HashCache&) = delete;
    HashCache& operator=(const HashCache&) = delete;

    std::size_t size() const { return count_; }
    void clear();

    /// Hits get `now` as their lastValidatedAt; invalid records met are dropped.
    DuplicateHashCacheLookupResult lookup(const std::vector<DuplicateHashCacheRequest>& requests,
                                          Date now);
    /// lookup() answered per request, in request order, the answering entries held as they
    /// are (`held`) when any hit: a change to a held entry then copies its chunk of entries.
    DuplicateHashCacheHitsResult lookupHits(const std::vector<DuplicateHashCacheRequest>& requests,
                                            Date now);
    /// lookupHits of the probes' keys, which are made only for the probes that do not hit.
    DuplicateHashCacheHitsResult lookupProbes(const DuplicateHashCacheProbes& probes, Date now);

    /// Stores a record that passed the validity rule under its id, replacing any record there.
    void upsert(const DuplicateHashRecord& record);
    /// upsert of the record of an entry of `entries`, without making its id, each of their few
    /// texts looked up in the cache once.
    class EntryUpserts {
    public:
        EntryUpserts(HashCache& cache, const DuplicateHashCacheEntries& entries);
        void operator()(std::size_t index);

    private:
        /// The cache's numbers of the entries' texts, remembered by the entries' numbers.
        std::uint32_t volumeNumber(std::uint16_t text);
        std::uint32_t versionNumber(std::uint16_t text);

        HashCache& cache_;
        const DuplicateHashCacheEntries& entries_;
        std::vector<std::uint32_t> volumes_;
        std::vector<std::uint32_t> versions_;
    };

    /// Keeps the `limit` records validated most recently (ties: smaller id first).
    void applyCap(std::size_t limit);

    /// Records what upsert and applyCap change until keepChanges or rollBackChanges, so that a
    /// save whose file could not be written leaves the cache as it was.
    void beginChanges();
    void keepChanges();
    void rollBackChanges();

    /// Every record, sorted by id.
    std::vector<DuplicateHashRecord> allRecords() const;

    /// Replaces the content with the valid records of the JSON form's text, the freshest of each
    /// repeated id kept. `text` needs simdjson's padding as spare capacity. Throws
    /// JsonDecodingError for a document that is not a hash-cache envelope; the content is then
    /// empty.
    LoadReport loadJson(std::string& text);
    /// loadJson() of the file's content, read into memory backed by huge pages where the system
    /// allows it (the parser touches every byte). Throws FileSystemError when it cannot be read.
    LoadReport loadJsonFile(const std::string& path);
    /// Writes the JSON form atomically through a temporary sibling, streaming record by record:
    /// the form earlier versions wrote, which loadJson reads. Throws FileSystemError.
    void writeJson(const std::string& path) const;

    /// Replaces the content with the valid records of the binary file, the freshest of each
    /// repeated key kept. Throws FileSystemError when it cannot be read and HashCacheFileError
    /// when it is not a whole file of the binary form; the content is then empty.
    LoadReport loadFile(const std::string& path);
    /// Writes the binary form atomically through a temporary sibling. Throws FileSystemError.
    void write(const std::string& path);

    /// Whether the content changed since it was last loaded from or written to the binary file
    /// (a load that dropped records, or one of the JSON form, counts as a change).
    bool differsFromFile() const { return differsFromFile_; }

private:
    /// The path is shared with the scan's record for a hash saved from a scan. The paths of
    /// records loaded together share one text: each entry holds the suffix of it that starts at
    /// its path, and the path's length.
    // The small fields first: they fill the base's tail, so an entry stays 120 bytes.
    struct Entry : CompactKeyFields {
        bool isAlive = false;
        std::uint16_t algorithm = 0;
        std::uint64_t bytesHashed = 0;
        double createdAt = 0;
        double lastValidatedAt = 0;
        std::array<std::uint8_t, 32> digest{};
        std::uint32_t volume = 0;
        std::uint16_t policy = 0;
        /// The length of the path at the start of `path`; 0 when the path is all of it.
        std::uint16_t pathLength = 0;
    };
    static_assert(sizeof(void*) != 8 || sizeof(Entry) <= 120);
    /// The longest path an entry holds as the start of a shared text.
    static constexpr std::size_t longestPathInSharedText =
        std::numeric_limits<std::uint16_t>::max();
    /// The slots that a loaded file's paths share one text among, and that a lookup gives one
    /// core to adopt the walk's paths for: one text for all would have every core count its
    /// references at once.
    static constexpr std::size_t slotRun = 4096;

    static std::string_view pathOf(const Entry& entry) {
        const std::string_view text = entry.path.view();
        return entry.pathLength == 0 ? text : text.substr(0, entry.pathLength);
    }
    struct PathScope {
        std::string_view path;
        DuplicateHashScope scope;
    };
    /// The slot table's hash of a path and scope, from the path's std::hash.
    static std::size_t hashOf(std::size_t pathHash, DuplicateHashScope scope);
    static std::size_t hashOf(const PathScope& key);
    static std::size_t hashOf(const Entry& entry);
    /// Calls `visit(slot)` for each live slot at the path and scope, whose hashOf is `hash`,
    /// until it returns false.
    template <typename Visit>
    void forEachAt(const PathScope& key, std::size_t hash, const Visit& visit) const;
    /// The first live slot at the path and scope (hashOf `hash`) whose entry `matches`.
    template <typename Matches>
    std::optional<std::uint32_t> firstAt(const PathScope& key, std::size_t hash,
                                         const Matches& matches) const;
    void index(std::uint32_t slot);
    /// Sets the entry's path to the `size` bytes at `begin` of `paths`, shared where the entry
    /// can hold it as a suffix of them.
    static void setSharedPath(Entry& entry, const SharedText& paths, std::size_t begin,
                              std::size_t size);
    /// Inserts a loaded entry, whose hashOf is `hash`, or keeps the fresher of it and the one
    /// loaded before it with the same key, counting the repeat in `report` and its slot in
    /// `repeatedSlots`.
    void admitLoaded(Entry entry, std::size_t hash, LoadReport& report,
                     std::unordered_set<std::uint32_t>& repeatedSlots);
    class LoadHashesAhead;
    LoadReport loadFileBytes(std::string_view bytes, const std::string& path);

    class Interner {
    public:
        std::uint32_t intern(std::string_view text);
        std::optional<std::uint32_t> find(std::string_view text) const;
        const std::string& text(std::uint32_t index) const { return texts_[index]; }
        const std::vector<std::string>& texts() const { return texts_; }
        void clear();

    private:
        std::vector<std::string> texts_;
        StringKeyedMap<std::uint32_t> indices_;
    };

    friend class HashCacheReader;

    std::optional<std::uint32_t> findSlot(const DuplicateHashCacheKey& key) const;
    /// The slot of the entry's key; `hash` is the entry's hashOf.
    std::optional<std::uint32_t> findSameKey(const Entry& entry, std::size_t hash) const;
    bool hasKey(const Entry& entry, const DuplicateHashCacheKey& key) const;
    /// Whether `other` (an entry or a probe) describes the same file as `entry`, its volume
    /// given as the cache's number.
    template <typename Other>
    static bool sameFileFields(const Entry& entry, const Other& other, std::uint32_t otherVolume);
    bool sameKeyFields(const Entry& lhs, const Entry& rhs) const;
    /// Whether two entries of one key hold the same hash and dates.
    static bool hasSameContent(const Entry& lhs, const Entry& rhs);
    bool isValid(const Entry& entry) const;
    Entry entryOf(const DuplicateHashCacheKey& key, const DuplicateHashCacheHit& hash);
    void upsert(Entry entry);
    /// The texts an entry's numbers name: the cache's own, or copies a lookup's holder kept.
    struct EntryTexts {
        const std::vector<std::string>& versions;
        const std::vector<std::string>& volumes;
    };
    EntryTexts texts() const;
    /// Appends the id of `entry`, whose path is `path`, in `form`.
    static void appendIDOf(std::string& id, const Entry& entry, std::string_view path,
                           const EntryTexts& texts, IDTextForm form = IDTextForm::plain);
    static DuplicateHashCacheKey keyOf(const Entry& entry, std::string_view path,
                                       const EntryTexts& texts);
    static DuplicateHashRecord recordOf(const Entry& entry, std::string_view path,
                                        const EntryTexts& texts, Date validatedAt);
    DuplicateHashCacheKey keyOf(const Entry& entry) const;
    DuplicateHashRecord recordOf(const Entry& entry) const;
    class RequestKeys;
    class ProbeKeys;
    /// Judges each of `keys` in order, telling `answer` its hit's slot (none for a miss or a stale)
    /// and `miss` its miss, by position, and adding its stales.
    template <typename Keys>
    void
    lookupEach(const Keys& keys, Date now, const std::function<void(std::size_t)>& miss,
               std::unordered_map<DuplicateHashCacheKey, std::vector<DuplicateStaleReason>>& stales,
               const std::function<void(std::size_t, std::optional<std::uint32_t>)>& answer);
    /// lookupEach answered per key.
    template <typename Keys>
    DuplicateHashCacheHitsResult lookupEachHit(const Keys& keys, Date now);
    /// The entry holds `path`, the text of its own path, when there is one: the paths of a
    /// loaded file share one text per stretch of it, which goes once every entry of the stretch
    /// holds the path of the file that hit it.
    static void adoptPath(Entry& entry, const SharedText* path);
    /// adoptPath of each answering entry (`answers`, a slot by key) with its key's shared path,
    /// for keys that carry one.
    template <typename Keys>
    void adoptPaths(const Keys& keys, const std::vector<std::uint32_t>& answers);
    static DuplicateHashCacheHit hitOf(const Entry& entry);
    class HeldAnswers;
    std::string idOf(const Entry& entry) const;
    /// Inserts the entry, whose hashOf is `hash`.
    std::uint32_t insert(Entry entry, std::size_t hash);
    void remove(std::uint32_t slot);
    struct IdentifiedSlot {
        std::string id;
        std::uint32_t slot;
    };
    /// Live slots by lastValidatedAt descending, ties in no particular order.
    std::vector<std::uint32_t> slotsNewestFirst() const;
    /// The slots with their ids, made on several threads when there are many.
    std::vector<IdentifiedSlot> identified(std::vector<std::uint32_t>::const_iterator begin,
                                           std::vector<std::uint32_t>::const_iterator end) const;
    std::vector<IdentifiedSlot> sortedRun(std::vector<std::uint32_t>::const_iterator begin,
                                          std::vector<std::uint32_t>::const_iterator end) const;
    /// By lastValidatedAt descending, ties by id ascending: the order of the file.
    std::vector<std::uint32_t> slotsInFileOrder() const;

    /// A save mostly fills free slots: only a slot that held a record keeps a copy of it.
    struct Change {
        static constexpr std::uint32_t wasFree = std::numeric_limits<std::uint32_t>::max();
        std::uint32_t slot;
        /// Where the slot's previous entry is kept in `Changes::previous`, or wasFree.
        std::uint32_t previous;
    };
    struct Changes {
        std::vector<Change> changes;
        std::vector<Entry> previous;
    };
    void noteChange(std::uint32_t slot);

    std::optional<Changes> changes_;
    /// differsFromFile_ when the changes began.
    bool differedFromFile_ = false;
    bool differsFromFile_ = false;
    ChunkedVector<Entry> entries_;
    std::vector<std::uint32_t> freeSlots_;
    std::size_t count_ = 0;
    Interner versions_;
    Interner volumes_;
    SlotHashTable byPathScope_;
};

} // namespace kelvane::duplicateindex
