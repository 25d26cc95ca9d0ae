#pragma once

#include "Support/RecordFields.h"
#include "Support/UUID.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvane::duplicateindex {

/// Which file an artifact was when the store found it readable in full: its size, identity and
/// change times. A write through the file system changes the change time at the least, so a file
/// that still shows every one of them is the file that was found readable.
struct DuplicateArtifactStamp {
    std::int64_t byteCount = 0;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t modifiedAtNanoseconds = 0;
    std::int64_t changedAtNanoseconds = 0;

    /// The stamp of the file at `path`; none when it cannot be looked at.
    static std::optional<DuplicateArtifactStamp> ofFile(const std::string& path);

    static constexpr auto fields() {
        using S = DuplicateArtifactStamp;
        return std::tuple{Field{"byteCount", &S::byteCount}, Field{"device", &S::device},
                          Field{"inode", &S::inode},
                          Field{"modifiedAtNanoseconds", &S::modifiedAtNanoseconds},
                          Field{"changedAtNanoseconds", &S::changedAtNanoseconds}};
    }

    friend bool operator==(const DuplicateArtifactStamp&, const DuplicateArtifactStamp&) = default;
};

/// A session's records and groups files as the store last found them readable in full, and what
/// the records file held then: a load takes a file that still shows its stamp as checked, unread.
struct DuplicateArtifactCheck {
    UUID sessionID;
    std::optional<DuplicateArtifactStamp> records;
    std::uint64_t recordCount = 0;
    std::uint64_t physicalHints = 0;
    std::optional<DuplicateArtifactStamp> groups;

    static constexpr auto fields() {
        using C = DuplicateArtifactCheck;
        return std::tuple{Field{"sessionID", &C::sessionID}, Field{"records", &C::records},
                          Field{"recordCount", &C::recordCount},
                          Field{"physicalHints", &C::physicalHints}, Field{"groups", &C::groups}};
    }

    friend bool operator==(const DuplicateArtifactCheck&, const DuplicateArtifactCheck&) = default;
};

/// The text of artifact-checks.json: {"checks":[<DuplicateArtifactCheck>...],"schemaVersion":1}.
std::string encodeDuplicateArtifactChecks(const std::vector<DuplicateArtifactCheck>& checks);
/// Throws JsonDecodingError when `text` is not such a file.
std::vector<DuplicateArtifactCheck> decodeDuplicateArtifactChecks(const std::string& text);

} // namespace kelvane::duplicateindex
