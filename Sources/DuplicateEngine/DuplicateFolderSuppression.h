#pragma once

#include "DuplicateEngine/DuplicateFolderRecords.h"
#include "DuplicateEngine/DuplicateScanLogger.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

/// The groups a folder scan reports after nested groups were folded away.
struct DuplicateFolderSuppressionResult {
    std::vector<DuplicateFolderGroup> primaryGroups;
    std::int64_t suppressedNestedGroupCount = 0;
    std::int64_t partialOverlapGroupCount = 0;

    DuplicateFolderSuppressionResult() = default;
    /// Negative counts become 0.
    DuplicateFolderSuppressionResult(std::vector<DuplicateFolderGroup> primaryGroups,
                                     std::int64_t suppressedNestedGroupCount,
                                     std::int64_t partialOverlapGroupCount);
};

/// Reduces confirmed folder groups to the ones worth reviewing: equal subfolders of equal
/// folders are one finding, not two. Paths are compared standardised, and "inside" is strict:
/// a folder is not inside itself, and "/a/bc" is not inside "/a/b". Stateless.
class DuplicateFolderSuppression {
public:
    DuplicateFolderSuppression() = delete;

    /// Folds every group that lies wholly inside the members of a group with more entries into
    /// the first such group (as a "nested_folder_group" detail; the parent is marked
    /// `nestedSuppressed`), marks groups whose members cross without such a nesting
    /// `partialOverlap`, and returns the rest by logical size, largest first, then id.
    static DuplicateFolderSuppressionResult
    suppressNestedGroups(std::vector<DuplicateFolderGroup> groups,
                         const DuplicateScanLogger& logger);

    /// The candidate has fewer entries than the parent, as many members, and each of its members
    /// lies inside one of the parent's.
    static bool isNestedGroup(const DuplicateFolderGroup& parent,
                              const DuplicateFolderGroup& candidate);

    /// Some member of either group lies inside a member of the other.
    static bool membersOverlap(const DuplicateFolderGroup& first,
                               const DuplicateFolderGroup& second);

    /// Some path of the list lies inside another; equal paths do not count.
    static bool containsNestedPaths(const std::vector<std::string>& paths);

    static bool isDescendantPath(std::string_view ancestor, std::string_view path);
};

} // namespace kelvane
