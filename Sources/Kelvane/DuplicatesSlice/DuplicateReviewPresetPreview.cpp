/*
 * Works out, on a copy of a group's selection, what a preset would do, and packs the outcome with
 * its wording, counts, savings estimate and signatures. The group's risk label decides first
 * whether the preset is applied or recorded as skipped; everything after that is read from the
 * resulting selection, so it has to follow that branch. The two signature functions are shared
 * with whoever checks the preview later, and match only when given the same run and update time.
 * The text and log methods just read the finished fields.
 */
#include "Kelvane/DuplicatesSlice/DuplicateReviewPresetPreview.h"

#include "Analytics/AnalyticsService.h"
#include "DuplicateEngine/DuplicateSavingsEstimator.h"
#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewGroupPreview.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewPathOrder.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewSignature.h"
#include "Support/StringFormat.h"

#include <algorithm>
#include <vector>

namespace kelvane {

namespace {

// Fills the keeper's place in a signature when no keeper was chosen. Both the baseline and the
// preview signature use it, so they must keep the same spelling.
constexpr std::string_view noKeeper = "nil";

/// The removal paths in plain order joined with "|", so a signature does not depend on how the
/// set happens to order them.
std::string joinedPlainOrder(const std::set<std::string>& paths) {
    // The set iterates in byte order, which can differ from the plain path order, so the paths are
    // copied out and sorted again.
    std::vector<std::string> sorted(paths.begin(), paths.end());
    std::ranges::stable_sort(sorted, plainPathPrecedes);
    std::string joined;
    for (const auto& path : sorted) {
        // The separator goes in only once something is joined: an empty set gives an empty string,
        // and "/a" with "/b" gives "/a|/b".
        if (!joined.empty())
            joined += "|";
        joined += path;
    }
    return joined;
}

std::string keeperPart(const std::optional<std::string>& keeper) {
    return keeper ? *keeper : std::string(noKeeper);
}

// Lists the labels that let a preset through, so a label added later is skipped until it is named
// here. Clearing passes under every label, since it selects nothing new.
bool presetTakesEffect(DuplicateReviewSelectionPreset preset, DuplicateReviewGroupRiskLabel label) {
    return preset == DuplicateReviewSelectionPreset::clearSelection ||
           label == DuplicateReviewGroupRiskLabel::safeish ||
           label == DuplicateReviewGroupRiskLabel::review;
}

} // namespace

DuplicateReviewPresetPreview
DuplicateReviewPresetPreview::make(DuplicateReviewSelectionPreset preset,
                                   const DuplicateReviewGroupPreview& group,
                                   const DuplicateReviewGroupSelection& baseline, const UUID& runID,
                                   Date updatedAt, LocalizationLookup& lookup) {
    DuplicateReviewPresetPreview preview;
    preview.groupID = group.id;
    preview.preset = preset;
    preview.presetTitle = title(preset, lookup);
    // Starting from the baseline means a skipped preset leaves the selection as it was, and the
    // figures below then describe that unchanged selection.
    preview.nextSelection = baseline;

    const DuplicateReviewGroupRiskLabel label = riskLabel(group);
    if (presetTakesEffect(preset, label)) {
        // This changes `nextSelection` in place, so the skipped buckets further down must be
        // computed after it to reflect the new selection.
        const auto result = preview.nextSelection.apply(preset, group, lookup);
        preview.reasonID = result.reasonID;
        preview.reasonText = result.explanation;
        preview.changedGroupCount = result.changed ? 1 : 0;
        preview.skippedReasonBuckets = kelvane::skippedReasonBuckets(group, preview.nextSelection);
    } else {
        preview.reasonID = presetSkippedReasonID(label);
        preview.reasonText = presetSkippedExplanation(label, lookup);
        preview.skippedReasonBuckets = kelvane::skippedReasonBuckets(group, baseline);
        // Adds to whatever the label's bucket already holds, or to zero when it is new. A group of
        // three members adds 3; one without members still adds 1, so the skip stays visible.
        preview.skippedReasonBuckets[std::string(rawValue(label))] +=
            std::max<std::int64_t>(std::ssize(group.members), 1);
    }

    preview.selectedFileCount = std::ssize(preview.nextSelection.selectedRemovalPaths);
    preview.keeperCount = preview.nextSelection.keeperCount(group);
    // The estimator gets a disabled logger, so a mere preview leaves no scan log entries of its
    // own.
    preview.savingsEstimate = DuplicateSavingsEstimator::estimate(
        preview.nextSelection.savingsCandidates(group), DuplicateScanLogger::disabled());
    // Signs the baseline rather than `nextSelection`: the confirmation compares it with the
    // selection still stored at that time, which the preview has not touched.
    preview.baselineSelectionSignature =
        duplicateReviewBaselineSelectionSignature(baseline, group.id, runID, updatedAt);
    preview.scanSignature = duplicateReviewGroupScanSignature(group, runID, updatedAt);
    // The preset is a part of its own, so two presets that reach the same selection still differ
    // here. Localised texts stay out, which keeps the signature independent of the interface
    // language.
    preview.signature = duplicateReviewSignature({
        preview.scanSignature,
        preview.baselineSelectionSignature,
        std::string(rawValue(preset)),
        joinedPlainOrder(preview.nextSelection.selectedRemovalPaths),
        keeperPart(preview.nextSelection.explicitKeeperPath),
    });
    return preview;
}

std::string duplicateReviewGroupScanSignature(const DuplicateReviewGroupPreview& group,
                                              const UUID& runID, Date updatedAt) {
    std::string memberPaths;
    // Members are joined unsorted, unlike removal paths, so a mere change of their order also
    // counts as a changed scan.
    for (const auto& member : group.members) {
        if (!memberPaths.empty())
            memberPaths += "|";
        memberPaths += member.path;
    }
    return duplicateReviewSignature({
        duplicateReviewSignatureRunID(runID),
        duplicateReviewSignatureTime(updatedAt),
        group.id,
        group.fullHashProof ? std::string(group.fullHashProof->hexDigest) : "no-proof",
        std::to_string(group.fileSizeBytes),
        memberPaths,
    });
}

std::string
duplicateReviewBaselineSelectionSignature(const DuplicateReviewGroupSelection& selection,
                                          std::string_view groupID, const UUID& runID,
                                          Date updatedAt) {
    // The group id takes part because two groups with nothing selected would otherwise supply
    // identical parts within one snapshot.
    return duplicateReviewSignature({
        duplicateReviewSignatureRunID(runID),
        duplicateReviewSignatureTime(updatedAt),
        std::string(groupID),
        keeperPart(selection.explicitKeeperPath),
        joinedPlainOrder(selection.selectedRemovalPaths),
    });
}

std::string DuplicateReviewPresetPreview::summaryText(LocalizationLookup& lookup) const {
    // The plural branches are resolved first and the title is put in for %@ afterwards, so braces
    // in a title are never read as plural syntax. A skipped preset has a count of 0 and takes the
    // "other" branch: "0 groups".
    return formatString(
        pluralText(lookup, "duplicate_review.preset.preview.summary",
                   "%@ will change {groups, plural, =1 {# group} other {# groups}}, select "
                   "{selected, plural, =1 {# copy} other {# copies}} and keep {kept, plural, =1 "
                   "{# copy} other {# copies}}.",
                   {{"groups", changedGroupCount},
                    {"selected", selectedFileCount},
                    {"kept", keeperCount}}),
        lookup.interfaceLocale(), presetTitle);
}

std::string DuplicateReviewPresetPreview::skippedSummaryText(LocalizationLookup& lookup) const {
    if (skippedReasonBuckets.empty())
        return lookup.localizedString("duplicate_review.preset.preview.skipped.none",
                                      "No rows skipped by safeguards.");
    return skippedReasonsText(skippedReasonBuckets, lookup);
}

LogMetadata DuplicateReviewPresetPreview::logMetadata() const {
    const auto& physical = savingsEstimate.estimatedPhysicalSavingsBytes;
    return {
        {"preset", std::string(rawValue(preset))},
        {"changedGroupCountBucket", AnalyticsService::countBucket(changedGroupCount)},
        {"selectedCountBucket", AnalyticsService::countBucket(selectedFileCount)},
        {"keeperCountBucket", AnalyticsService::countBucket(keeperCount)},
        {"skippedReasonBuckets",
         DuplicateReviewSmartReviewSummary::skippedReasonBucketsLogValue(skippedReasonBuckets)},
        {"logicalBytesBucket",
         AnalyticsService::bytesBucket(savingsEstimate.potentialLogicalSavingsBytes)},
        {"physicalEstimateBucket",
         physical ? AnalyticsService::bytesBucket(*physical) : std::string("unknown")},
    };
}

} // namespace kelvane
