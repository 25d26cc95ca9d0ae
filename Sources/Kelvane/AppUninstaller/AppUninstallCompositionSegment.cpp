/*
 * Groups a plan's uninstall candidates into the titled, tinted segments that a composition bar and
 * legend are made from. The candidates are sorted into removable, review and unavailable by the
 * partition functions, and each list is then summed and counted into one segment. The bundle
 * segment is built apart, from the plan's raw candidates and the size recorded for the
 * application. The order of the returned segments is fixed, and an empty list still gives a
 * segment.
 */
#include "Kelvane/AppUninstaller/AppUninstallCompositionSegment.h"

#include "Kelvane/AppUninstaller/AppUninstallCandidatePartition.h"
#include "Kelvane/AppUninstaller/AppUninstallerText.h"

#include <algorithm>
#include <iterator>

namespace kelvane {

namespace {

bool isBundle(const UninstallCandidate& candidate) {
    return candidate.category == UninstallCandidateCategory::appBundle;
}

// Takes its own copy of the list, so erasing from it leaves the caller's candidates as they were.
std::vector<UninstallCandidate> withoutBundles(std::vector<UninstallCandidate> candidates) {
    std::erase_if(candidates, isBundle);
    return candidates;
}

AppUninstallCompositionSegment segmentOf(std::string_view id, std::string title,
                                         AppUninstallTint tint,
                                         const std::vector<UninstallCandidate>& candidates) {
    return {std::string(id), std::move(title), totalEstimatedBytes(candidates),
            static_cast<int>(candidates.size()), tint};
}

// Gathers bundle candidates from the whole plan, whichever group they fall in, so the segment
// doesn't depend on whether the bundle can be removed now.
AppUninstallCompositionSegment appBundleSegment(const AppUninstallPlan& plan,
                                                const AppUninstallerText& text) {
    std::vector<UninstallCandidate> bundles;
    std::ranges::copy_if(plan.candidates, std::back_inserter(bundles), isBundle);
    AppUninstallCompositionSegment segment =
        segmentOf(AppUninstallCompositionSegment::appBundleID,
                  text.keyed("app_uninstaller.composition.segment.app_bundle", "App Bundle"),
                  AppUninstallTint::blue, bundles);
    // The larger of the two sizes wins, as either may be zero or too low: candidates of 300 bytes
    // against a recorded 500 give 500. With no bundle candidate and a recorded 500, the segment
    // has 500 bytes and a count of 1; with both at zero the count stays 0.
    segment.bytes = std::max(segment.bytes, plan.app.bundleSizeBytes);
    // A bundle known only from the inventory's size is still one item.
    if (segment.bytes > 0 && segment.count == 0)
        segment.count = 1;
    return segment;
}

AppUninstallCompositionSegment groupSegment(AppUninstallCandidateGroup group,
                                            const std::vector<UninstallCandidate>& candidates,
                                            const AppUninstallerText& text) {
    switch (group) {
    case AppUninstallCandidateGroup::removable:
        return segmentOf(AppUninstallCompositionSegment::removableID,
                         text.keyed("app_uninstaller.summary.can_remove_now", "Can Remove Now"),
                         AppUninstallTint::green, candidates);
    case AppUninstallCandidateGroup::review:
        return segmentOf(AppUninstallCompositionSegment::reviewID,
                         text.keyed("app_uninstaller.summary.needs_review", "Review First"),
                         AppUninstallTint::orange, candidates);
    // Leaves the switch for the return below it, which gives the function a result on every path.
    case AppUninstallCandidateGroup::unavailable:
        break;
    }
    return segmentOf(AppUninstallCompositionSegment::unavailableID,
                     text.keyed("app_uninstaller.summary.unavailable", "Unavailable"),
                     AppUninstallTint::gray, candidates);
}

} // namespace

std::vector<AppUninstallCompositionSegment> compositionSegments(const AppUninstallPlan& plan,
                                                                const AppUninstallerText& text) {
    using enum AppUninstallCandidateGroup;
    // The bundle is taken out of the removable group because the first segment already holds it.
    return {appBundleSegment(plan, text),
            groupSegment(removable, withoutBundles(removableCandidates(plan)), text),
            groupSegment(review, reviewCandidates(plan), text),
            groupSegment(unavailable, unavailableCandidates(plan), text)};
}

std::vector<AppUninstallCompositionSegment>
removedAppCompositionSegments(const AppUninstallPlan& plan, const AppUninstallerText& text) {
    using enum AppUninstallCandidateGroup;
    // There is no bundle segment here, so a bundle candidate stays in the removable group;
    // filtered out, it would be missing from the breakdown.
    return {groupSegment(removable, removableCandidates(plan), text),
            groupSegment(review, reviewCandidates(plan), text),
            groupSegment(unavailable, unavailableCandidates(plan), text)};
}

} // namespace kelvane
