/*
 * Builds a selection preset as a preview first and writes it into the stored selection only when
 * it is confirmed. The preview lives in one optional member, so there is at most one at a time;
 * building replaces it, while confirming, cancelling and invalidating clear it. Confirming
 * recomputes two signatures from the current scan and selection, and drops the preview if either
 * differs from the one the preview carries. Built, confirmed and cancelled previews go through one
 * shared analytics helper, whereas invalidated ones are only logged.
 */
#include "Analytics/AnalyticsService.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DuplicatesSlice/DuplicatesSlice.h"
#include "Support/RawEnum.h"

namespace kelvane {

namespace {

std::string presetValue(const DuplicateReviewPresetPreview& preview) {
    return std::string(rawValue(preview.preset));
}

} // namespace

// Returns false when the group or the scan snapshot is missing; a preview from an earlier call
// then stays in place. On success the stored selection is still untouched, because only the
// preview member is written.
bool DuplicatesSlice::buildDuplicateReviewPresetPreview(const std::string& groupID,
                                                        DuplicateReviewSelectionPreset preset) {
    LocalizationLookup& lookup = dependencies_.localization;
    const DuplicateReviewGroupPreview* group = duplicateReviewGroup(groupID);
    const DuplicateReviewProgressSnapshot* snapshot = duplicateReviewScanState_.snapshot();
    if (group == nullptr || snapshot == nullptr) {
        // The log entry carries the group's visible ordinal and the preset, not the group ID
        // itself.
        logger_.warn("selection preset ignored for missing group",
                     {{"visibleGroupOrdinal", duplicateReviewVisibleGroupOrdinal(groupID)},
                      {"preset", std::string(rawValue(preset))}});
        setDuplicateReviewLastSelectionStatusMessage([this] {
            return dependencies_.localization.localizedString(
                "duplicate_review.selection.group_missing",
                "The duplicate group is no longer available.");
        });
        return false;
    }

    // The run ID and update time passed here are the same kind of inputs that confirming hashes
    // again, which ties the preview to this scan state.
    DuplicateReviewPresetPreview preview =
        DuplicateReviewPresetPreview::make(preset, *group, duplicateReviewSelection(groupID),
                                           snapshot->runID, snapshot->updatedAt, lookup);
    setDuplicateReviewPresetPreview(preview);
    // The closure holds its own copy of the preview, so it can still produce the text after this
    // function returns or the member is cleared. The localized text is looked up when the closure
    // runs.
    setDuplicateReviewLastSelectionStatusMessage(
        [this, preview] { return preview.summaryText(dependencies_.localization); });
    trackDuplicateReviewPresetPreviewEvent(AnalyticsEvent::duplicateReviewPresetPreviewBuilt,
                                           preview, "built");
    logger_.debug("preset preview built", preview.logMetadata());
    return true;
}

// Returns true only when the stored selection really changed. No active preview, a stale preview
// and a preview equal to the current selection all give false, so a false result alone does not
// mean failure.
bool DuplicatesSlice::confirmDuplicateReviewPresetPreview() {
    if (!duplicateReviewPresetPreview_) {
        logger_.debug("preset preview confirm ignored because no preview is active");
        return false;
    }
    // A copy is needed because the member is reset further down while the preview's fields are
    // still being read.
    const DuplicateReviewPresetPreview preview = *duplicateReviewPresetPreview_;

    // Shared exit for both stale cases. It returns false so that callers can return its result
    // directly, and it leaves the stored selection alone.
    const auto dropAsStale = [&](const std::string& reason, LogMetadata metadata) {
        setDuplicateReviewPresetPreview(std::nullopt);
        setDuplicateReviewLastSelectionStatusMessage([this] {
            return dependencies_.localization.localizedString(
                "duplicate_review.preset.preview.stale",
                "Preset preview is stale. Rebuild the preview before applying it.");
        });
        metadata.emplace("preset", presetValue(preview));
        metadata.emplace("reason", reason);
        logger_.warn("preset preview invalidated", metadata);
        return false;
    };

    const DuplicateReviewGroupPreview* group = duplicateReviewGroup(preview.groupID);
    const DuplicateReviewProgressSnapshot* snapshot = duplicateReviewScanState_.snapshot();
    if (group == nullptr || snapshot == nullptr)
        return dropAsStale("missing_group_or_snapshot", {});

    // Held by value, so the audit below can still count the old paths after the map entry has been
    // overwritten.
    const DuplicateReviewGroupSelection current = duplicateReviewSelection(preview.groupID);
    // The first signature covers the group and its scan, the second the selection the preview
    // started from. Both must match: if the user ticked another file after the preview was built,
    // applying it would silently overwrite that choice.
    const bool scanMatches =
        duplicateReviewGroupScanSignature(*group, snapshot->runID, snapshot->updatedAt) ==
        preview.scanSignature;
    const bool baselineMatches = duplicateReviewBaselineSelectionSignature(
                                     current, preview.groupID, snapshot->runID,
                                     snapshot->updatedAt) == preview.baselineSelectionSignature;
    if (!scanMatches || !baselineMatches)
        return dropAsStale("signature_mismatch",
                           {{"selectedCountBucket", AnalyticsService::countBucket(std::ssize(
                                                        current.selectedRemovalPaths))}});

    const bool unchanged = current == preview.nextSelection;
    // The entry is written and announced even when nothing differs; only the revision, the apply
    // preview and the audit depend on a real change.
    duplicateReviewSelectionsByGroupID_[preview.groupID] = preview.nextSelection;
    announceDuplicateReviewSelectionsChanged();
    setDuplicateReviewPresetPreview(std::nullopt);
    if (!unchanged) {
        // Cached selection totals are checked against this revision. Swapping one selected path
        // for another keeps the counts equal, so without a new revision the old totals could be
        // served.
        raiseDuplicateReviewSelectionRevision();
        invalidateDuplicateApplyPreview("preset_preview_confirmed");
        appendDuplicateReviewSelectionAudit("preset_preview_confirmed", preview.reasonID,
                                            std::ssize(current.selectedRemovalPaths),
                                            std::ssize(preview.nextSelection.selectedRemovalPaths));
    }
    setDuplicateReviewLastSelectionStatusMessage([this, preview] {
        // Prefers a fresh explanation for the reason ID and falls back to the text stored in the
        // preview when there is none.
        return duplicateReviewSelectionExplanation(preview.reasonID, dependencies_.localization)
            .value_or(preview.reasonText);
    });
    trackDuplicateReviewPresetPreviewEvent(AnalyticsEvent::duplicateReviewPresetPreviewConfirmed,
                                           preview, unchanged ? "unchanged" : "changed");
    logger_.info("preset preview confirmed", preview.logMetadata());
    return !unchanged;
}

// Does nothing without an active preview, so repeated calls send one event and one message. The
// preview is copied before the reset because the event and the log still need it.
void DuplicatesSlice::cancelDuplicateReviewPresetPreview() {
    if (!duplicateReviewPresetPreview_)
        return;
    const DuplicateReviewPresetPreview preview = *duplicateReviewPresetPreview_;
    setDuplicateReviewPresetPreview(std::nullopt);
    setDuplicateReviewLastSelectionStatusMessage([=, this] {
        return dependencies_.localization.localizedString(
            "duplicate_review.preset.preview.cancelled",
            "Preset preview cancelled. Current selection was not changed.");
    });
    trackDuplicateReviewPresetPreviewEvent(AnalyticsEvent::duplicateReviewPresetPreviewCancelled,
                                           preview, "cancelled");
    logger_.info("preset preview cancelled", preview.logMetadata());
}

// Drops the preview on behalf of other code that supplies the reason. Unlike cancelling, it sets
// no status message and sends no analytics event.
void DuplicatesSlice::invalidateDuplicateReviewPresetPreview(const std::string& reason) {
    if (!duplicateReviewPresetPreview_)
        return;
    const DuplicateReviewPresetPreview preview = *duplicateReviewPresetPreview_;
    setDuplicateReviewPresetPreview(std::nullopt);
    logger_.warn(
        "preset preview invalidated",
        {{"preset", presetValue(preview)},
         {"reason", reason},
         {"selectedCountBucket", AnalyticsService::countBucket(preview.selectedFileCount)}});
}

// Gives the built, confirmed and cancelled events the same set of properties, so they differ only
// in event and result. Counts and byte sizes pass through the bucket helpers first.
void DuplicatesSlice::trackDuplicateReviewPresetPreviewEvent(
    AnalyticsEvent event, const DuplicateReviewPresetPreview& preview, const std::string& result) {
    using Key = AnalyticsPropertyKey;
    peers_.trackAnalytics(
        event,
        {{Key::preset, presetValue(preview)},
         {Key::result, result},
         {Key::reason, preview.reasonID},
         {Key::changesBucket, AnalyticsService::countBucket(preview.changedGroupCount)},
         {Key::selectedCountBucket, AnalyticsService::countBucket(preview.selectedFileCount)},
         {Key::keeperCountBucket, AnalyticsService::countBucket(preview.keeperCount)},
         {Key::skippedReasonBuckets,
          duplicateReviewSkippedReasonBucketsText(preview.skippedReasonBuckets)},
         {Key::reclaimBytesBucket,
          AnalyticsService::bytesBucket(preview.savingsEstimate.potentialLogicalSavingsBytes)}});
}

std::string DuplicatesSlice::duplicateReviewSkippedReasonBucketsText(
    const DuplicateReviewSkippedReasonBuckets& buckets) {
    // An empty map becomes a fixed word, so the property never ends up as an empty string.
    if (buckets.empty())
        return "none";
    // The map keeps its reasons in ascending byte order, which is code-point order for UTF-8.
    std::string text;
    // Each entry becomes reason, underscore, count, with another underscore between entries: a
    // count of 2 for "a" and 1 for "b" gives "a_2_b_1". Equal maps therefore give equal text.
    for (const auto& [reason, count] : buckets) {
        if (!text.empty())
            text += "_";
        text += reason + "_" + std::to_string(count);
    }
    return text;
}

} // namespace kelvane
