/*
 * Picks which copy of a duplicate group to keep and gives every member a role relative to that
 * choice. `make` tries the rules from strongest to weakest: a pinned path, an ordinary copy in
 * Pictures, the newest copy, then a plain path order. The first rule that yields a path decides
 * the reason, text and confidence. `withRoles` then derives the roles from that path, so the
 * keeper must be settled first. The result is advice only; the group is read and never changed.
 */
#include "Kelvane/DuplicatesSlice/DuplicateReviewKeeperRecommendation.h"

#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewGroupPreview.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewPathOrder.h"

#include <algorithm>
#include <vector>

namespace kelvane {

namespace {

using Member = DuplicateReviewGroupMemberPreview;
using Confidence = DuplicateReviewRecommendationConfidence;
using Role = DuplicateReviewCandidateRole;

bool isProviderFree(const Member& member) {
    return !member.flags.hasCloudContext();
}

/// Provider-free and neither a package, a hard link nor an alias of another path: removing a
/// different copy surely frees the bytes and this one surely stays usable.
bool isOrdinaryCopy(const Member& member) {
    return isProviderFree(member) && !member.flags.isPackagePath && !member.flags.hasHardLinks &&
           !member.flags.hasSameFileIdentityAliases;
}

/// Newest first; equal or absent dates by path in the localized standard order; dated before
/// undated.
bool newerFirst(const Member* a, const Member* b) {
    // Dates decide only when both exist and differ; equal dates fall through to the path
    // comparison below, so the order does not depend on the members' positions.
    if (a->modifiedAt && b->modifiedAt && *a->modifiedAt != *b->modifiedAt)
        return *a->modifiedAt > *b->modifiedAt;
    if (a->modifiedAt.has_value() == b->modifiedAt.has_value())
        return localizedPathPrecedes(a->path, b->path);
    return a->modifiedAt.has_value();
}

// The returned pointers refer into `group.members`, so they must not outlive the group or a change
// to its member list.
template <typename Predicate>
std::vector<const Member*> membersWhere(const DuplicateReviewGroupPreview& group,
                                        Predicate predicate) {
    std::vector<const Member*> members;
    for (const auto& member : group.members) {
        if (predicate(member))
            members.push_back(&member);
    }
    return members;
}

/// The first of `members` under `precedes`; ties keep group order, as a stable sort would.
template <typename Precedes>
std::optional<std::string> firstPath(const std::vector<const Member*>& members, Precedes precedes) {
    const auto first = std::ranges::min_element(members, precedes);
    if (first == members.end())
        return std::nullopt;
    return (*first)->path;
}

// Only the pinned path is standardised before the exact comparison, so member paths must already
// be in standard form to match. A pin that has vanished or is blocked yields none, and `make`
// moves on to the next rule.
std::optional<std::string> pinnedKeeper(const DuplicateReviewGroupPreview& group,
                                        const std::optional<std::string>& pinnedKeeperPath) {
    if (!pinnedKeeperPath)
        return std::nullopt;
    const std::string path = standardizedReviewPath(*pinnedKeeperPath);
    const auto pinned = std::ranges::find(group.members, path, &Member::path);
    if (pinned == group.members.end() || pinned->isBlocked())
        return std::nullopt;
    return path;
}

// Stricter than the later rules: a copy must be selectable, of review risk and ordinary, so a
// cloud-backed or hard-linked picture does not win here, though `newestKeeper` may still choose
// it.
std::optional<std::string> picturesKeeper(const DuplicateReviewGroupPreview& group) {
    const auto members = membersWhere(group, [](const Member& member) {
        return member.locationCategory == DuplicateReviewLocationCategory::pictures &&
               member.risk == DuplicateReviewRisk::review && member.isSelectable() &&
               isOrdinaryCopy(member);
    });
    return firstPath(members, newerFirst);
}

std::optional<std::string> newestKeeper(const DuplicateReviewGroupPreview& group) {
    // Looks at blocked members too. If only a blocked copy has a date, the undated copies are
    // filtered out as well and the result is none, which leaves the choice to
    // `deterministicKeeper`.
    const bool anyDated = std::ranges::any_of(
        group.members, [](const Member& member) { return member.modifiedAt.has_value(); });
    const auto members = membersWhere(group, [&](const Member& member) {
        return (!anyDated || member.modifiedAt.has_value()) && !member.isBlocked();
    });
    return firstPath(members, newerFirst);
}

// Reached when the group is empty, when every member is blocked, or when only blocked members are
// dated. For a blocked copy with a date and an unblocked one without, it returns the unblocked
// one.
std::optional<std::string> deterministicKeeper(const DuplicateReviewGroupPreview& group) {
    const auto unblocked =
        membersWhere(group, [](const Member& member) { return !member.isBlocked(); });
    if (!unblocked.empty())
        return firstPath(unblocked, [](const Member* a, const Member* b) {
            return localizedPathPrecedes(a->path, b->path);
        });
    // With every member blocked, one is still named as keeper, by plain rather than localized path
    // order. Only an empty group gives none.
    return firstPath(
        membersWhere(group, [](const Member&) { return true; }),
        [](const Member* a, const Member* b) { return plainPathPrecedes(a->path, b->path); });
}

// The order of the tests matters: the keeper comes first, so a blocked copy chosen as the last
// resort is still shown as keeper and not as blocked.
Role roleOf(const Member& member, const std::optional<std::string>& keeperPath) {
    if (keeperPath && *keeperPath == member.path)
        return Role::keeper;
    if (member.isBlocked() || member.risk == DuplicateReviewRisk::uncertainSavings)
        return Role::blocked;
    const bool plainLocalCopy = isProviderFree(member) && !member.flags.isPackagePath;
    // A selectable copy in Downloads qualifies even when it is a package or has cloud context;
    // elsewhere either of those sends it to manual review. Hard links and aliases are not tested
    // here.
    if (keeperPath && member.isSelectable() &&
        (member.locationCategory == DuplicateReviewLocationCategory::downloads || plainLocalCopy))
        return Role::removalCandidate;
    return Role::manualReview;
}

} // namespace

DuplicateReviewKeeperRecommendation
DuplicateReviewKeeperRecommendation::make(const DuplicateReviewGroupPreview& group,
                                          const std::optional<std::string>& pinnedKeeperPath,
                                          LocalizationLookup& lookup) {
    // A blocked or missing pin is skipped silently: the result then carries the reason of
    // whichever later rule succeeded.
    if (auto keeper = pinnedKeeper(group, pinnedKeeperPath))
        return withRoles(
            std::move(keeper), "pinned_keeper",
            lookup.localizedString("duplicate_review.smart.reason.pinned_keeper",
                                   "Pinned keeper has priority over Smart Review heuristics."),
            Confidence::high, group);
    if (auto keeper = picturesKeeper(group))
        return withRoles(std::move(keeper), "pictures_keeper",
                         lookup.localizedString("duplicate_review.smart.reason.pictures_keeper",
                                                "Keep the newest ordinary exact copy in Pictures; "
                                                "Downloads copies remain review candidates."),
                         Confidence::medium, group);
    if (auto keeper = newestKeeper(group))
        return withRoles(
            std::move(keeper), "newest_keeper",
            lookup.localizedString("duplicate_review.smart.reason.newest_keeper",
                                   "Keep the newest copy by modified date with path-ascending "
                                   "tie-breakers."),
            Confidence::low, group);
    return withRoles(deterministicKeeper(group), "deterministic_keeper",
                     lookup.localizedString("duplicate_review.smart.reason.deterministic_keeper",
                                            "Keep a deterministic path-ascending copy because no "
                                            "stronger advisory signal is available."),
                     Confidence::low, group);
}

DuplicateReviewKeeperRecommendation DuplicateReviewKeeperRecommendation::withRoles(
    std::optional<std::string> keeperPath, std::string reasonID, std::string reasonText,
    DuplicateReviewRecommendationConfidence confidence, const DuplicateReviewGroupPreview& group) {
    // Roles are computed before `keeperPath` is moved into the result, since `roleOf` compares
    // each member with it. Should two members share a path, `emplace` keeps the role of the first.
    std::map<std::string, Role> roles;
    for (const auto& member : group.members)
        roles.emplace(member.path, roleOf(member, keeperPath));
    return {std::move(keeperPath), std::move(reasonID), std::move(reasonText), confidence,
            std::move(roles)};
}

} // namespace kelvane
