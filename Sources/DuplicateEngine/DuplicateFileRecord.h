#pragma once

#include "DuplicateEngine/DuplicateCloudProviderState.h"
#include "Support/CompactOptional.h"
#include "Support/Date.h"
#include "Support/Hashing.h"
#include "Support/Json.h"
#include "Support/JsonWriter.h"
#include "Support/SharedOptional.h"
#include "Support/SharedText.h"

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace kelvane {

/// Which file a path leads to: two paths with equal identities are the same file (hard links).
/// Ordered by device, then inode, both unsigned.
struct DuplicateFileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    friend bool operator==(const DuplicateFileIdentity&, const DuplicateFileIdentity&) = default;
    friend auto operator<=>(const DuplicateFileIdentity&, const DuplicateFileIdentity&) = default;
};

/// One regular file seen by a duplicate scan; its `id` is its path. URLs are kept as the file's
/// path text, as everywhere in the engines. A scan holds every file's record several times over
/// (candidates, hashes, groups): the URL, path and name are shared texts, one allocation for the
/// three when the URL is the path and the name its last component, so copies cost no text.
///
/// JSON: "url", "path", "name", "sizeInBytes", "identity" ({"device", "inode"}),
/// "hardLinkCount" always; "modifiedAt", "modifiedAtNanoseconds", "allocatedSizeInBytes",
/// "volumeIdentifier", "cloudProviderState" only when present.
struct DuplicateFileRecord {
    /// Whether the path is known to be in standard absolute form, as the walk makes every path:
    /// the stages after hashing use a path several times, and a record without the mark has its
    /// path checked at each. Not part of the record's value.
    struct StandardPathMark {
        bool known = false;
        friend bool operator==(StandardPathMark, StandardPathMark) { return true; }
    };

    SharedText url;
    SharedText path;
    SharedText name;
    std::int64_t sizeInBytes = 0;
    DuplicateFileIdentity identity;
    std::uint64_t hardLinkCount = 0;
    CompactOptional<Date> modifiedAt;
    CompactOptional<std::int64_t> allocatedSizeInBytes;
    /// Shared by the record's copies, and by the records of one volume when the scan made them.
    SharedOptional<std::string> volumeIdentifier;
    /// Shared by the record's copies: few files have one, and the state is large.
    SharedOptional<DuplicateCloudProviderState> cloudProviderState;
    /// The exact modification time (st_mtim, nanoseconds since 1970) beside the date, which a
    /// double cannot hold to the nanosecond; the hash-cache key is built from it when present.
    CompactOptional<std::int64_t> modifiedAtNanoseconds;
    StandardPathMark standardPath;

    DuplicateFileRecord() = default;
    /// Raises a negative allocated size to 0; everything else is stored as given.
    DuplicateFileRecord(
        SharedText url, SharedText path, SharedText name, std::int64_t sizeInBytes,
        DuplicateFileIdentity identity, std::uint64_t hardLinkCount,
        std::optional<Date> modifiedAt = std::nullopt,
        std::optional<std::int64_t> allocatedSizeInBytes = std::nullopt,
        std::optional<std::string> volumeIdentifier = std::nullopt,
        std::optional<DuplicateCloudProviderState> cloudProviderState = std::nullopt,
        std::optional<std::int64_t> modifiedAtNanoseconds = std::nullopt);

    const SharedText& id() const { return path; }
    /// Whether the path is in standard absolute form, looked at only without the mark.
    bool hasStandardPath() const;

    friend bool operator==(const DuplicateFileRecord&, const DuplicateFileRecord&) = default;
};

/// `shared` itself when `text` equals it, else a text of its own.
SharedText sharedWhereEqual(std::string_view text, const SharedText& shared);
/// The tail of `shared` when `text` ends it (a name within its path), else a text of its own.
SharedText sharedWhereSuffix(std::string_view text, const SharedText& shared);

template <>
struct JsonCoding<DuplicateFileIdentity> {
    static void encode(JsonWriter& writer, const DuplicateFileIdentity& identity);
    static DuplicateFileIdentity decode(const JsonValue& value);
};

template <>
struct JsonCoding<DuplicateFileRecord> {
    static void encode(JsonWriter& writer, const DuplicateFileRecord& record);
    static DuplicateFileRecord decode(const JsonValue& value);
};

} // namespace kelvane

template <>
struct std::hash<kelvane::DuplicateFileIdentity> {
    std::size_t operator()(const kelvane::DuplicateFileIdentity& identity) const noexcept {
        return kelvane::Hasher::of(identity.device, identity.inode);
    }
};

template <>
struct std::hash<kelvane::DuplicateFileRecord> {
    std::size_t operator()(const kelvane::DuplicateFileRecord& record) const noexcept {
        return kelvane::Hasher::of(
            record.url, record.path, record.name, record.sizeInBytes, record.identity,
            record.hardLinkCount, record.modifiedAt.optional(),
            record.allocatedSizeInBytes.optional(), record.volumeIdentifier.optional(),
            record.cloudProviderState, record.modifiedAtNanoseconds.optional());
    }
};
