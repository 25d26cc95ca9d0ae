/*
 * Decides what the file groups section contains for a given scan state. make() first lets
 * chooseContent() settle whether the group list is shown at all; only then does it add the filter
 * segments, the summary chips and the visible groups. Two different empty texts exist: one for a
 * scan state without groups, and one for a list whose filter lets nothing through.
 */
#include "Kelvane/DuplicateReview/DuplicateReviewFileGroupsSection.h"

#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewQueueFilter.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewScreenRules.h"
#include "Support/StringFormat.h"

namespace kelvane {

namespace {

using Filter = DuplicateReviewQueueFilter;

std::int64_t countOf(Filter filter, const DuplicateReviewQueueSummary& summary) {
    switch (filter) {
    case Filter::all:
        return summary.all;
    case Filter::unreviewed:
        return summary.unreviewed;
    case Filter::reviewed:
        return summary.reviewed;
    case Filter::ignored:
        return summary.ignored;
    case Filter::blocked:
        return summary.blocked;
    }
    // Reached only by a value outside the enumerators; each named filter returns above.
    return 0;
}

// std::visit needs an overload for each alternative of the state, so a new scan state without a
// text here fails to compile instead of showing an empty section.
std::string groupsEmptyText(const DuplicateReviewScanState& state, LocalizationLookup& lookup) {
    struct Texts {
        LocalizationLookup& lookup;
        std::string operator()(const DuplicateReviewScanState::Scanning&) const {
            return lookup.localizedString("duplicate_review.groups.empty.scanning",
                                          "Confirmed groups will appear as verification finishes.");
        }
        std::string operator()(const DuplicateReviewScanState::Cancelled&) const {
            return lookup.localizedString(
                "duplicate_review.groups.empty.cancelled",
                "Scan was cancelled before confirmed groups were available.");
        }
        std::string operator()(const DuplicateReviewScanState::Completed&) const {
            return lookup.localizedString("duplicate_review.groups.empty.completed",
                                          "No exact duplicate groups were confirmed.");
        }
        std::string operator()(const DuplicateReviewScanState::Failed&) const {
            return lookup.localizedString("duplicate_review.groups.empty.failed",
                                          "Fix the scan error before reviewing groups.");
        }
        std::string operator()(const DuplicateReviewScanState::Idle&) const {
            return lookup.localizedString("duplicate_review.groups.empty.idle",
                                          "No scan results yet.");
        }
    };
    return std::visit(Texts{lookup}, state.value);
}

} // namespace

DuplicateReviewFileGroupsSection DuplicateReviewFileGroupsSection::make(
    const DuplicateReviewScanState& state, const DuplicateReviewQueueSummary& summary,
    const std::vector<DuplicateReviewGroupPreview>& visibleGroups, LocalizationLookup& lookup) {
    DuplicateReviewFileGroupsSection section;
    const InterfaceLocale locale = lookup.interfaceLocale();
    const DuplicateReviewProgressSnapshot* snapshot = state.snapshot();
    // A state without a snapshot counts as no confirmed groups, no hidden groups and nothing to
    // list. The empty text is passed as a callable, so it can be looked up only when needed; it
    // captures by reference and must not outlive this call.
    const bool listed = section.chooseContent(
        std::holds_alternative<DuplicateReviewScanState::Scanning>(state.value),
        snapshot != nullptr ? snapshot->summary.confirmedGroups : 0,
        snapshot != nullptr ? snapshot->hiddenGroupCount : 0,
        snapshot != nullptr && !snapshot->groups.empty(),
        [&] { return groupsEmptyText(state, lookup); }, lookup);
    // Returning here leaves the segments and chips empty, so the filter controls have no content
    // unless the list is shown.
    if (!listed)
        return section;
    // Keep the order of the cases: the presenter turns a picked segment's position straight into a
    // filter. The raw value is the segment's id, and the text joins title and count, so a filter
    // with 3 groups reads as its title, a space and the count text for 3.
    for (const auto& [filter, raw] : RawEnumTraits<Filter>::cases)
        section.filterSegments.push_back(
            {std::string(raw),
             title(filter, lookup) + " " + reviewCountText(countOf(filter, summary), lookup),
             {},
             {},
             {},
             SystemColor::secondaryLabel,
             0});
    // The format serves as the fallback for the lookup, then gets the count as ready-made text,
    // which is why it uses %@ and not a number specifier. A count of 12 with "All %@" gives "All
    // 12".
    const auto chip = [&](std::string id, const char* key, const char* format, std::int64_t count,
                          std::string symbol, SystemColor tint) {
        section.summaryChips.push_back({std::move(id),
                                        formatString(lookup.localizedString(key, format), locale,
                                                     reviewCountText(count, lookup)),
                                        {},
                                        {},
                                        std::move(symbol),
                                        tint,
                                        0});
    };
    chip("all", "duplicate_review.queue.summary.all", "All %@", summary.all, "square.stack.3d.up",
         SystemColor::secondaryLabel);
    chip("blocked", "duplicate_review.queue.summary.blocked", "Blocked %@", summary.blocked,
         "nosign", SystemColor::red);
    // The chips do not mirror the segments: high risk and uncertain savings have no filter in
    // countOf(), while reviewed and unreviewed have a segment but no chip.
    chip("high_risk", "duplicate_review.queue.summary.high_risk", "High Risk %@", summary.highRisk,
         "exclamationmark.triangle", SystemColor::orange);
    chip("uncertain", "duplicate_review.queue.summary.uncertain", "Uncertain %@",
         summary.uncertainSavings, "questionmark.circle", SystemColor::purple);
    chip("ignored", "duplicate_review.queue.summary.ignored", "Ignored %@", summary.ignored,
         "eye.slash", SystemColor::secondaryLabel);
    // Groups are added in the order given, with no sorting or filtering here.
    for (const DuplicateReviewGroupPreview& group : visibleGroups)
        section.addGroup(group.id, group.displayName);
    // Here the snapshot does have groups but the filter lets none through, so the segments stay in
    // place and the user can pick another filter.
    if (visibleGroups.empty())
        section.emptyText =
            lookup.localizedString("duplicate_review.groups.empty.filtered",
                                   "No groups match the current review queue filter.");
    return section;
}

} // namespace kelvane
