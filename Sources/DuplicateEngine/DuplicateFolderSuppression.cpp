#include "DuplicateEngine/DuplicateFolderSuppression.h"

#include "Support/Hashing.h"
#include "Support/Paths.h"

#include <algorithm>
#include <set>

namespace kelvane {

namespace {

bool isStrictlyInside(std::string_view ancestor, std::string_view path) {
    return path != ancestor && isPathInside(ancestor, path);
}

using MemberPaths = std::vector<std::string>;

MemberPaths memberPaths(const DuplicateFolderGroup& group) {
    MemberPaths paths;
    paths.reserve(group.members.size());
    for (const DuplicateFolderGroupMember& member : group.members)
        paths.push_back(standardizedFilePath(member.record.path));
    return paths;
}

bool insideAny(const std::string& path, const MemberPaths& folders) {
    return std::any_of(folders.begin(), folders.end(),
                       [&](const std::string& folder) { return isStrictlyInside(folder, path); });
}

bool isNested(const DuplicateFolderGroup& parent, const MemberPaths& parentPaths,
              const DuplicateFolderGroup& candidate, const MemberPaths& candidatePaths) {
    return candidate.proof.entryCount < parent.proof.entryCount &&
           candidatePaths.size() == parentPaths.size() &&
           std::all_of(candidatePaths.begin(), candidatePaths.end(),
                       [&](const std::string& path) { return insideAny(path, parentPaths); });
}

bool overlap(const MemberPaths& first, const MemberPaths& second) {
    return std::any_of(first.begin(), first.end(), [&](const std::string& path) {
        return insideAny(path, second) ||
               std::any_of(second.begin(), second.end(),
                           [&](const std::string& other) { return isStrictlyInside(path, other); });
    });
}

/// Entry count descending, then logical size descending, then id: enclosing groups come before
/// the groups they may enclose.
bool workingOrderPrecedes(const DuplicateFolderGroup& lhs, const DuplicateFolderGroup& rhs) {
    if (lhs.proof.entryCount != rhs.proof.entryCount)
        return lhs.proof.entryCount > rhs.proof.entryCount;
    if (lhs.proof.logicalSizeInBytes != rhs.proof.logicalSizeInBytes)
        return lhs.proof.logicalSizeInBytes > rhs.proof.logicalSizeInBytes;
    return lhs.id < rhs.id;
}

bool outputOrderPrecedes(const DuplicateFolderGroup& lhs, const DuplicateFolderGroup& rhs) {
    if (lhs.proof.logicalSizeInBytes != rhs.proof.logicalSizeInBytes)
        return lhs.proof.logicalSizeInBytes > rhs.proof.logicalSizeInBytes;
    return lhs.id < rhs.id;
}

class NestedGroupPass {
public:
    explicit NestedGroupPass(std::vector<DuplicateFolderGroup> groups)
        : groups_(std::move(groups)) {
        std::stable_sort(groups_.begin(), groups_.end(), workingOrderPrecedes);
        paths_.reserve(groups_.size());
        for (const DuplicateFolderGroup& group : groups_)
            paths_.push_back(memberPaths(group));
        rankIds();
    }

    void foldNestedGroups() {
        for (std::size_t parent = 0; parent < groups_.size(); ++parent)
            for (std::size_t candidate = 0; candidate < groups_.size(); ++candidate)
                if (idRanks_[candidate] != idRanks_[parent] && isPrimary(candidate) &&
                    nested(parent, candidate)) {
                    suppressedRanks_[idRanks_[candidate]] = true;
                    suppressed_.insert(groups_[candidate].id);
                    details_[groups_[parent].id].push_back(
                        nestedSuppressedDetail(groups_[parent], groups_[candidate]));
                }
    }

    void markPartialOverlaps() {
        for (std::size_t first = 0; first < groups_.size(); ++first)
            for (std::size_t second = 0; second < groups_.size(); ++second)
                if (isPrimary(first) && isPrimary(second) && idRanks_[second] > idRanks_[first] &&
                    crossesWithoutNesting(first, second)) {
                    partialOverlaps_.insert(groups_[first].id);
                    partialOverlaps_.insert(groups_[second].id);
                }
    }

    std::vector<DuplicateFolderGroup> primaryGroups() {
        std::vector<DuplicateFolderGroup> primary;
        for (std::size_t position = 0; position < groups_.size(); ++position) {
            if (!isPrimary(position))
                continue;
            DuplicateFolderGroup& group = groups_[position];
            if (const auto details = details_.find(group.id);
                details != details_.end() && !details->second.empty()) {
                group.overlapKind = DuplicateFolderOverlapKind::nestedSuppressed;
                group.suppressedDetails = details->second;
            }
            if (partialOverlaps_.contains(group.id))
                group.overlapKind = DuplicateFolderOverlapKind::partialOverlap;
            primary.push_back(std::move(group));
        }
        std::stable_sort(primary.begin(), primary.end(), outputOrderPrecedes);
        return primary;
    }

    std::int64_t suppressedCount() const { return static_cast<std::int64_t>(suppressed_.size()); }
    std::int64_t partialOverlapCount() const {
        return static_cast<std::int64_t>(partialOverlaps_.size());
    }

    std::int64_t largestSuppressedParentGroupSize() const {
        std::size_t largest = 0;
        for (const auto& [parent, details] : details_)
            largest = std::max(largest, details.size());
        return static_cast<std::int64_t>(largest);
    }

private:
    bool nested(std::size_t parent, std::size_t candidate) const {
        return isNested(groups_[parent], paths_[parent], groups_[candidate], paths_[candidate]);
    }

    bool isPrimary(std::size_t position) const { return !suppressedRanks_[idRanks_[position]]; }

    /// The passes compare every pair of groups by id: each id's rank in byte order stands for it,
    /// groups that share an id sharing its rank, so that no comparison reads the id's text.
    void rankIds() {
        std::vector<std::string_view> ids;
        ids.reserve(groups_.size());
        for (const DuplicateFolderGroup& group : groups_)
            ids.push_back(group.id);
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        idRanks_.reserve(groups_.size());
        for (const DuplicateFolderGroup& group : groups_)
            idRanks_.push_back(static_cast<std::size_t>(
                std::lower_bound(ids.begin(), ids.end(), std::string_view(group.id)) -
                ids.begin()));
        suppressedRanks_.assign(ids.size(), false);
    }

    bool crossesWithoutNesting(std::size_t first, std::size_t second) const {
        return overlap(paths_[first], paths_[second]) && !nested(first, second) &&
               !nested(second, first);
    }

    std::vector<DuplicateFolderGroup> groups_;
    std::vector<MemberPaths> paths_;
    /// By position in the working order.
    std::vector<std::size_t> idRanks_;
    /// By id rank: whether a group with that id is suppressed.
    std::vector<bool> suppressedRanks_;
    std::set<std::string> suppressed_;
    std::set<std::string> partialOverlaps_;
    StringKeyedMap<std::vector<DuplicateFolderSuppressedDetail>> details_;
};

} // namespace

DuplicateFolderSuppressionResult::DuplicateFolderSuppressionResult(
    std::vector<DuplicateFolderGroup> primaryGroups_, std::int64_t suppressedNestedGroupCount_,
    std::int64_t partialOverlapGroupCount_)
    : primaryGroups(std::move(primaryGroups_)),
      suppressedNestedGroupCount(std::max<std::int64_t>(suppressedNestedGroupCount_, 0)),
      partialOverlapGroupCount(std::max<std::int64_t>(partialOverlapGroupCount_, 0)) {}

DuplicateFolderSuppressionResult
DuplicateFolderSuppression::suppressNestedGroups(std::vector<DuplicateFolderGroup> groups,
                                                 const DuplicateScanLogger& logger) {
    if (groups.empty())
        return {};
    const std::size_t inputCount = groups.size();
    NestedGroupPass pass(std::move(groups));
    pass.foldNestedGroups();
    pass.markPartialOverlaps();
    DuplicateFolderSuppressionResult result(pass.primaryGroups(), pass.suppressedCount(),
                                            pass.partialOverlapCount());
    logger.debug("folder nested suppression completed",
                 {{"mode", "exact_folder"},
                  {"prePrimaryGroupCount", std::to_string(inputCount)},
                  {"postPrimaryGroupCount", std::to_string(result.primaryGroups.size())},
                  {"nestedSuppressedGroupCount", std::to_string(pass.suppressedCount())},
                  {"partialOverlapGroupCount", std::to_string(pass.partialOverlapCount())},
                  {"largestSuppressedParentGroupSize",
                   std::to_string(pass.largestSuppressedParentGroupSize())}});
    return result;
}

bool DuplicateFolderSuppression::isNestedGroup(const DuplicateFolderGroup& parent,
                                               const DuplicateFolderGroup& candidate) {
    return isNested(parent, memberPaths(parent), candidate, memberPaths(candidate));
}

bool DuplicateFolderSuppression::membersOverlap(const DuplicateFolderGroup& first,
                                                const DuplicateFolderGroup& second) {
    return overlap(memberPaths(first), memberPaths(second));
}

bool DuplicateFolderSuppression::containsNestedPaths(const std::vector<std::string>& paths) {
    std::vector<std::string> sorted;
    sorted.reserve(paths.size());
    for (const std::string& path : paths)
        sorted.push_back(standardizedFilePath(path));
    std::sort(sorted.begin(), sorted.end());
    // In byte order an enclosing folder comes before the paths inside it.
    for (std::size_t first = 0; first < sorted.size(); ++first)
        for (std::size_t second = first + 1; second < sorted.size(); ++second)
            if (isStrictlyInside(sorted[first], sorted[second]))
                return true;
    return false;
}

bool DuplicateFolderSuppression::isDescendantPath(std::string_view ancestor,
                                                  std::string_view path) {
    return isStrictlyInside(standardizedFilePath(ancestor), standardizedFilePath(path));
}

} // namespace kelvane
