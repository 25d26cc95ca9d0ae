#pragma once

#include "DuplicateEngine/DuplicateFolderRecords.h"
#include "DuplicateEngine/DuplicateGroup.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

// The three signatures of a folder (its shape, its partial content and its exact tree) are
// digests of JSON payloads. Proofs made by a scan are compared with proofs made again just before
// a folder is removed, so the bytes of a payload must never depend on anything but its values:
// one writer, compact, members in byte order of their keys, absent optionals left out, names
// written as their stored bytes (no Unicode normalisation, no replacement of ill-formed UTF-8).

inline constexpr std::string_view duplicateFolderShapeVersion = "shape-v2-bottom-up";
inline constexpr std::string_view duplicateFolderPartialContentVersion =
    "partial-folder-content-v1";
inline constexpr std::string_view duplicateFolderPartialHashAlgorithmPrefix =
    "sha256-partial-v1-chunk-";

/// One direct entry of a folder in its shape.
struct DuplicateFolderShapeEntry {
    std::string relativePath;
    DuplicateFolderEntryKind kind = DuplicateFolderEntryKind::file;
    std::optional<std::int64_t> sizeInBytes;
    std::optional<std::string> childShapeDigest;

    friend bool operator==(const DuplicateFolderShapeEntry&,
                           const DuplicateFolderShapeEntry&) = default;
};

struct DuplicateFolderShapePayload {
    std::string shapeVersion;
    std::string packagePolicyVersion;
    DuplicateFolderPackagePolicy packagePolicy = DuplicateFolderPackagePolicy::boundary;
    std::string metadataRuleVersion;
    std::vector<DuplicateFolderShapeEntry> entries;
};

/// One item at any depth below a folder in its partial-content signature.
struct DuplicateFolderPartialContentEntry {
    std::string relativePath;
    DuplicateFolderEntryKind kind = DuplicateFolderEntryKind::file;
    std::optional<std::int64_t> sizeInBytes;
    std::optional<std::string> partialHashHexDigest;
    std::optional<std::uint64_t> partialHashBytesHashed;

    friend bool operator==(const DuplicateFolderPartialContentEntry&,
                           const DuplicateFolderPartialContentEntry&) = default;
};

struct DuplicateFolderPartialContentPayload {
    std::string contentVersion;
    std::string partialHashAlgorithmVersion;
    std::string packagePolicyVersion;
    DuplicateFolderPackagePolicy packagePolicy = DuplicateFolderPackagePolicy::boundary;
    std::string metadataRuleVersion;
    std::vector<DuplicateFolderPartialContentEntry> entries;
};

/// The exact listing of a folder tree whose digest is the folder's fingerprint.
struct DuplicateFolderCanonicalPayload {
    std::string fingerprintVersion;
    std::string packagePolicyVersion;
    DuplicateFolderPackagePolicy packagePolicy = DuplicateFolderPackagePolicy::boundary;
    std::string metadataRuleVersion;
    std::vector<DuplicateFolderCanonicalEntry> entries;
};

struct DuplicateFolderPayloadDigest {
    /// The canonical bytes of a payload. Entries are written in the order given: builders sort
    /// them with sortFolderEntries first.
    static std::string encode(const DuplicateFolderShapePayload& payload);
    static std::string encode(const DuplicateFolderPartialContentPayload& payload);
    static std::string encode(const DuplicateFolderCanonicalPayload& payload);

    /// SHA-256 of the encoded payload as 64 lower-case hexadecimal digits.
    static duplicateindex::HexDigest hexDigest(const DuplicateFolderShapePayload& payload);
    static duplicateindex::HexDigest hexDigest(const DuplicateFolderPartialContentPayload& payload);
    static duplicateindex::HexDigest hexDigest(const DuplicateFolderCanonicalPayload& payload);

    /// SHA-256 of any bytes, rendered as hexDigest renders it.
    static duplicateindex::HexDigest sha256HexDigest(std::string_view bytes);
};

/// The entry order of every payload: relative path in the duplicate engines' path order (so two
/// spellings of one name that differ only in normalisation still have a fixed order), then the
/// raw value of the kind ("directory" < "file" < "packageBoundary").
template <typename Entry>
bool folderEntryPrecedes(const Entry& first, const Entry& second) {
    const std::strong_ordering byPath =
        compareDuplicatePaths(first.relativePath, second.relativePath);
    if (byPath != 0)
        return byPath < 0;
    return rawValue(first.kind) < rawValue(second.kind);
}

template <typename Entry>
void sortFolderEntries(std::vector<Entry>& entries) {
    std::stable_sort(entries.begin(), entries.end(), folderEntryPrecedes<Entry>);
}

/// `path` relative to `base`, both standardised first: "." when they are equal, the rest after
/// `base` and one "/" when `path` lies below `base` (inner separators kept), otherwise none.
/// Compared by bytes: a canonically equivalent spelling of `base` is another folder.
std::optional<std::string> folderRelativePath(std::string_view path, std::string_view base);

} // namespace kelvane
