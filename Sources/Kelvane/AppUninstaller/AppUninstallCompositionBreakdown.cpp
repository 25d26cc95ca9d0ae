/*
 * Turns an overview snapshot into the texts and cells of the composition card, and shares the
 * bar's width among its pieces. The card's mode picks the wording and the split into segments; the
 * segments then give the badge its total and become cells in the same order. The width calculation
 * takes bare byte counts, so its results match the cells only if the counts are passed in cell
 * order.
 */
#include "Kelvane/AppUninstaller/AppUninstallCompositionBreakdown.h"

#include "Kelvane/AppUninstaller/AppUninstallCandidatePartition.h"
#include "Kelvane/AppUninstaller/AppUninstallCompositionSegment.h"
#include "Kelvane/AppUninstaller/AppUninstallerPermissionTexts.h"
#include "Kelvane/AppUninstaller/AppUninstallerText.h"

#include <algorithm>
#include <numeric>

namespace kelvane {

namespace {

// A negative size counts as zero, so it can't lower the total: 300 and -50 give 300.
std::int64_t segmentsTotal(const std::vector<AppUninstallCompositionSegment>& segments) {
    std::int64_t total = 0;
    for (const AppUninstallCompositionSegment& segment : segments)
        total += std::max<std::int64_t>(segment.bytes, 0);
    return total;
}

AppUninstallCompositionCell cellOf(const AppUninstallCompositionSegment& segment,
                                   const AppUninstallerText& text) {
    return {segment.id,
            segment.title,
            segment.bytes,
            text.bytes(segment.bytes),
            text.plural("app_uninstaller.composition.files_count",
                        "{count, plural, =1 {# file} other {# files}}", segment.count),
            segment.tint};
}

} // namespace

AppUninstallCompositionCard compositionCard(const AppUninstallOverviewSnapshot& snapshot,
                                            const AppUninstallerText& text) {
    AppUninstallCompositionCard card;
    if (!snapshot.isRemovedMode()) {
        card.title = text.keyed("app_uninstaller.composition.title", "Detected Size Breakdown");
        card.subtitle = text.keyed("app_uninstaller.composition.subtitle",
                                   "Detected size includes the app bundle plus related app-owned "
                                   "data found so far. Preview confirms what can actually be "
                                   "removed.");
        const auto segments = compositionSegments(snapshot.plan, text);
        card.badge = text.bytes(segmentsTotal(segments));
        for (const AppUninstallCompositionSegment& segment : segments)
            card.cells.push_back(cellOf(segment, text));
        return card;
    }
    card.title =
        text.keyed("app_uninstaller.removed_app.composition.title", "Remaining Files Breakdown");
    card.subtitle = text.keyed("app_uninstaller.removed_app.composition.subtitle",
                               "Grouped leftovers show what can be removed now, what needs "
                               "review, and what the system still blocks.");
    const auto segments = removedAppCompositionSegments(snapshot.plan, text);
    const std::int64_t total = segmentsTotal(segments);
    // With unavailable items still present, a size of zero means not measured rather than nothing
    // there.
    const bool hasUnmeasuredUnavailable = stillPresentUnavailableCount(snapshot.plan) > 0;
    // The badge needs every segment at zero to say unknown, while the unavailable cell below looks
    // only at its own bytes. With 500 removable bytes and one unmeasured unavailable item, the
    // badge shows 500 bytes and that cell shows unknown.
    card.badge = total == 0 && hasUnmeasuredUnavailable ? unknownSizeText(text) : text.bytes(total);
    for (const AppUninstallCompositionSegment& segment : segments) {
        AppUninstallCompositionCell cell = cellOf(segment, text);
        if (segment.id == AppUninstallCompositionSegment::unavailableID && segment.bytes == 0 &&
            hasUnmeasuredUnavailable)
            cell.bytesText = unknownSizeText(text);
        card.cells.push_back(std::move(cell));
    }
    return card;
}

std::vector<double> compositionBarWidths(const std::vector<std::int64_t>& bytes,
                                         double availableWidth) {
    std::int64_t total = 0;
    for (const std::int64_t value : bytes)
        total += std::max<std::int64_t>(value, 0);
    const double divisor = total > 0 ? static_cast<double>(total) : 1.0;
    std::vector<double> widths;
    for (const std::int64_t value : bytes)
        widths.push_back(value > 0 ? std::max(compositionBarMinimumPieceWidth,
                                              availableWidth * static_cast<double>(value) / divisor)
                                   : compositionBarMinimumPieceWidth);
    if (widths.empty())
        return widths;
    // The empty list must have returned by now: size() - 1 is unsigned and would wrap round to a
    // huge number of gaps.
    const double gaps = compositionBarSpacing * static_cast<double>(widths.size() - 1);
    const double excess = std::accumulate(widths.begin(), widths.end(), gaps) - availableWidth;
    double flexible = 0;
    for (const double width : widths)
        flexible += width - compositionBarMinimumPieceWidth;
    // Either the row fits or no piece has width to give; the second test also keeps zero out of
    // the division below.
    if (excess <= 0 || flexible <= 0)
        return widths;
    // Sizes 0, 1 and 1 in a width of 100 start at 18, 50 and 50. With two gaps of 4 the excess is
    // 26 and the flexible part 64, so 0.59375 is kept and the pieces end at 18, 37 and 37, filling
    // the 100. If the excess is above the flexible part, all pieces drop to the minimum and the
    // row stays wider than the bar.
    const double kept = std::max(0.0, 1.0 - excess / flexible);
    for (double& width : widths)
        width = compositionBarMinimumPieceWidth + (width - compositionBarMinimumPieceWidth) * kept;
    return widths;
}

} // namespace kelvane
