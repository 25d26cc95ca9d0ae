#pragma once

#include "DuplicateIndex/DuplicateGroupSummary.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane::duplicateindex {

/// A group summary's fields where they are kept, so that a summary is written without being
/// made, as DuplicateFileRecordFields are for file records. The texts are borrowed; the member
/// paths are standardised and in canonical order, as DuplicateGroupSummary::make leaves them.
struct DuplicateGroupSummaryFields {
    std::string_view id;
    std::int64_t sizeInBytes = 0;
    std::optional<std::string_view> fullHashRecordID;
    std::span<const std::string_view> memberPaths;
    std::int64_t memberCount = 0;
    std::int64_t logicalReclaimableBytes = 0;
    Date lastCheckedAt;
    DuplicateLastCheckedState lastCheckState = DuplicateLastCheckedState::unknown;
    /// As DuplicateFileRecordFields::hashRecordIDsAreEscaped, for `fullHashRecordID`.
    bool fullHashRecordIDIsEscaped = false;

    /// The fields of `summary`, its member paths viewed through `paths`.
    static DuplicateGroupSummaryFields of(const DuplicateGroupSummary& summary,
                                          std::vector<std::string_view>& paths);
};

/// Appends the summary's JSON, byte for byte as encodeJson(summary, storeEncoding) writes the
/// summary the fields are of, without a writer.
void appendStoredJson(std::string& out, const DuplicateGroupSummaryFields& group);

} // namespace kelvane::duplicateindex
