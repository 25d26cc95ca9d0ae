#pragma once

// A cached hash is keyed by the file's state when it was hashed. The key's canonical text is the
// id of the cached record:
//   scope=full|path=<Base64 of the path bytes>|size=3|mtime=<ns or nil>|identity=<dev:ino or nil>
//   |volume=<Base64 or nil>|algorithm=<Base64>|policy=<Base64>
// (one line, no blanks). The confidence is derived from the evidence and is not part of it.

#include "DuplicateIndex/DuplicateHashScope.h"
#include "DuplicateIndex/DuplicateStaleReason.h"
#include "Support/Hashing.h"
#include "Support/Json.h"
#include "Support/JsonWriter.h"
#include "Support/SharedText.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvane::duplicateindex {

/// Names the hash algorithm and its sampling ("sha256-full-v1",
/// "sha256-partial-v1-chunk-<bytes>").
struct DuplicateHashAlgorithmVersion {
    std::string rawValue;
    friend bool operator==(const DuplicateHashAlgorithmVersion&,
                           const DuplicateHashAlgorithmVersion&) = default;
};

/// Names the rules under which files were admitted to hashing.
struct DuplicatePolicyVersion {
    std::string rawValue;
    static const DuplicatePolicyVersion current;
    friend bool operator==(const DuplicatePolicyVersion&, const DuplicatePolicyVersion&) = default;
};

struct DuplicateFileIdentitySnapshot {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    friend bool operator==(const DuplicateFileIdentitySnapshot&,
                           const DuplicateFileIdentitySnapshot&) = default;
};

enum class DuplicateCacheKeyConfidence : std::uint8_t {
    fileIdentityAndVolume,
    fileIdentityOnly,
    pathMetadataOnly,
};

struct DuplicateFileMetadata;

struct DuplicateHashCacheKey {
    DuplicateHashScope scope = DuplicateHashScope::partial;
    std::string path;
    std::int64_t sizeInBytes = 0;
    std::optional<std::int64_t> modifiedAtNanoseconds;
    std::optional<DuplicateFileIdentitySnapshot> fileIdentity;
    std::optional<std::string> volumeIdentifier;
    DuplicateHashAlgorithmVersion hashAlgorithmVersion;
    DuplicatePolicyVersion policyVersion;
    DuplicateCacheKeyConfidence confidence = DuplicateCacheKeyConfidence::pathMetadataOnly;

    /// Standardises the path and derives the confidence. A default-constructed key (as decoding
    /// fills it) takes every field as given.
    static DuplicateHashCacheKey make(DuplicateHashScope scope, std::string_view path,
                                      std::int64_t sizeInBytes,
                                      std::optional<std::int64_t> modifiedAtNanoseconds,
                                      std::optional<DuplicateFileIdentitySnapshot> fileIdentity,
                                      std::optional<std::string> volumeIdentifier,
                                      DuplicateHashAlgorithmVersion hashAlgorithmVersion,
                                      DuplicatePolicyVersion policyVersion);
    static DuplicateHashCacheKey fromMetadata(const DuplicateFileMetadata& metadata,
                                              DuplicateHashScope scope,
                                              DuplicateHashAlgorithmVersion hashAlgorithmVersion,
                                              DuplicatePolicyVersion policyVersion);

    static DuplicateCacheKeyConfidence
    deriveConfidence(const std::optional<DuplicateFileIdentitySnapshot>& fileIdentity,
                     const std::optional<std::string>& volumeIdentifier);
    static DuplicateCacheKeyConfidence deriveConfidence(bool hasFileIdentity,
                                                        bool hasVolumeIdentifier);

    std::string canonicalString() const;

    /// Why `stored` no longer describes the file that `current` describes, in the fixed order
    /// size, modification time, identity, volume, algorithm, policy. Path, scope and confidence
    /// are not compared.
    static std::vector<DuplicateStaleReason> staleReasons(const DuplicateHashCacheKey& stored,
                                                          const DuplicateHashCacheKey& current);

    friend bool operator==(const DuplicateHashCacheKey&, const DuplicateHashCacheKey&) = default;
};

/// How an id is written: as it is, or escaped as the store's files write every text (quotes
/// left out). A key's canonical text needs no escape but its "/" ("\/"), which its writer puts in
/// as it goes: a scan's save writes two ids of some hundred bytes for every file.
enum class IDTextForm { plain, storeEscaped };

/// The canonical text written straight into `out`, for callers that compare many keys.
void appendCanonicalString(std::string& out, DuplicateHashScope scope, std::string_view path,
                           std::int64_t sizeInBytes, std::optional<std::int64_t> modifiedAt,
                           const std::optional<DuplicateFileIdentitySnapshot>& fileIdentity,
                           const std::optional<std::string_view>& volumeIdentifier,
                           std::string_view algorithm, std::string_view policy,
                           IDTextForm form = IDTextForm::plain);

// A key kept compactly, as the hash cache and a scan's hash records keep many: path, scope,
// confidence and size as they are, each optional number as a value and a has- flag (fields
// `modifiedAtNanoseconds`/`hasModifiedAt`, `device`/`inode`/`hasIdentity`), and the volume and
// version texts as numbers the keeper gives (`volume`/`hasVolume`, `algorithm`, `policy`).

/// The fields every compact form of a key holds as they are. The texts it interns (volume,
/// algorithm and policy) each form keeps in numbers of its own keeper.
struct CompactKeyFields {
    SharedText path;
    std::int64_t sizeInBytes = 0;
    std::int64_t modifiedAtNanoseconds = 0;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    DuplicateHashScope scope = DuplicateHashScope::partial;
    DuplicateCacheKeyConfidence confidence = DuplicateCacheKeyConfidence::pathMetadataOnly;
    bool hasModifiedAt = false;
    bool hasIdentity = false;
    bool hasVolume = false;
};
/// Fills the compact form of `key` (copied or moved), `intern` numbering its texts.
template <typename Key, typename Compact, typename InternVolume, typename InternVersion>
void compactKey(Key&& key, Compact& compact, InternVolume internVolume,
                InternVersion internVersion) {
    compact.scope = key.scope;
    compact.confidence = key.confidence;
    compact.sizeInBytes = key.sizeInBytes;
    compact.hasModifiedAt = key.modifiedAtNanoseconds.has_value();
    compact.modifiedAtNanoseconds = key.modifiedAtNanoseconds.value_or(0);
    compact.hasIdentity = key.fileIdentity.has_value();
    if (key.fileIdentity) {
        compact.device = key.fileIdentity->device;
        compact.inode = key.fileIdentity->inode;
    }
    compact.hasVolume = key.volumeIdentifier.has_value();
    if (key.volumeIdentifier)
        compact.volume = internVolume(*key.volumeIdentifier);
    compact.algorithm = internVersion(key.hashAlgorithmVersion.rawValue);
    compact.policy = internVersion(key.policyVersion.rawValue);
    compact.path = std::forward<Key>(key).path;
}

/// Sets the fields of `key` that describe the file (path, size, time, identity, volume) from a
/// compact form whose path is `path`, `volumeText` giving its volume's text back.
template <typename Compact, typename VolumeText>
void assignFileFields(DuplicateHashCacheKey& key, const Compact& compact, std::string_view path,
                      VolumeText volumeText) {
    key.path = std::string(path);
    key.sizeInBytes = compact.sizeInBytes;
    if (compact.hasModifiedAt)
        key.modifiedAtNanoseconds = compact.modifiedAtNanoseconds;
    if (compact.hasIdentity)
        key.fileIdentity = DuplicateFileIdentitySnapshot{compact.device, compact.inode};
    if (compact.hasVolume)
        key.volumeIdentifier = volumeText(compact.volume);
}

/// The key a compact form whose path is `path` holds, `volumeText` and `versionText` giving its
/// texts back.
template <typename Compact, typename VolumeText, typename VersionText>
DuplicateHashCacheKey expandedKey(const Compact& compact, std::string_view path,
                                  VolumeText volumeText, VersionText versionText) {
    DuplicateHashCacheKey key;
    key.scope = compact.scope;
    assignFileFields(key, compact, path, volumeText);
    key.hashAlgorithmVersion = {versionText(compact.algorithm)};
    key.policyVersion = {versionText(compact.policy)};
    key.confidence = compact.confidence;
    return key;
}

/// Copies one compact form into another, `volumeOf` and `versionOf` giving the target keeper's
/// numbers for the source's.
template <typename Source, typename Target, typename VolumeOf, typename VersionOf>
void copyCompactKey(const Source& source, Target& target, VolumeOf volumeOf, VersionOf versionOf) {
    static_cast<CompactKeyFields&>(target) = static_cast<const CompactKeyFields&>(source);
    if (source.hasVolume)
        target.volume = volumeOf(source.volume);
    target.algorithm = versionOf(source.algorithm);
    target.policy = versionOf(source.policy);
}

/// The canonical text of a compact key whose path is `path`, its texts given by the caller.
template <typename Compact>
void appendCompactCanonicalString(std::string& out, const Compact& compact, std::string_view path,
                                  std::optional<std::string_view> volume,
                                  std::string_view algorithm, std::string_view policy,
                                  IDTextForm form = IDTextForm::plain) {
    std::optional<DuplicateFileIdentitySnapshot> identity;
    if (compact.hasIdentity)
        identity = DuplicateFileIdentitySnapshot{compact.device, compact.inode};
    std::optional<std::int64_t> modifiedAt;
    if (compact.hasModifiedAt)
        modifiedAt = compact.modifiedAtNanoseconds;
    appendCanonicalString(out, compact.scope, path, compact.sizeInBytes, modifiedAt, identity,
                          volume, algorithm, policy, form);
}

} // namespace kelvane::duplicateindex

template <>
struct kelvane::RawEnumTraits<kelvane::duplicateindex::DuplicateCacheKeyConfidence> {
    using E = kelvane::duplicateindex::DuplicateCacheKeyConfidence;
    static constexpr std::array<std::pair<E, std::string_view>, 3> cases{{
        {E::fileIdentityAndVolume, "fileIdentityAndVolume"},
        {E::fileIdentityOnly, "fileIdentityOnly"},
        {E::pathMetadataOnly, "pathMetadataOnly"},
    }};
};

template <>
struct kelvane::JsonCoding<kelvane::duplicateindex::DuplicateHashAlgorithmVersion> {
    static void encode(JsonWriter& writer,
                       const kelvane::duplicateindex::DuplicateHashAlgorithmVersion& version) {
        writer.value(version.rawValue);
    }
    static kelvane::duplicateindex::DuplicateHashAlgorithmVersion decode(const JsonValue& value) {
        return {value.string()};
    }
};

template <>
struct kelvane::JsonCoding<kelvane::duplicateindex::DuplicatePolicyVersion> {
    static void encode(JsonWriter& writer,
                       const kelvane::duplicateindex::DuplicatePolicyVersion& version) {
        writer.value(version.rawValue);
    }
    static kelvane::duplicateindex::DuplicatePolicyVersion decode(const JsonValue& value) {
        return {value.string()};
    }
};

template <>
struct kelvane::JsonCoding<kelvane::duplicateindex::DuplicateFileIdentitySnapshot> {
    static void encode(JsonWriter& writer,
                       const kelvane::duplicateindex::DuplicateFileIdentitySnapshot& identity);
    static kelvane::duplicateindex::DuplicateFileIdentitySnapshot decode(const JsonValue& value);
};

template <>
struct kelvane::JsonCoding<kelvane::duplicateindex::DuplicateHashCacheKey> {
    static void encode(JsonWriter& writer,
                       const kelvane::duplicateindex::DuplicateHashCacheKey& key);
    static kelvane::duplicateindex::DuplicateHashCacheKey decode(const JsonValue& value);
};

template <>
struct std::hash<kelvane::duplicateindex::DuplicateHashAlgorithmVersion> {
    std::size_t operator()(const kelvane::duplicateindex::DuplicateHashAlgorithmVersion& v) const {
        return std::hash<std::string>{}(v.rawValue);
    }
};

template <>
struct std::hash<kelvane::duplicateindex::DuplicatePolicyVersion> {
    std::size_t operator()(const kelvane::duplicateindex::DuplicatePolicyVersion& v) const {
        return std::hash<std::string>{}(v.rawValue);
    }
};

template <>
struct std::hash<kelvane::duplicateindex::DuplicateFileIdentitySnapshot> {
    std::size_t operator()(const kelvane::duplicateindex::DuplicateFileIdentitySnapshot& i) const {
        return kelvane::Hasher::of(i.device, i.inode);
    }
};

template <>
struct std::hash<kelvane::duplicateindex::DuplicateHashCacheKey> {
    std::size_t operator()(const kelvane::duplicateindex::DuplicateHashCacheKey& key) const {
        return kelvane::Hasher::of(key.scope, key.path, key.sizeInBytes, key.modifiedAtNanoseconds,
                                   key.fileIdentity, key.volumeIdentifier, key.hashAlgorithmVersion,
                                   key.policyVersion, key.confidence);
    }
};
