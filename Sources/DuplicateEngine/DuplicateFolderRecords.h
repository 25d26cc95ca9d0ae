#pragma once

#include "DuplicateEngine/DuplicateContentHash.h"
#include "Support/Date.h"
#include "Support/RawEnum.h"
#include "Support/RecordFields.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

// The records of the exact duplicate-folder search. Constructors apply the rules of their
// fields (standardised paths, negative counts raised to 0); decoding and later assignments
// store values as they are. Absent optionals are left out of the JSON.

enum class DuplicateFolderEntryKind { file, directory, packageBoundary };

enum class DuplicateFolderPackagePolicy { boundary, scanInside };

/// The version of the package rules every proof carries.
inline constexpr std::string_view duplicateFolderPackagePolicyCurrentVersion = "package-policy-v1";

enum class DuplicateFolderOverlapKind {
    none,
    nestedSuppressed,
    partialOverlap,
    ancestorSelectionConflict
};

/// Ordered by declaration: safeish is the lowest risk, blocked the highest.
enum class DuplicateFolderRisk { safeish, review, highRisk, blocked };

template <>
struct RawEnumTraits<DuplicateFolderEntryKind> {
    using E = DuplicateFolderEntryKind;
    static constexpr std::array<std::pair<E, std::string_view>, 3> cases = {{
        {E::file, "file"},
        {E::directory, "directory"},
        {E::packageBoundary, "packageBoundary"},
    }};
};

template <>
struct RawEnumTraits<DuplicateFolderPackagePolicy> {
    using E = DuplicateFolderPackagePolicy;
    static constexpr std::array<std::pair<E, std::string_view>, 2> cases = {{
        {E::boundary, "boundary"},
        {E::scanInside, "scanInside"},
    }};
};

template <>
struct RawEnumTraits<DuplicateFolderOverlapKind> {
    using E = DuplicateFolderOverlapKind;
    static constexpr std::array<std::pair<E, std::string_view>, 4> cases = {{
        {E::none, "none"},
        {E::nestedSuppressed, "nestedSuppressed"},
        {E::partialOverlap, "partialOverlap"},
        {E::ancestorSelectionConflict, "ancestorSelectionConflict"},
    }};
};

template <>
struct RawEnumTraits<DuplicateFolderRisk> {
    using E = DuplicateFolderRisk;
    static constexpr std::array<std::pair<E, std::string_view>, 4> cases = {{
        {E::safeish, "safeish"},
        {E::review, "review"},
        {E::highRisk, "highRisk"},
        {E::blocked, "blocked"},
    }};
};

/// One line of the canonical listing of a folder tree. Its JSON form is part of the folder
/// fingerprint, so an entry without size and digest contributes only "relativePath" and "kind".
struct DuplicateFolderCanonicalEntry {
    /// Relative to the fingerprinted folder, which has no entry of its own.
    std::string relativePath;
    DuplicateFolderEntryKind kind = DuplicateFolderEntryKind::file;
    std::optional<std::int64_t> sizeInBytes;
    std::optional<std::string> fullHashHexDigest;

    DuplicateFolderCanonicalEntry() = default;
    /// A negative size becomes 0.
    DuplicateFolderCanonicalEntry(std::string relativePath, DuplicateFolderEntryKind kind,
                                  std::optional<std::int64_t> sizeInBytes,
                                  std::optional<std::string> fullHashHexDigest);

    static constexpr auto fields() {
        using E = DuplicateFolderCanonicalEntry;
        return std::tuple{Field{"relativePath", &E::relativePath}, Field{"kind", &E::kind},
                          Field{"sizeInBytes", &E::sizeInBytes},
                          Field{"fullHashHexDigest", &E::fullHashHexDigest}};
    }

    friend bool operator==(const DuplicateFolderCanonicalEntry&,
                           const DuplicateFolderCanonicalEntry&) = default;
};

/// One folder taking part in a duplicate group; its identity is its path.
struct DuplicateFolderRecord {
    std::string url;
    std::string path;
    std::string name;
    /// "." for the scan root itself or a folder outside it.
    std::string relativePathFromScanRoot;
    std::int64_t logicalSizeInBytes = 0;
    std::int64_t fileCount = 0;
    /// Directories below the folder; the folder itself is never counted.
    std::int64_t directoryCount = 0;
    std::int64_t packageBoundaryCount = 0;
    std::int64_t excludedMetadataCount = 0;
    std::optional<Date> modifiedAt;

    DuplicateFolderRecord() = default;
    /// Standardises `path` and raises negative sizes and counts to 0.
    DuplicateFolderRecord(std::string url, std::string_view path, std::string name,
                          std::string relativePathFromScanRoot, std::int64_t logicalSizeInBytes,
                          std::int64_t fileCount, std::int64_t directoryCount,
                          std::int64_t packageBoundaryCount, std::int64_t excludedMetadataCount,
                          std::optional<Date> modifiedAt);

    const std::string& id() const { return path; }

    static constexpr auto fields() {
        using R = DuplicateFolderRecord;
        return std::tuple{Field{"url", &R::url},
                          Field{"path", &R::path},
                          Field{"name", &R::name},
                          Field{"relativePathFromScanRoot", &R::relativePathFromScanRoot},
                          Field{"logicalSizeInBytes", &R::logicalSizeInBytes},
                          Field{"fileCount", &R::fileCount},
                          Field{"directoryCount", &R::directoryCount},
                          Field{"packageBoundaryCount", &R::packageBoundaryCount},
                          Field{"excludedMetadataCount", &R::excludedMetadataCount},
                          Field{"modifiedAt", &R::modifiedAt}};
    }

    friend bool operator==(const DuplicateFolderRecord&, const DuplicateFolderRecord&) = default;
};

/// The evidence all members of a folder group share. Every field takes part in equality, since
/// a folder is removed only when a fresh proof equals the stored one.
struct DuplicateFolderProof {
    static constexpr std::string_view currentFingerprintVersion = "exact-folder-tree-v1";

    std::string fingerprintVersion;
    std::string packagePolicyVersion;
    DuplicateFolderPackagePolicy packagePolicy = DuplicateFolderPackagePolicy::boundary;
    std::string metadataRuleVersion;
    DuplicateContentHash fingerprint;
    std::int64_t logicalSizeInBytes = 0;
    std::int64_t fileCount = 0;
    /// Directories below the folder; the folder itself is never counted.
    std::int64_t directoryCount = 0;
    std::int64_t entryCount = 0;

    DuplicateFolderProof() = default;
    /// Raises negative sizes and counts to 0.
    DuplicateFolderProof(std::string fingerprintVersion, std::string packagePolicyVersion,
                         DuplicateFolderPackagePolicy packagePolicy,
                         std::string metadataRuleVersion, DuplicateContentHash fingerprint,
                         std::int64_t logicalSizeInBytes, std::int64_t fileCount,
                         std::int64_t directoryCount, std::int64_t entryCount);

    static constexpr auto fields() {
        using P = DuplicateFolderProof;
        return std::tuple{Field{"fingerprintVersion", &P::fingerprintVersion},
                          Field{"packagePolicyVersion", &P::packagePolicyVersion},
                          Field{"packagePolicy", &P::packagePolicy},
                          Field{"metadataRuleVersion", &P::metadataRuleVersion},
                          Field{"fingerprint", &P::fingerprint},
                          Field{"logicalSizeInBytes", &P::logicalSizeInBytes},
                          Field{"fileCount", &P::fileCount},
                          Field{"directoryCount", &P::directoryCount},
                          Field{"entryCount", &P::entryCount}};
    }

    friend bool operator==(const DuplicateFolderProof&, const DuplicateFolderProof&) = default;
};

struct DuplicateFolderGroupMember {
    DuplicateFolderRecord record;
    /// False for the keeper and for a folder that is another member under other names.
    bool isReclaimableDuplicate = false;
    /// Set when the files of another member are this folder's own files (the same device and
    /// inode, one for one): the two are one folder on disk, and removing either frees nothing.
    /// The smallest path of the members that are that one folder, this one included.
    std::optional<std::string> hardLinkedFolderPath = std::nullopt;

    const std::string& id() const { return record.path; }

    static constexpr auto fields() {
        using M = DuplicateFolderGroupMember;
        return std::tuple{Field{"record", &M::record},
                          Field{"isReclaimableDuplicate", &M::isReclaimableDuplicate},
                          Field{"hardLinkedFolderPath", &M::hardLinkedFolderPath}};
    }

    friend bool operator==(const DuplicateFolderGroupMember&,
                           const DuplicateFolderGroupMember&) = default;
};

/// A duplicate group folded into an enclosing one.
struct DuplicateFolderSuppressedDetail {
    static constexpr std::string_view nestedFolderGroupKind = "nested_folder_group";

    std::string id;
    std::string kind;
    std::int64_t count = 0;
    std::vector<std::string> samplePaths;

    DuplicateFolderSuppressedDetail() = default;
    /// A negative count becomes 0.
    DuplicateFolderSuppressedDetail(std::string id, std::string kind, std::int64_t count,
                                    std::vector<std::string> samplePaths);

    static constexpr auto fields() {
        using D = DuplicateFolderSuppressedDetail;
        return std::tuple{Field{"id", &D::id}, Field{"kind", &D::kind}, Field{"count", &D::count},
                          Field{"samplePaths", &D::samplePaths}};
    }

    friend bool operator==(const DuplicateFolderSuppressedDetail&,
                           const DuplicateFolderSuppressedDetail&) = default;
};

/// One reported group of identical folders; the first member is the one kept by default. Its
/// members are at least two folders on disk: hard-linked members count once.
struct DuplicateFolderGroup {
    std::string id;
    DuplicateFolderProof proof;
    std::vector<DuplicateFolderGroupMember> members;
    std::int64_t logicalReclaimableBytes = 0;
    DuplicateFolderOverlapKind overlapKind = DuplicateFolderOverlapKind::none;
    std::vector<DuplicateFolderSuppressedDetail> suppressedDetails;

    DuplicateFolderGroup() = default;
    /// Negative reclaimable bytes become 0.
    DuplicateFolderGroup(std::string id, DuplicateFolderProof proof,
                         std::vector<DuplicateFolderGroupMember> members,
                         std::int64_t logicalReclaimableBytes,
                         DuplicateFolderOverlapKind overlapKind,
                         std::vector<DuplicateFolderSuppressedDetail> suppressedDetails);

    static constexpr auto fields() {
        using G = DuplicateFolderGroup;
        return std::tuple{Field{"id", &G::id},
                          Field{"proof", &G::proof},
                          Field{"members", &G::members},
                          Field{"logicalReclaimableBytes", &G::logicalReclaimableBytes},
                          Field{"overlapKind", &G::overlapKind},
                          Field{"suppressedDetails", &G::suppressedDetails}};
    }

    friend bool operator==(const DuplicateFolderGroup&, const DuplicateFolderGroup&) = default;
};

/// The detail an enclosing group receives for a group folded into it: the two ids joined by
/// "#nested#", kind "nested_folder_group", count 1, the paths of the folded group's first three
/// members.
DuplicateFolderSuppressedDetail nestedSuppressedDetail(const DuplicateFolderGroup& enclosing,
                                                       const DuplicateFolderGroup& folded);

} // namespace kelvane
