#pragma once

#include "DuplicateIndex/DuplicateFileMetadata.h"
#include "DuplicateIndex/DuplicateHashCacheKey.h"
#include "DuplicateIndex/HexDigest.h"
#include "Support/Date.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace kelvane::duplicateindex {

/// One cached hash; `id` is the canonical text of `key` (a stored record whose id no longer
/// matches its key is caught by the validity rule).
struct DuplicateHashRecord {
    std::string id;
    DuplicateHashCacheKey key;
    std::string hashAlgorithmName;
    HexDigest hexDigest;
    std::uint64_t bytesHashed = 0;
    Date createdAt;
    Date lastValidatedAt;

    static DuplicateHashRecord make(DuplicateHashCacheKey key, std::string hashAlgorithmName,
                                    HexDigest hexDigest, std::uint64_t bytesHashed, Date createdAt,
                                    Date lastValidatedAt);

    friend bool operator==(const DuplicateHashRecord&, const DuplicateHashRecord&) = default;
};

/// The eight metadata fields of a file as a file record stored them.
using StoredFileMetadata = DuplicateFileMetadata;

namespace DuplicateIndexValidator {

/// Id matches the key, "sha256", 64 lower-case hex digits, both versions non-empty, a size of at
/// least 0, and a byte count the scope allows (full: the size; partial: 0 for an empty file,
/// else 1 to the size).
bool isValidHashRecord(const DuplicateHashRecord& record);

/// The checks of isValidHashRecord that do not need the id.
bool hasValidContent(std::string_view hashAlgorithmName, std::string_view hexDigest,
                     const DuplicateHashCacheKey& key, std::uint64_t bytesHashed);
/// The same for a key of `scope` and `sizeInBytes` whose version texts are both non-empty when
/// `hasVersions`.
bool hasValidContent(std::string_view hashAlgorithmName, std::string_view hexDigest,
                     DuplicateHashScope scope, std::int64_t sizeInBytes, bool hasVersions,
                     std::uint64_t bytesHashed);

/// Why a file record no longer describes its file: `pathMissing` alone when `current` is none;
/// else size, modification time, identity, volume and policy changes, in that order.
std::vector<DuplicateStaleReason> fileStaleReasons(
    const StoredFileMetadata& stored, const std::optional<DuplicateFileMetadata>& current,
    const DuplicatePolicyVersion& storedPolicy, const DuplicatePolicyVersion& currentPolicy);

} // namespace DuplicateIndexValidator

struct DuplicateHashCacheRequest {
    DuplicateHashCacheKey key;
    friend bool operator==(const DuplicateHashCacheRequest&,
                           const DuplicateHashCacheRequest&) = default;
};

struct DuplicateHashCacheLookupResult {
    std::unordered_map<DuplicateHashCacheKey, DuplicateHashRecord> hits;
    /// In request order.
    std::vector<DuplicateHashCacheKey> misses;
    /// Each list holds each reason once, ascending by raw value.
    std::unordered_map<DuplicateHashCacheKey, std::vector<DuplicateStaleReason>> stales;
};

/// A hit as a scan serves it: the record without the key and id, which are the request's key and
/// its canonical text.
struct DuplicateHashCacheHit {
    std::string hashAlgorithmName;
    HexDigest hexDigest;
    std::uint64_t bytesHashed = 0;
    Date createdAt;
    Date lastValidatedAt;

    static DuplicateHashCacheHit of(const DuplicateHashRecord& record);
    /// The record the hit was found as, made again from the key it was found under.
    DuplicateHashRecord record(DuplicateHashCacheKey key) &&;

    friend bool operator==(const DuplicateHashCacheHit&, const DuplicateHashCacheHit&) = default;
};

/// The entries a lookup's hits were found in, as the store held them then, whatever it does
/// after: a scan reads its hits' ids and records only when it saves its own records, and need
/// not keep copies of them meanwhile. A position is a request's, and must be one that hit.
class DuplicateHashCacheHeldHits {
public:
    virtual ~DuplicateHashCacheHeldHits() = default;

    /// Appends the id of the hit at `position`, whose path is `path`, in `form`.
    virtual void appendID(std::string& id, std::size_t position, std::string_view path,
                          IDTextForm form) const = 0;
    /// The record of the hit at `position`, whose path is `path`.
    virtual DuplicateHashRecord record(std::size_t position, std::string_view path) const = 0;
    /// Asks for the memory appendID of the hit at `position` reads.
    virtual void prefetch(std::size_t position) const = 0;
};

/// A lookup's outcome with one entry per request, in request order: no record or key is built
/// for a hit.
struct DuplicateHashCacheHitsResult {
    /// None for a request that missed or found only stale records.
    std::vector<std::optional<DuplicateHashCacheHit>> hits;
    /// The requests that missed, only counted: a scan needs no more of them, and a fresh scan
    /// misses for every file.
    std::size_t missCount = 0;
    /// Each list holds each reason once, ascending by raw value.
    std::unordered_map<DuplicateHashCacheKey, std::vector<DuplicateStaleReason>> stales;
    /// The hits where the store holds them, from a store that can lend them.
    std::shared_ptr<const DuplicateHashCacheHeldHits> held;
};

} // namespace kelvane::duplicateindex

template <>
struct kelvane::JsonCoding<kelvane::duplicateindex::DuplicateHashRecord> {
    static void encode(JsonWriter& writer,
                       const kelvane::duplicateindex::DuplicateHashRecord& record);
    static kelvane::duplicateindex::DuplicateHashRecord decode(const JsonValue& value);
};

template <>
struct std::hash<kelvane::duplicateindex::DuplicateHashRecord> {
    std::size_t operator()(const kelvane::duplicateindex::DuplicateHashRecord& record) const {
        return kelvane::Hasher::of(record.id, record.key, record.hashAlgorithmName,
                                   record.hexDigest, record.bytesHashed, record.createdAt,
                                   record.lastValidatedAt);
    }
};

template <>
struct std::hash<kelvane::duplicateindex::DuplicateHashCacheRequest> {
    std::size_t
    operator()(const kelvane::duplicateindex::DuplicateHashCacheRequest& request) const {
        return std::hash<kelvane::duplicateindex::DuplicateHashCacheKey>{}(request.key);
    }
};
