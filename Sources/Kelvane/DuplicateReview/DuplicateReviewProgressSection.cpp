/*
 * Builds the progress section from a scan state and a text lookup, keeping nothing between calls.
 * forFiles and forFolders take the same path: with a snapshot, fillSnapshotParts sets the texts
 * and stage rows and the caller adds five metric cards; without one, fillWithoutSnapshot chooses
 * the failure or the ready note. The helpers that differ by mode are overloaded on the stage enum,
 * so the shared template picks the right one from the row's type.
 */
#include "Kelvane/DuplicateReview/DuplicateReviewProgressSection.h"

#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewScreenRules.h"
#include "Support/StringFormat.h"

#include <array>

namespace kelvane {

namespace {

using Stage = DuplicateReviewProgressStage;
using FolderStage = DuplicateFolderReviewProgressStage;

// Icon for a file stage that has not begun; once the stage is active, completed or cancelled,
// duplicateReviewStageLabel uses a status icon instead.
std::string waitingSymbol(Stage stage) {
    switch (stage) {
    case Stage::metadataScan:
        return "list.bullet.rectangle";
    case Stage::candidateGrouping:
        return "square.grid.2x2";
    case Stage::partialHashing:
        return "number";
    case Stage::fullHashVerification:
        return "checkmark.seal.fill";
    case Stage::confirmedGroups:
        return "doc.on.doc.fill";
    }
    // Reached only by a value outside the enumeration. With no default case, a compiler that
    // checks enum switches can point out a stage added later without an icon.
    return {};
}

// Overload for folder stages. A stage that shares its name with one of the file run can still
// differ in icon: metadataScan gives "folder" here and "list.bullet.rectangle" there.
std::string waitingSymbol(FolderStage stage) {
    switch (stage) {
    case FolderStage::metadataScan:
        return "folder";
    case FolderStage::shapeBucketing:
        return "square.grid.2x2";
    case FolderStage::fullHashing:
        return "number";
    case FolderStage::fingerprinting:
        return "checkmark.seal.fill";
    case FolderStage::suppression:
        return "arrow.down.right.and.arrow.up.left";
    case FolderStage::confirmedGroups:
        return "folder.badge.gearshape";
    }
    return {};
}

// Only the file run's metadata stage names its eligible and filtered counts.
bool usesMetadataForm(Stage stage) {
    return stage == Stage::metadataScan;
}
// Folder rows therefore go straight to the completed and scanned forms of stageDetail, even in
// their own metadataScan stage.
bool usesMetadataForm(FolderStage) {
    return false;
}

// The counters' line; the metadata form only for the file run's first stage.
template <typename Row>
std::string stageDetail(const Row& row, bool metadataForm, LocalizationLookup& lookup) {
    const InterfaceLocale locale = lookup.interfaceLocale();
    const auto count = [&](std::int64_t value) { return reviewCountText(value, lookup); };
    // One nonzero counter is enough, so zeros can appear beside it: 12 scanned, 5 candidates and 7
    // dropped give "12 scanned · 5 eligible · 7 filtered". With all three at zero the row falls
    // through to the tests below.
    if (metadataForm && (row.scannedCount > 0 || row.candidateCount > 0 || row.droppedCount > 0))
        return formatString(lookup.localizedString("duplicate_review.stage.detail.metadata",
                                                   "%@ scanned · %@ eligible · %@ filtered"),
                            locale, count(row.scannedCount), count(row.candidateCount),
                            count(row.droppedCount));
    // Tested before the scanned count, which this line leaves out: 3 completed and 8 candidates
    // read "3 complete · 8 candidates" even when scannedCount is set. Candidates alone suffice, so
    // 0 completed and 1 candidate read "0 complete · 1 candidate".
    if (row.completedCount > 0 || row.candidateCount > 0)
        return pluralText(lookup, "duplicate_review.stage.detail.completed",
                          "{done, plural, other {#}} complete · {candidates, plural, =1 {# "
                          "candidate} other {# candidates}}",
                          {{"done", row.completedCount}, {"candidates", row.candidateCount}});
    if (row.scannedCount > 0)
        return formatString(
            lookup.localizedString("duplicate_review.stage.detail.scanned", "%@ scanned"), locale,
            count(row.scannedCount));
    return lookup.localizedString("duplicate_review.stage.detail.pending", "Not started");
}

// Fills what both snapshot types have in common; metrics are left to the caller because the two
// summaries have different fields. Rows are appended, so the section must come in with no stages.
template <typename Snapshot>
void fillSnapshotParts(DuplicateReviewProgressSection& section, const Snapshot& snapshot,
                       LocalizationLookup& lookup) {
    section.content = DuplicateReviewProgressContent::snapshot;
    section.subtitle = snapshot.statusMessage.in(lookup);
    section.rootName = snapshot.rootDisplayName.in(lookup);
    section.rootPath = snapshot.rootDisplayPath;
    for (const auto& row : snapshot.stages) {
        DuplicateReviewLabel label = duplicateReviewStageLabel(row.status, waitingSymbol(row.stage),
                                                               row.progressFraction, lookup);
        // The status label already carries symbol, tint, status word and fraction; id, title and
        // detail are added here because they depend on the row.
        label.id = std::string(row.id());
        label.title = title(row.stage, lookup);
        label.detail = stageDetail(row, usesMetadataForm(row.stage), lookup);
        section.stages.push_back(std::move(label));
    }
}

// Without a snapshot: the idle subtitle, then the failure callout or the ready note.
void fillWithoutSnapshot(DuplicateReviewProgressSection& section, std::string subtitle,
                         const DuplicateReviewFailurePresentation* failure, std::string readyText,
                         std::string readySymbol) {
    section.subtitle = std::move(subtitle);
    // A null pointer means there is no failure to show. Otherwise the presentation is copied, so
    // the section does not depend on the state's lifetime, and the ready texts stay empty.
    if (failure != nullptr) {
        section.content = DuplicateReviewProgressContent::failure;
        section.failure = *failure;
        return;
    }
    // `content` is not assigned here: it keeps its default, ready, which holds as long as the
    // section is newly made.
    section.readyText = std::move(readyText);
    section.readySymbol = std::move(readySymbol);
}

// The two cards both modes lead with: the groups found and what they could give back.
std::vector<DuplicateReviewLabel> groupAndLogicalSavingsMetrics(std::int64_t groups,
                                                                std::int64_t logicalBytes,
                                                                LocalizationLookup& lookup) {
    // Callers append their own three cards after these two, and the order in the vector is the
    // order handed to the model.
    return {duplicateReviewMetric(
                "groups", lookup.localizedString("duplicate_review.metric.groups", "Groups"),
                reviewCountText(groups, lookup), SystemColor::blue),
            duplicateReviewMetric("logical",
                                  lookup.localizedString("duplicate_review.metric.logical_savings",
                                                         "Potential logical savings"),
                                  reviewBytesText(logicalBytes, lookup), SystemColor::green)};
}

} // namespace

DuplicateReviewLabel duplicateReviewStageLabel(DuplicateReviewStageStatus status,
                                               std::string waitingSymbol,
                                               std::optional<double> fraction,
                                               LocalizationLookup& lookup) {
    DuplicateReviewLabel label;
    switch (status) {
    case DuplicateReviewStageStatus::waiting:
        // The one status that shows the stage's own icon; the others ignore the argument.
        label.symbol = std::move(waitingSymbol);
        label.tint = SystemColor::secondaryLabel;
        label.status = lookup.localizedString("duplicate_review.stage.status.waiting", "Waiting");
        break;
    case DuplicateReviewStageStatus::active:
        label.symbol = "arrow.triangle.2.circlepath";
        label.tint = SystemColor::accent;
        label.status = lookup.localizedString("duplicate_review.stage.status.active", "Running");
        break;
    case DuplicateReviewStageStatus::completed:
        label.symbol = "checkmark.circle.fill";
        label.tint = SystemColor::green;
        label.status = lookup.localizedString("duplicate_review.stage.status.completed", "Done");
        break;
    case DuplicateReviewStageStatus::cancelled:
        label.symbol = "xmark.circle.fill";
        label.tint = SystemColor::orange;
        label.status =
            lookup.localizedString("duplicate_review.stage.status.cancelled", "Cancelled");
        break;
    }
    // A given fraction wins for any status, so 0.4 stays 0.4 on a cancelled row. Without one, a
    // completed stage counts as 1.0 and the other three as 0.0.
    label.fraction = fraction.value_or(status == DuplicateReviewStageStatus::completed ? 1.0 : 0.0);
    return label;
}

DuplicateReviewProgressSection
DuplicateReviewProgressSection::forFiles(const DuplicateReviewScanState& state,
                                         LocalizationLookup& lookup) {
    DuplicateReviewProgressSection section;
    // The snapshot is tested before the failure, so a state that offers one shows figures and
    // stages whichever alternative it holds. The pointer and the summary reference below are used
    // within this branch alone.
    if (const DuplicateReviewProgressSnapshot* snapshot = state.snapshot()) {
        fillSnapshotParts(section, *snapshot, lookup);
        const DuplicateReviewSummaryMetrics& summary = snapshot->summary;
        section.metrics = groupAndLogicalSavingsMetrics(
            summary.confirmedGroups, summary.savingsEstimate.potentialLogicalSavingsBytes, lookup);
        // Appended after the assignment above, which would otherwise replace these cards. The
        // issues card adds two counters: 2 inaccessible and 3 actionable skipped read 5.
        section.metrics.insert(
            section.metrics.end(),
            {
                duplicateReviewMetric(
                    "physical",
                    lookup.localizedString("duplicate_review.metric.physical_savings",
                                           "Estimated physical savings"),
                    reviewPhysicalBytesText(summary.savingsEstimate.estimatedPhysicalSavingsBytes,
                                            lookup),
                    SystemColor::purple),
                duplicateReviewMetric(
                    "eligible",
                    lookup.localizedString("duplicate_review.metric.eligible", "Eligible files"),
                    reviewCountText(summary.eligibleFiles, lookup), SystemColor::teal),
                duplicateReviewMetric(
                    "issues", lookup.localizedString("duplicate_review.metric.issues", "Issues"),
                    reviewCountText(summary.inaccessibleCount + summary.actionableSkippedCount,
                                    lookup),
                    SystemColor::orange),
            });
        return section;
    }
    // get_if returns null when the variant holds another alternative, and that null is what
    // selects the ready note in fillWithoutSnapshot.
    const auto* failed = std::get_if<DuplicateReviewScanState::Failed>(&state.value);
    fillWithoutSnapshot(
        section,
        lookup.localizedString("duplicate_review.progress.idle",
                               "Configure a scope and start a scan."),
        failed != nullptr ? &failed->failure : nullptr,
        lookup.localizedString("duplicate_review.empty.ready",
                               "Ready when you are: pick a scope, then Start Scan."),
        "doc.on.doc");
    return section;
}

DuplicateReviewProgressSection
DuplicateReviewProgressSection::forFolders(const DuplicateFolderReviewScanState& state,
                                           LocalizationLookup& lookup) {
    DuplicateReviewProgressSection section;
    // Held in a local optional, unlike the pointer in forFiles, so the summary reference below
    // stays valid until the end of this branch.
    if (const std::optional<DuplicateFolderReviewProgressSnapshot> snapshot = state.snapshot()) {
        fillSnapshotParts(section, *snapshot, lookup);
        const auto& summary = snapshot->summary;
        section.metrics = groupAndLogicalSavingsMetrics(summary.confirmedGroups,
                                                        summary.logicalReclaimableBytes, lookup);
        // Brings the folder cards to five as well; the ids after "groups" and "logical" differ
        // from those of forFiles, and there is no physical savings card.
        section.metrics.insert(
            section.metrics.end(),
            {
                duplicateReviewMetric(
                    "folders",
                    lookup.localizedString("duplicate_folder_review.metric.folders", "Folders"),
                    reviewCountText(summary.folderCount, lookup), SystemColor::teal),
                duplicateReviewMetric(
                    "files",
                    lookup.localizedString("duplicate_folder_review.metric.files", "Files hashed"),
                    reviewCountText(summary.fullHashCandidateFiles, lookup), SystemColor::purple),
                duplicateReviewMetric(
                    "suppressed",
                    lookup.localizedString("duplicate_folder_review.metric.suppressed",
                                           "Nested suppressed"),
                    reviewCountText(summary.suppressedNestedGroups, lookup), SystemColor::orange),
            });
        return section;
    }
    // The folder state keeps its failure in `presentation`, the file state in `failure`;
    // fillWithoutSnapshot treats both alike.
    const auto* failed = std::get_if<DuplicateFolderReviewScanState::Failed>(&state.value);
    fillWithoutSnapshot(
        section,
        lookup.localizedString("duplicate_folder_review.progress.idle",
                               "Configure a scope and start an exact folder scan."),
        failed != nullptr ? &failed->presentation : nullptr,
        lookup.localizedString(
            "duplicate_folder_review.empty.ready",
            "Ready when you are: pick a scope, then Start Scan to find copied folder trees."),
        "folder.badge.gearshape");
    return section;
}

} // namespace kelvane
