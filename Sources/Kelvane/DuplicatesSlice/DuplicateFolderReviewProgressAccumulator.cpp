/*
 * Turns a stream of folder scan events into display state, one event at a time. A run begins with
 * the state from start; apply then stamps and counts each event and hands it to the step for its
 * kind, and snapshot copies the result out without changing it. Those steps share the stage rows
 * and the summary: stage events move the rows, progress raises counts, and issues and groups add
 * to the running figures. The finishing event replaces those figures with the engine's before it
 * closes the rows. Nothing here locks, so calls on one accumulator must not overlap.
 */
#include "Kelvane/DuplicatesSlice/DuplicateFolderReviewProgressAccumulator.h"

#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DuplicatesSlice/DuplicateFolderReviewLogging.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewProgress.h"

#include <algorithm>

namespace kelvane {

namespace {

using FolderStage = DuplicateFolderReviewProgressStage;

// Used both when counting an issue and when choosing its tone, so an issue counted as inaccessible
// is also the one shown as an error.
bool isFailure(DuplicatePathIssueReason reason) {
    return reason == DuplicatePathIssueReason::inaccessible ||
           reason == DuplicatePathIssueReason::hashFailed;
}

// Keeps a running figure from dropping: if 120 is held and a later event reports 80, it stays 120.
void raiseTo(std::int64_t& value, std::int64_t candidate) {
    value = std::max(value, candidate);
}

// Joins one lambda per event kind into a single callable for std::visit. A kind that no lambda
// accepts does not compile, so a new kind needs a handler both in eventName and in apply.
template <typename... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};

// The names are string literals, so the returned view stays valid after the event is gone. They
// become the keys of eventCountsByName.
std::string_view eventName(const DuplicateFolderScanEvent& event) {
    return std::visit(
        Overloaded{[](const DuplicateFolderScanEvent::Started&) { return "started"; },
                   [](const DuplicateFolderScanEvent::StageChanged&) { return "stageChanged"; },
                   [](const DuplicateFolderScanEvent::StageProgress&) { return "stageProgress"; },
                   [](const DuplicateFolderScanEvent::Issue&) { return "issue"; },
                   [](const DuplicateFolderScanEvent::Group&) { return "group"; },
                   [](const DuplicateFolderScanEvent::Finished&) { return "finished"; }},
        event.value);
}

} // namespace

DuplicateFolderReviewProgressAccumulator
DuplicateFolderReviewProgressAccumulator::start(UUID runID, DuplicateReviewRootName rootDisplayName,
                                                std::string rootDisplayPath, Date startedAt,
                                                DuplicateReviewLogger logger) {
    // The values are matched to members by position, so this list must follow the declaration
    // order in the struct. The start time appears twice because updatedAt equals startedAt until
    // the first event. The limits given here override the defaults written beside the members.
    return {runID,
            std::move(rootDisplayName),
            std::move(rootDisplayPath),
            startedAt,
            startedAt,
            FolderStage::metadataScan,
            initialStages(FolderStage::metadataScan),
            {},
            {},
            0,
            {},
            {},
            20,
            8,
            3,
            std::move(logger),
            {}};
}

std::vector<DuplicateFolderReviewStagePresentation>
DuplicateFolderReviewProgressAccumulator::initialStages(FolderStage active) {
    std::vector<DuplicateFolderReviewStagePresentation> stages;
    // The order of these rows matters later: activateStage uses the numeric value of a stage as
    // its index in this vector.
    for (const FolderStage stage : allCases<FolderStage>()) {
        DuplicateFolderReviewStagePresentation row;
        row.stage = stage;
        row.status = stage == active ? DuplicateReviewStageStatus::active
                                     : DuplicateReviewStageStatus::waiting;
        stages.push_back(row);
    }
    return stages;
}

// Maps the engine's stages onto the rows shown. Root validation has no row of its own and counts
// as the metadata scan, while the engine's finished stage leaves the switch and lands on
// confirmedGroups.
FolderStage DuplicateFolderReviewProgressAccumulator::reviewStage(DuplicateFolderScanStage stage) {
    switch (stage) {
    case DuplicateFolderScanStage::rootValidation:
    case DuplicateFolderScanStage::metadataScan:
        return FolderStage::metadataScan;
    case DuplicateFolderScanStage::shapeBucketing:
        return FolderStage::shapeBucketing;
    case DuplicateFolderScanStage::fullHashing:
        return FolderStage::fullHashing;
    case DuplicateFolderScanStage::fingerprinting:
        return FolderStage::fingerprinting;
    case DuplicateFolderScanStage::suppression:
        return FolderStage::suppression;
    case DuplicateFolderScanStage::finished:
        break;
    }
    return FolderStage::confirmedGroups;
}

// Every event moves updatedAt and raises its kind's count before it is handled, including kinds
// that change no figures.
void DuplicateFolderReviewProgressAccumulator::apply(const DuplicateFolderScanEvent& event,
                                                     Date receivedAt, LocalizationLookup& lookup) {
    updatedAt = receivedAt;
    ++eventCountsByName[std::string(eventName(event))];
    std::visit(Overloaded{[this](const DuplicateFolderScanEvent::Started&) {
                              activateStage(FolderStage::metadataScan);
                          },
                          [this](const DuplicateFolderScanEvent::StageChanged& changed) {
                              activateStage(reviewStage(changed.stage));
                          },
                          [this](const DuplicateFolderScanEvent::StageProgress& progress) {
                              applyStageProgress(progress.progress);
                          },
                          [this](const DuplicateFolderScanEvent::Issue& issue) {
                              recordIssue(issue.issue);
                          },
                          [this, &lookup](const DuplicateFolderScanEvent::Group& group) {
                              recordGroup(group.group, lookup);
                          },
                          [this](const DuplicateFolderScanEvent::Finished& finished) {
                              // The summary has to be in place first, since countGroupStages reads
                              // the confirmed and suppressed counts from it. Groups, hidden groups
                              // and issue buckets gathered so far are kept.
                              applySummary(finished.summary);
                              countGroupStages();
                              activateStage(FolderStage::confirmedGroups);
                              // Must come last: activateStage has just marked the final row
                              // active, and this turns it to completed. activeStage itself stays
                              // on confirmedGroups.
                              completeAllStages();
                          }},
               event.value);
}

// Treats the stages as a line: activating fullHashing, at index 2, completes rows 0 and 1, makes
// row 2 active and sets rows 3 to 5 waiting. A stage that was skipped is therefore completed too,
// even if no event named it.
void DuplicateFolderReviewProgressAccumulator::activateStage(FolderStage stage) {
    activeStage = stage;
    const auto position = static_cast<std::size_t>(stage);
    for (std::size_t index = 0; index < stages.size(); ++index) {
        DuplicateFolderReviewStagePresentation& row = stages[index];
        if (index < position) {
            row.status = DuplicateReviewStageStatus::completed;
            row.progressFraction = 1.0;
        } else {
            // Only the status changes here; a fraction and counts already on the row stay as they
            // are.
            row.status = index == position ? DuplicateReviewStageStatus::active
                                           : DuplicateReviewStageStatus::waiting;
        }
    }
}

void DuplicateFolderReviewProgressAccumulator::completeAllStages() {
    for (DuplicateFolderReviewStagePresentation& row : stages) {
        row.status = DuplicateReviewStageStatus::completed;
        row.progressFraction = 1.0;
    }
}

void DuplicateFolderReviewProgressAccumulator::applyStageProgress(
    const DuplicateFolderScanProgress& progress) {
    // Progress also activates its stage, so the rows advance even when no separate stage change
    // came before it.
    const FolderStage stage = reviewStage(progress.stage);
    activateStage(stage);
    // Switches on the engine's stage, not the mapped one. Root validation progress thus reaches
    // the metadata row without touching the summary's entry and folder counts.
    switch (progress.stage) {
    case DuplicateFolderScanStage::metadataScan:
        raiseTo(summary.metadataEntriesScanned, progress.scannedCount);
        // Folders are the candidates of the metadata scan and the scanned items of shape
        // bucketing, so both stages feed folderCount and the larger figure wins.
        raiseTo(summary.folderCount, progress.candidateCount);
        break;
    case DuplicateFolderScanStage::shapeBucketing:
        raiseTo(summary.folderCount, progress.scannedCount);
        raiseTo(summary.shapeCandidateFolders, progress.candidateCount);
        break;
    case DuplicateFolderScanStage::fullHashing:
        raiseTo(summary.fullHashCandidateFiles, progress.scannedCount);
        break;
    default:
        break;
    }
    updateStagePresentation(stage, progress);
}

// Finds the row by its stage instead of its index and does nothing if there is none.
void DuplicateFolderReviewProgressAccumulator::updateStagePresentation(
    FolderStage stage, const DuplicateFolderScanProgress& progress) {
    const auto row = std::find_if(stages.begin(), stages.end(),
                                  [stage](const auto& entry) { return entry.stage == stage; });
    if (row == stages.end())
        return;
    raiseTo(row->scannedCount, progress.scannedCount);
    raiseTo(row->candidateCount, progress.candidateCount);
    raiseTo(row->completedCount, progress.completedCount);
    raiseTo(row->droppedCount, progress.droppedCount);
    // The larger of the two counts is the whole, and the fraction comes from this event alone, not
    // from the raised row counts. With 200 scanned, 50 candidates and 50 completed it is 50 / 200
    // = 0.25. When both counts are zero the earlier fraction is kept, which also avoids a division
    // by zero.
    const std::int64_t denominator = std::max(progress.scannedCount, progress.candidateCount);
    if (denominator >= 1)
        row->progressFraction = std::clamp(static_cast<double>(progress.completedCount) /
                                               static_cast<double>(denominator),
                                           0.0, 1.0);
}

void DuplicateFolderReviewProgressAccumulator::countGroupStages() {
    const std::int64_t confirmed = summary.confirmedGroups;
    // With 12 groups confirmed and 3 suppressed, 15 were examined: the suppression row gets 15
    // examined, 12 kept and 3 dropped, and the groups row gets 12 throughout.
    const std::int64_t examined = confirmed + summary.suppressedNestedGroups;
    updateStagePresentation(FolderStage::suppression,
                            {DuplicateFolderScanStage::suppression, examined, confirmed,
                             summary.suppressedNestedGroups, examined});
    updateStagePresentation(FolderStage::confirmedGroups, {DuplicateFolderScanStage::finished,
                                                           confirmed, confirmed, 0, confirmed});
}

// An issue counts either as inaccessible or as skipped, never both. The two cloud figures are
// subsets of the skipped count, so adding them to it would count those paths twice.
void DuplicateFolderReviewProgressAccumulator::recordIssue(const DuplicatePathIssue& issue) {
    if (isFailure(issue.reason)) {
        ++summary.inaccessibleCount;
    } else {
        ++summary.skippedCount;
        if (issue.reason == DuplicatePathIssueReason::cloudProviderStateUnknown)
            ++summary.skippedCloudProviderUnknownCount;
        else if (issue.reason == DuplicatePathIssueReason::cloudOnlyPlaceholder)
            ++summary.skippedCloudOnlyCount;
    }
    // Buckets are filled for failures and skips alike; the limit passed is the one for sample
    // paths.
    issueBuckets.add(issue, issueSampleLimit);
}

void DuplicateFolderReviewProgressAccumulator::recordGroup(const DuplicateFolderGroup& group,
                                                           LocalizationLookup& lookup) {
    // The totals cover hidden groups as well, so the confirmed count and reclaimable bytes do not
    // depend on how many rows are visible.
    ++summary.confirmedGroups;
    summary.logicalReclaimableBytes += group.logicalReclaimableBytes;
    if (group.overlapKind == DuplicateFolderOverlapKind::partialOverlap)
        ++summary.partialOverlapGroups;
    // With the limit at 20, the 21st group and those after it are stored unmapped. Because groups
    // fill the rows first, the hidden ones follow them in arrival order, which Show More relies
    // on. Only a mapped group is logged.
    if (static_cast<std::int64_t>(groups.size()) < visibleGroupLimit) {
        groups.push_back(DuplicateFolderReviewGroupPreview::make(group, lookup));
        logFolderGroupMapped(logger, groups.back());
    } else {
        ++hiddenGroupCount;
        hiddenGroups.push_back(group);
    }
    activateStage(FolderStage::confirmedGroups);
}

void DuplicateFolderReviewProgressAccumulator::applySummary(
    const DuplicateFolderScanSummary& engine) {
    // Matched by position to DuplicateFolderReviewSummaryMetrics. Nearly all its fields are 64-bit
    // integers, so two swapped lines would compile and show wrong figures. Running counts are
    // overwritten, not added to, so nothing is counted twice.
    summary = {engine.metadataEntriesScanned,
               engine.folderCount,
               engine.fileCount,
               engine.shapeCandidateFolders,
               engine.fullHashCandidateFiles,
               engine.confirmedGroups,
               engine.suppressedNestedGroups,
               engine.partialOverlapGroups,
               engine.inaccessibleCount,
               engine.skippedCount,
               engine.excludedMetadataCount,
               engine.skippedCloudOnlyCount,
               engine.skippedCloudProviderUnknownCount,
               engine.providerManagedLocalFileCount,
               engine.logicalReclaimableBytes,
               engine.savingsEstimate};
}

DuplicateFolderReviewProgressSnapshot
DuplicateFolderReviewProgressAccumulator::snapshot(KeyedText statusMessage) const {
    const std::vector<const DuplicateReviewIssueBucket*> buckets = issueBuckets.byCountDescending();
    const auto bucketCount = static_cast<std::int64_t>(buckets.size());
    // Clamping lets a limit above the bucket count, or a negative one, work without reading out of
    // range. With 11 reasons and a limit of 8, 8 rows are shown and hiddenIssueCount is 3, a
    // number of reasons and not of paths.
    const std::int64_t shown = std::clamp<std::int64_t>(visibleIssueLimit, 0, bucketCount);

    // Rows, groups and summary are copied, so later events do not alter a snapshot already handed
    // out. The status text is the caller's argument, not the result of the method of the same
    // name.
    DuplicateFolderReviewProgressSnapshot result{runID,
                                                 rootDisplayName,
                                                 rootDisplayPath,
                                                 startedAt,
                                                 updatedAt,
                                                 activeStage,
                                                 stages,
                                                 summary,
                                                 groups,
                                                 hiddenGroupCount,
                                                 hiddenGroups,
                                                 {},
                                                 bucketCount - shown,
                                                 statusMessage};
    for (std::int64_t index = 0; index < shown; ++index) {
        const DuplicateReviewIssueBucket& bucket = *buckets[static_cast<std::size_t>(index)];
        result.issues.push_back(issuePresentation(bucket.reason, bucket.count, bucket.samplePaths));
    }
    return result;
}

// The reason is passed on both as raw text and as the enum value. Tone and symbol name hang on the
// same test, so they cannot disagree.
DuplicateReviewIssuePresentation DuplicateFolderReviewProgressAccumulator::issuePresentation(
    DuplicatePathIssueReason reason, std::int64_t count, std::vector<std::string> samplePaths) {
    const bool failure = isFailure(reason);
    return {std::string(rawValue(reason)),
            reason,
            count,
            std::move(samplePaths),
            failure ? DuplicateReviewIssueTone::error : DuplicateReviewIssueTone::warning,
            failure ? "exclamationmark.triangle.fill" : "info.circle"};
}

std::string DuplicateFolderReviewProgressAccumulator::issueMessage(DuplicatePathIssueReason,
                                                                   LocalizationLookup& lookup) {
    return lookup.localizedString(
        "duplicate_folder_review.issue.generic",
        "This path was skipped or blocked while proving exact folder duplicates.");
}

// Returns a key with its English text and needs no lookup, which leaves the translation to the
// place that shows it.
KeyedText DuplicateFolderReviewProgressAccumulator::statusMessage() const {
    switch (activeStage) {
    case FolderStage::metadataScan:
        return {"duplicate_folder_review.status.metadata", "Scanning folder trees and metadata."};
    case FolderStage::shapeBucketing:
        return {"duplicate_folder_review.status.shape",
                "Dropping unique folder shapes before hashing."};
    case FolderStage::fullHashing:
        return {"duplicate_folder_review.status.full_hash",
                "Reusing exact-file hashes and hashing cache misses."};
    case FolderStage::fingerprinting:
        return {"duplicate_folder_review.status.fingerprint",
                "Building canonical folder fingerprints."};
    case FolderStage::suppression:
        return {"duplicate_folder_review.status.suppression",
                "Suppressing nested duplicate folder noise."};
    case FolderStage::confirmedGroups:
        break;
    }
    return {"duplicate_folder_review.status.confirmed_groups",
            "Preparing exact folder duplicate groups."};
}

} // namespace kelvane
