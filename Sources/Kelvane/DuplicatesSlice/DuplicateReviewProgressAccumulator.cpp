/*
 * Turns the event stream of a duplicate scan into the state a review screen shows. `apply` counts
 * an event, stamps its time and dispatches on the payload's type; the handlers it calls update the
 * shared `summary`, `stages`, `groups` and `issueBuckets`. While the scan runs, counters are built
 * up from partial reports, and the closing event then replaces most of them with the engine's own
 * totals. Stage rows are addressed by position, so their order must stay that of the stage enum.
 * `snapshot` can be taken between any two events and changes nothing.
 */
#include "Kelvane/DuplicatesSlice/DuplicateReviewProgressAccumulator.h"

#include "DuplicateEngine/DuplicateSavingsEstimator.h"
#include "DuplicateEngine/DuplicateScanLogger.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewLogMetadata.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kelvane {

namespace {

using Stage = DuplicateReviewProgressStage;
using Status = DuplicateReviewStageStatus;

// `apply` indexes this table with the position of the payload in the event variant, so the names
// must stay in the order of the variant's alternatives, one for each.
constexpr std::array<std::string_view, 8> eventNames = {
    "started",      "stageChanged",     "stageProgress", "skipped",
    "inaccessible", "sameFileIdentity", "group",         "finished"};

// Doubles as the row's position in `stages`, which holds because `initialStages` adds the rows in
// `allCases` order. It needs enumerators numbered from 0 without gaps.
std::size_t stageIndex(Stage stage) {
    return static_cast<std::size_t>(stage);
}

// Keeps the larger value, so a report that arrives with a smaller count cannot make a displayed
// number go backwards: 120 followed by 90 stays 120.
void raise(std::int64_t& counter, std::int64_t value) {
    counter = std::max(counter, value);
}

/// completed ÷ max(scanned, candidates), clamped to [0, 1]; none when nothing is measurable yet.
std::optional<double> fraction(const DuplicateScanProgress& progress) {
    // Taking the larger count covers stages that report only one of the two. With 50 completed,
    // 200 scanned and 80 candidates the result is 50 / 200 = 0.25.
    const std::int64_t denominator = std::max(progress.scannedCount, progress.candidateCount);
    if (denominator < 1)
        return std::nullopt;
    const double quotient =
        static_cast<double>(progress.completedCount) / static_cast<double>(denominator);
    if (std::isnan(quotient) || quotient < 0)
        return 0.0;
    // More items completed than counted, such as 12 of 10, shows as 1.0 and not 1.2.
    return std::min(quotient, 1.0);
}

/// An estimate stand-in while groups arrive: the logical bytes so far, no physical figure.
DuplicateSavingsEstimate provisionalEstimate(std::int64_t logicalBytes) {
    // Confidence is unknown and the reason says why: no allocated sizes have been evaluated at
    // this point. `applyFinished` replaces this value.
    return DuplicateSavingsEstimate(logicalBytes, std::nullopt, DuplicateSavingsConfidence::unknown,
                                    {DuplicateSavingsUncertaintyReason::allocatedSizeUnavailable},
                                    {});
}

} // namespace

// `activeStage` is not set here; its default in the class is `metadataScan`, the same stage the
// rows are built for, and the two must agree. The lookup is held by pointer and used each time a
// group preview is made.
DuplicateReviewProgressAccumulator::DuplicateReviewProgressAccumulator(
    UUID run, DuplicateReviewRootName rootName, std::string rootPath, Date start,
    DuplicateReviewLogger runLogger, LocalizationLookup& lookup)
    : runID(run), rootDisplayName(std::move(rootName)), rootDisplayPath(std::move(rootPath)),
      startedAt(start), updatedAt(start), stages(initialStages(Stage::metadataScan)),
      logger(std::move(runLogger)), lookup_(&lookup) {}

std::vector<DuplicateReviewStagePresentation>
DuplicateReviewProgressAccumulator::initialStages(Stage activeStage) {
    std::vector<DuplicateReviewStagePresentation> rows;
    for (const auto stage : allCases<Stage>()) {
        DuplicateReviewStagePresentation row;
        row.stage = stage;
        row.status = stage == activeStage ? Status::active : Status::waiting;
        rows.push_back(row);
    }
    return rows;
}

DuplicateReviewProgressStage
DuplicateReviewProgressAccumulator::reviewStage(DuplicateScanStage stage) {
    // Seven engine stages map to five rows. Root validation shares the metadata row, and the last
    // two cases leave the switch for the return below it, which also catches a value outside the
    // enum.
    switch (stage) {
    case DuplicateScanStage::rootValidation:
    case DuplicateScanStage::metadataScan:
        return Stage::metadataScan;
    case DuplicateScanStage::sizeBucketing:
        return Stage::candidateGrouping;
    case DuplicateScanStage::partialHashing:
        return Stage::partialHashing;
    case DuplicateScanStage::fullHashing:
        return Stage::fullHashVerification;
    case DuplicateScanStage::grouping:
    case DuplicateScanStage::finished:
        break;
    }
    return Stage::confirmedGroups;
}

void DuplicateReviewProgressAccumulator::apply(const DuplicateScanEvent& event, Date at) {
    updatedAt = at;
    // The map entry is created at 0 on the first event of a name, so names that have not occurred
    // are absent from the map.
    eventCountsByName[std::string(eventNames[event.value.index()])] += 1;
    std::visit(
        [this](const auto& payload) {
            using T = std::decay_t<decltype(payload)>;
            // The branches are chosen at compile time for each payload type. The final `else`
            // takes whatever is not named above it, so a new alternative needs its own branch
            // before it.
            if constexpr (std::is_same_v<T, DuplicateScanEvent::Started>)
                activateStage(Stage::metadataScan);
            else if constexpr (std::is_same_v<T, DuplicateScanEvent::StageChanged>)
                activateStage(reviewStage(payload.stage));
            else if constexpr (std::is_same_v<T, DuplicateScanEvent::StageProgress>)
                applyStageProgress(payload.progress);
            else if constexpr (std::is_same_v<T, DuplicateScanEvent::Skipped>)
                applySkipped(payload.issue);
            else if constexpr (std::is_same_v<T, DuplicateScanEvent::Inaccessible>) {
                // Inaccessible paths have their own counter and are not part of `skippedCount`,
                // yet they share the issue buckets with skipped paths.
                summary.inaccessibleCount += 1;
                addIssue(payload.issue);
            } else if constexpr (std::is_same_v<T, DuplicateScanEvent::SameFileIdentity>)
                applySameFileIdentity(payload.group);
            else if constexpr (std::is_same_v<T, DuplicateScanEvent::Group>)
                applyGroup(payload.group);
            else
                applyFinished(payload.summary);
        },
        event.value);
}

// Moves the whole row list to one active stage. With index 2 active, rows 0 and 1 become completed
// at 1.0, row 2 active, and rows 3 and 4 waiting. The fractions of the active and waiting rows are
// left alone, as are the counters of every row.
void DuplicateReviewProgressAccumulator::activateStage(Stage stage) {
    activeStage = stage;
    const std::size_t active = stageIndex(stage);
    for (std::size_t index = 0; index < stages.size(); ++index) {
        if (index < active) {
            stages[index].status = Status::completed;
            stages[index].progressFraction = 1.0;
        } else {
            stages[index].status = index == active ? Status::active : Status::waiting;
        }
    }
}

void DuplicateReviewProgressAccumulator::applyStageProgress(const DuplicateScanProgress& progress) {
    const Stage stage = reviewStage(progress.stage);
    activateStage(stage);
    // What one stage passes on as candidates is what the next one scans, so neighbouring stages
    // raise the same counter. If size bucketing reports 40 candidates and partial hashing then
    // reports 35 scanned, `sizeCandidateFiles` stays 40.
    switch (progress.stage) {
    case DuplicateScanStage::metadataScan:
        raise(summary.metadataEntriesScanned, progress.scannedCount);
        raise(summary.eligibleFiles, progress.candidateCount);
        break;
    case DuplicateScanStage::sizeBucketing:
        raise(summary.eligibleFiles, progress.scannedCount);
        raise(summary.sizeCandidateFiles, progress.candidateCount);
        break;
    case DuplicateScanStage::partialHashing:
        raise(summary.sizeCandidateFiles, progress.scannedCount);
        raise(summary.fullHashCandidateFiles, progress.candidateCount);
        break;
    case DuplicateScanStage::fullHashing:
        raise(summary.fullHashCandidateFiles, progress.scannedCount);
        break;
    // These stages have no run counter of their own; their report still reaches the row through
    // the merge below.
    case DuplicateScanStage::rootValidation:
    case DuplicateScanStage::grouping:
    case DuplicateScanStage::finished:
        break;
    }
    mergeStageProgress(stage, progress);
}

void DuplicateReviewProgressAccumulator::mergeStageProgress(Stage stage,
                                                            const DuplicateScanProgress& progress) {
    const auto row = std::find_if(stages.begin(), stages.end(),
                                  [&](const auto& candidate) { return candidate.stage == stage; });
    if (row == stages.end())
        return;
    raise(row->scannedCount, progress.scannedCount);
    raise(row->candidateCount, progress.candidateCount);
    raise(row->completedCount, progress.completedCount);
    raise(row->droppedCount, progress.droppedCount);
    // The fraction is computed from this report alone, not from the merged counters. A report with
    // nothing to measure keeps the fraction the row already has.
    if (const auto measured = fraction(progress))
        row->progressFraction = measured;
}

void DuplicateReviewProgressAccumulator::addIssue(const DuplicatePathIssue& issue) {
    issueBuckets.add(issue, issueSampleLimit);
}

// Needed in addition to `activateStage`, which completes only the rows before the active one and
// so can never complete the last.
void DuplicateReviewProgressAccumulator::completeAllStages() {
    for (auto& row : stages) {
        row.status = Status::completed;
        row.progressFraction = 1.0;
    }
}

void DuplicateReviewProgressAccumulator::applySkipped(const DuplicatePathIssue& issue) {
    summary.skippedCount += 1;
    // Files left out by the size or type filter are expected, so they are counted but get no issue
    // bucket. The early return keeps them out of `actionableSkippedCount`, and during the stream
    // the two partial counters add up to `skippedCount`.
    if (issue.reason == DuplicatePathIssueReason::belowMinimumFileSize ||
        issue.reason == DuplicatePathIssueReason::excludedFileType) {
        summary.filteredSkippedCount += 1;
        return;
    }
    summary.actionableSkippedCount += 1;
    addIssue(issue);
}

void DuplicateReviewProgressAccumulator::applySameFileIdentity(
    const DuplicateSameFileIdentityGroup& group) {
    summary.hardLinkIdentityCount += 1;
    // One record stands for the file itself and the others are aliases: 3 records add 2. The size
    // is made signed before the subtraction, so an empty group yields -1, which is raised to 0,
    // instead of wrapping around.
    summary.sameFileIdentityAliasCount +=
        std::max<std::int64_t>(static_cast<std::int64_t>(group.records.size()) - 1, 0);
}

void DuplicateReviewProgressAccumulator::applyGroup(const DuplicateGroup& group) {
    summary.confirmedGroups += 1;
    summary.logicalReclaimableBytes += group.logicalReclaimableBytes;
    // Done before the visible limit is checked, because the final estimate must cover hidden
    // groups too.
    for (const auto& member : group.members)
        allSavingsCandidates.emplace_back(
            member.record, member.isReclaimableDuplicate,
            static_cast<std::int64_t>(member.sameFileIdentityAliases.size()));
    // The list is empty here only if no group so far had a member; otherwise the estimate follows
    // the running byte total.
    summary.savingsEstimate = allSavingsCandidates.empty()
                                  ? DuplicateSavingsEstimate::empty()
                                  : provisionalEstimate(summary.logicalReclaimableBytes);
    // With the default limit of 20, the 21st group is the first hidden one. A limit of 0 or less
    // hides every group. Hidden groups skip the preview mapping and its localization lookup.
    if (static_cast<std::int64_t>(groups.size()) >= visibleGroupLimit) {
        hiddenGroupCount += 1;
        hiddenGroups.push_back(group);
    } else {
        groups.push_back(DuplicateReviewGroupPreview::make(group, *lookup_));
        // The level is checked first so that the metadata is not built for a message that would be
        // dropped.
        if (logger.isEnabled(LogLevel::debug))
            logger.debug("group mapped", groups.back().logMetadata());
    }
    activateStage(Stage::confirmedGroups);
}

void DuplicateReviewProgressAccumulator::applyFinished(const DuplicateScanSummary& finished) {
    // Plain assignment, not `raise`: the engine's totals win even where they are lower than what
    // the stream had added up.
    summary.metadataEntriesScanned = finished.metadataEntriesScanned;
    summary.eligibleFiles = finished.eligibleFiles;
    summary.sizeCandidateFiles = finished.sizeCandidateFiles;
    summary.fullHashCandidateFiles = finished.fullHashCandidateFiles;
    summary.confirmedGroups = finished.confirmedGroups;
    summary.inaccessibleCount = finished.inaccessibleCount;
    summary.skippedCount = finished.skippedCount;
    summary.hardLinkIdentityCount = finished.hardLinkIdentityCount;
    summary.sameFileIdentityAliasCount = finished.sameFileIdentityAliasCount;
    summary.logicalReclaimableBytes = finished.logicalReclaimableBytes;
    // The engine's total does not separate filtered from actionable skips, so the filtered share
    // is derived. With 10 skipped in total, 3 actionable and 5 filtered seen in the stream, it
    // becomes max(10 - 3, 5) = 7. The maximum also keeps a smaller total from lowering the count.
    summary.filteredSkippedCount = std::max(finished.skippedCount - summary.actionableSkippedCount,
                                            summary.filteredSkippedCount);
    // The engine's estimate is preferred. Without one, it is computed here from the candidates
    // that `applyGroup` collected, with the estimator's own logging turned off.
    summary.savingsEstimate = finished.savingsEstimate
                                  ? *finished.savingsEstimate
                                  : DuplicateSavingsEstimator::estimate(
                                        allSavingsCandidates, DuplicateScanLogger::disabled());
    if (logger.isEnabled(LogLevel::info))
        logger.info("savings estimate mapped to review summary",
                    reviewLogMetadata(summary.savingsEstimate));
    // The order matters: activating marks the last row as active, and completing afterwards
    // overwrites that. Swapped, a finished run would still show an active stage.
    activateStage(Stage::confirmedGroups);
    completeAllStages();
}

DuplicateReviewProgressSnapshot
DuplicateReviewProgressAccumulator::snapshot(KeyedText statusMessage) const {
    const std::vector<const DuplicateReviewIssueBucket*> ordered = issueBuckets.byCountDescending();

    DuplicateReviewProgressSnapshot result;
    // A negative limit is raised to 0 before the unsigned cast, which would otherwise turn it into
    // a huge number and show every bucket.
    const auto visible = std::min<std::size_t>(
        ordered.size(), static_cast<std::size_t>(std::max<std::int64_t>(visibleIssueLimit, 0)));
    for (std::size_t index = 0; index < visible; ++index) {
        const DuplicateReviewIssueBucket& bucket = *ordered[index];
        result.issues.push_back({std::string(rawValue(bucket.reason)), bucket.reason, bucket.count,
                                 bucket.samplePaths, reviewIssueTone(bucket.reason),
                                 std::string(reviewIssueSymbolName(bucket.reason))});
    }
    // Counts hidden buckets, not the paths inside them: 11 reasons with a limit of 8 give 3.
    result.hiddenIssueCount = static_cast<std::int64_t>(ordered.size() - visible);
    result.runID = runID;
    result.rootDisplayName = rootDisplayName;
    result.rootDisplayPath = rootDisplayPath;
    result.startedAt = startedAt;
    result.updatedAt = updatedAt;
    result.activeStage = activeStage;
    result.stages = stages;
    result.summary = summary;
    result.groups = groups;
    result.hiddenGroupCount = hiddenGroupCount;
    result.hiddenGroups = hiddenGroups;
    result.statusMessage = statusMessage;
    return result;
}

} // namespace kelvane
