/*
 * Turns an overview snapshot into the hero's size block. sizeSummary() gathers byte figures and
 * preview counts from the snapshot's plan, footprint and preview; planSizeSummary() formats them
 * and picks the tiles. A removed application takes its own path, which reads the plan directly and
 * does not go through sizeSummary(). For an installed one, the presence of verifiedBytes decides
 * between the tiles of a preview and those of plain detection. Nothing here keeps state between
 * calls.
 */
#include "Kelvane/AppUninstaller/AppUninstallSizeSummary.h"

#include "Kelvane/AppUninstaller/AppUninstallCandidatePartition.h"
#include "Kelvane/AppUninstaller/AppUninstallCompositionSegment.h"
#include "Kelvane/AppUninstaller/AppUninstallerPermissionTexts.h"
#include "Kelvane/AppUninstaller/AppUninstallerText.h"
#include "Kelvane/AppUninstaller/RemovedAppLeftoverCardTexts.h"

#include <algorithm>

namespace kelvane {

namespace {

std::string reviewFirstTileTitle(const AppUninstallerText& text) {
    return text.keyed("app_uninstaller.summary.needs_review", "Review First");
}

std::string unavailableTileTitle(const AppUninstallerText& text) {
    return text.keyed("app_uninstaller.summary.unavailable", "Unavailable");
}

std::vector<AppUninstallMetricTile>
removedAppSizeTiles(const AppUninstallOverviewSnapshot& snapshot, const AppUninstallerText& text) {
    std::vector<AppUninstallMetricTile> tiles;
    // The removable tile follows the presence of candidates, so it shows even at zero bytes, while
    // the review tile below needs at least one byte.
    if (snapshot.hasCandidatesIn(AppUninstallCandidateGroup::removable))
        tiles.push_back({text.keyed("app_uninstaller.summary.can_remove_now", "Can Remove Now"),
                         text.bytes(removableBytes(snapshot.plan))});
    if (const std::int64_t review = reviewBytes(snapshot.plan); review >= 1)
        tiles.push_back({reviewFirstTileTitle(text), text.bytes(review)});
    // Zero unavailable bytes can mean two things. If every unavailable file is gone from the disk,
    // the tile shows zero; if even one is still present, its size counts as unknown and the tile
    // says so.
    const std::int64_t unavailable = unavailableBytes(snapshot.plan);
    if (unavailable >= 1 || snapshot.hasCandidatesIn(AppUninstallCandidateGroup::unavailable))
        tiles.push_back({unavailableTileTitle(text),
                         unavailable >= 1 || stillPresentUnavailableCount(snapshot.plan) == 0
                             ? text.bytes(unavailable)
                             : unknownSizeText(text)});
    return tiles;
}

std::vector<AppUninstallMetricTile> detectedSizeTiles(const AppUninstallSizeSummary& summary,
                                                      const AppUninstallerText& text) {
    return {
        {text.keyed("app_uninstaller.composition.segment.app_bundle", "App Bundle"),
         text.bytes(summary.appBundleBytes)},
        {text.keyed("app_uninstaller.metric.detected_data", "Detected App Data"),
         text.bytes(summary.relatedDataBytes)},
    };
}

// The unavailable tile depends on bytes alone here, so unavailable files that add up to zero get
// no tile, unlike in the removed mode.
std::vector<AppUninstallMetricTile> previewedSizeTiles(std::int64_t verifiedBytes,
                                                       const AppUninstallSizeSummary& summary,
                                                       const AppUninstallerText& text) {
    std::vector<AppUninstallMetricTile> tiles{
        {text.keyed("app_uninstaller.summary.verified_reclaimable", "Verified for Removal"),
         text.bytes(verifiedBytes)}};
    // sizeSummary() sets both counts together with verifiedBytes; 3 successes in 5 attempts read
    // "3/5".
    if (summary.previewSuccessfulCount && summary.previewAttemptedCount)
        tiles.push_back({text.keyed("app_uninstaller.preview.summary.items", "Files Previewed"),
                         text.count(*summary.previewSuccessfulCount) + "/" +
                             text.count(*summary.previewAttemptedCount)});
    if (summary.reviewBytes >= 1)
        tiles.push_back({reviewFirstTileTitle(text), text.bytes(summary.reviewBytes)});
    if (summary.unavailableBytes >= 1)
        tiles.push_back({unavailableTileTitle(text), text.bytes(summary.unavailableBytes)});
    return tiles;
}

double sizeFigurePixelSize(bool removed, AppUninstallerLayoutClass layoutClass) {
    if (removed)
        return 22;
    return layoutClass == AppUninstallerLayoutClass::spacious ? 30 : 26;
}

} // namespace

AppUninstallSizeSummary sizeSummary(const AppUninstallOverviewSnapshot& snapshot,
                                    const AppUninstallerText& text) {
    AppUninstallSizeSummary summary;
    // Serves as the fallback when the composition has no bundle segment; such a segment replaces
    // this value rather than adding to it.
    summary.appBundleBytes = std::max<std::int64_t>(snapshot.plan.app.bundleSizeBytes, 0);
    for (const AppUninstallCompositionSegment& segment : compositionSegments(snapshot.plan, text)) {
        if (segment.id == AppUninstallCompositionSegment::appBundleID)
            summary.appBundleBytes = segment.bytes;
        else
            summary.relatedDataBytes += std::max<std::int64_t>(segment.bytes, 0);
    }
    // Summed after the loop has settled both parts. A bundle of 120 with data segments of 30 and
    // 50 gives 200; a footprint of 250 lifts the total to 250, one of 180 leaves it at 200.
    summary.totalBytes =
        std::max(summary.appBundleBytes + summary.relatedDataBytes, snapshot.footprint.totalBytes);
    summary.reviewBytes = reviewBytes(snapshot.plan);
    summary.unavailableBytes = unavailableBytes(snapshot.plan);
    // Without a preview the three optionals stay empty, and planSizeSummary() reads an empty
    // verifiedBytes as "no preview".
    if (const std::optional<CleanupResult>& preview = snapshot.preview) {
        summary.verifiedBytes = snapshot.safeStepBytes();
        summary.previewSuccessfulCount = preview->successfulItemsCount;
        summary.previewAttemptedCount = preview->attemptedItemsCount;
    }
    return summary;
}

AppUninstallSizeSummaryBlock planSizeSummary(const AppUninstallOverviewSnapshot& snapshot,
                                             AppUninstallerLayoutClass layoutClass,
                                             const AppUninstallerText& text) {
    const bool removed = snapshot.isRemovedMode();
    AppUninstallSizeSummaryBlock block;
    block.label = removed ? text.keyed("app_uninstaller.summary.reference_size", "Removable Size")
                          : text.keyed("app_uninstaller.summary.reference_size", "Detected Size");
    block.loadingText = text.keyed("app_uninstaller.bundle_size_loading", "Calculating size…");
    block.figurePixelSize = sizeFigurePixelSize(removed, layoutClass);
    // Returns before the footprint's state is read, so a removed application gets no loading pill
    // and no verified context.
    if (removed) {
        block.figure = removedAppPlanSizeText(snapshot.plan, text);
        block.tiles = removedAppSizeTiles(snapshot, text);
        block.foundFiles = text.plural("app_uninstaller.summary.found_files",
                                       "{count, plural, =1 {# found file} other {# found files}}",
                                       static_cast<std::int64_t>(snapshot.plan.candidates.size()));
        return block;
    }
    const AppUninstallSizeSummary summary = sizeSummary(snapshot, text);
    // While the inventory still measures, only the figure stays empty; the tiles and any verified
    // context below are filled in all the same.
    block.showsLoadingPill = snapshot.footprint.isCalculating;
    if (!block.showsLoadingPill)
        block.figure = text.bytes(summary.totalBytes);
    // Tests for presence, not size: a preview that verified 0 bytes still gets the preview tiles.
    if (const std::optional<std::int64_t> verified = summary.verifiedBytes) {
        block.verifiedContext = text.format(
            text.keyed("app_uninstaller.summary.verified_context", "Verified for removal: %@"),
            text.bytes(*verified));
        block.tiles = previewedSizeTiles(*verified, summary, text);
    } else {
        block.tiles = detectedSizeTiles(summary, text);
    }
    return block;
}

} // namespace kelvane
