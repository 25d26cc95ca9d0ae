#pragma once

#include "DuplicateEngine/DuplicateSavingsEstimate.h"
#include "DuplicateEngine/DuplicateScanProgress.h"
#include "Kelvane/Core/KeyedText.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewGroupPreview.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewOptions.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewPresentation.h"
#include "Support/Date.h"
#include "Support/RawEnum.h"
#include "Support/UUID.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// What the Duplicate Review screen shows of an exact-file scan while it runs and after it ends:
// the scan state with its progress snapshot (stages, counters, groups, issues) or its failure.

namespace kelvane {

class LocalizationLookup;

enum class DuplicateReviewProgressStage : std::uint8_t {
    metadataScan,
    candidateGrouping,
    partialHashing,
    fullHashVerification,
    confirmedGroups,
};

template <>
struct RawEnumTraits<DuplicateReviewProgressStage> {
    using E = DuplicateReviewProgressStage;
    static constexpr std::array<std::pair<E, std::string_view>, 5> cases = {{
        {E::metadataScan, "metadataScan"},
        {E::candidateGrouping, "candidateGrouping"},
        {E::partialHashing, "partialHashing"},
        {E::fullHashVerification, "fullHashVerification"},
        {E::confirmedGroups, "confirmedGroups"},
    }};
};

/// "Metadata scan", "Candidate grouping", …
std::string title(DuplicateReviewProgressStage stage, LocalizationLookup& lookup);

/// One row of the stage list.
using DuplicateReviewStagePresentation = DuplicateReviewStageRow<DuplicateReviewProgressStage>;

/// The counters of one exact-file run.
struct DuplicateReviewSummaryMetrics {
    std::int64_t metadataEntriesScanned = 0;
    /// Files that passed the scan's filters.
    std::int64_t eligibleFiles = 0;
    /// Files sharing their size with another file.
    std::int64_t sizeCandidateFiles = 0;
    std::int64_t fullHashCandidateFiles = 0;
    std::int64_t confirmedGroups = 0;
    std::int64_t inaccessibleCount = 0;
    /// Paths skipped for any reason.
    std::int64_t skippedCount = 0;
    /// Skipped paths reported as issue rows.
    std::int64_t actionableSkippedCount = 0;
    /// Skipped paths the size or file-type filters left out.
    std::int64_t filteredSkippedCount = 0;
    /// Sets of paths that are one file.
    std::int64_t hardLinkIdentityCount = 0;
    /// The extra paths of such sets.
    std::int64_t sameFileIdentityAliasCount = 0;
    std::int64_t logicalReclaimableBytes = 0;
    DuplicateSavingsEstimate savingsEstimate = DuplicateSavingsEstimate::empty();

    friend bool operator==(const DuplicateReviewSummaryMetrics&,
                           const DuplicateReviewSummaryMetrics&) = default;
};

/// One moment of a file review run. Snapshots taken at different moments are never equal, since
/// `updatedAt` takes part in the comparison.
struct DuplicateReviewProgressSnapshot {
    UUID runID;
    DuplicateReviewRootName rootDisplayName;
    std::string rootDisplayPath;
    Date startedAt;
    Date updatedAt;
    DuplicateReviewProgressStage activeStage = DuplicateReviewProgressStage::metadataScan;
    std::vector<DuplicateReviewStagePresentation> stages;
    DuplicateReviewSummaryMetrics summary;
    /// The first confirmed groups, in arrival order; Show More adds to them.
    std::vector<DuplicateReviewGroupPreview> groups;
    /// Confirmed groups left out of `groups`.
    std::int64_t hiddenGroupCount = 0;
    /// Those groups in arrival order, as the engine reported them, mapped only when shown.
    std::vector<DuplicateGroup> hiddenGroups;
    std::vector<DuplicateReviewIssuePresentation> issues;
    /// Issue reasons (not issues) left out of `issues`.
    std::int64_t hiddenIssueCount = 0;
    /// The run's status line, worded where it is shown.
    KeyedText statusMessage;

    /// Maps up to `count` hidden groups into `groups`, in their order.
    void showMoreGroups(std::int64_t count, LocalizationLookup& lookup);

    friend bool operator==(const DuplicateReviewProgressSnapshot&,
                           const DuplicateReviewProgressSnapshot&) = default;
};

/// The one value the review screen shows for an exact-file scan.
struct DuplicateReviewScanState {
    struct Scanning {
        DuplicateReviewProgressSnapshot snapshot;
        friend bool operator==(const Scanning&, const Scanning&) = default;
    };
    /// Stopped by the user; the snapshot holds what was found until then.
    struct Cancelled {
        DuplicateReviewProgressSnapshot snapshot;
        friend bool operator==(const Cancelled&, const Cancelled&) = default;
    };
    struct Completed {
        DuplicateReviewProgressSnapshot snapshot;
        friend bool operator==(const Completed&, const Completed&) = default;
    };
    /// Failed to start or ended with an error.
    struct Failed {
        DuplicateReviewFailurePresentation failure;
        friend bool operator==(const Failed&, const Failed&) = default;
    };
    struct Idle {
        friend bool operator==(const Idle&, const Idle&) = default;
    };

    std::variant<Scanning, Cancelled, Completed, Failed, Idle> value = Idle{};

    /// The snapshot of a scanning, cancelled or completed state; null for failed and idle.
    const DuplicateReviewProgressSnapshot* snapshot() const;

    friend bool operator==(const DuplicateReviewScanState&,
                           const DuplicateReviewScanState&) = default;
};

/// The issue row texts and looks of one reason. Package directories and application libraries
/// share the package title and message; the message is the default for a bucket without one.
std::string reviewIssueTitle(DuplicatePathIssueReason reason, LocalizationLookup& lookup);
std::string reviewIssueMessage(DuplicatePathIssueReason reason, LocalizationLookup& lookup);
DuplicateReviewIssueTone reviewIssueTone(DuplicatePathIssueReason reason);
std::string_view reviewIssueSymbolName(DuplicatePathIssueReason reason);

} // namespace kelvane
