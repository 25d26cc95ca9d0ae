#pragma once

#include "DuplicateEngine/DuplicateSavingsEstimate.h"
#include "Kelvane/Core/KeyedText.h"
#include "Kelvane/DuplicatesSlice/DuplicateFolderReviewGroupPreview.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewOptions.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewPresentation.h"
#include "Support/Date.h"
#include "Support/RawEnum.h"
#include "Support/UUID.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvane {

class LocalizationLookup;

/// The six stages folder review shows, in the order a scan passes them; identified by raw value.
enum class DuplicateFolderReviewProgressStage : std::uint8_t {
    metadataScan,
    shapeBucketing,
    fullHashing,
    fingerprinting,
    suppression,
    confirmedGroups,
};

template <>
struct RawEnumTraits<DuplicateFolderReviewProgressStage> {
    using E = DuplicateFolderReviewProgressStage;
    static constexpr std::array<std::pair<E, std::string_view>, 6> cases = {{
        {E::metadataScan, "metadataScan"},
        {E::shapeBucketing, "shapeBucketing"},
        {E::fullHashing, "fullHashing"},
        {E::fingerprinting, "fingerprinting"},
        {E::suppression, "suppression"},
        {E::confirmedGroups, "confirmedGroups"},
    }};
};

/// Resolved each time it is asked for, so a change of interface language shows at once.
std::string title(DuplicateFolderReviewProgressStage stage, LocalizationLookup& lookup);

/// One row of the stage list.
using DuplicateFolderReviewStagePresentation =
    DuplicateReviewStageRow<DuplicateFolderReviewProgressStage>;

/// The running figures of a folder scan, replaced by the engine's own summary when it finishes.
/// Each field means what the field of that name means in `DuplicateFolderScanSummary`.
struct DuplicateFolderReviewSummaryMetrics {
    std::int64_t metadataEntriesScanned = 0;
    std::int64_t folderCount = 0;
    std::int64_t fileCount = 0;
    std::int64_t shapeCandidateFolders = 0;
    std::int64_t fullHashCandidateFiles = 0;
    std::int64_t confirmedGroups = 0;
    std::int64_t suppressedNestedGroups = 0;
    std::int64_t partialOverlapGroups = 0;
    std::int64_t inaccessibleCount = 0;
    std::int64_t skippedCount = 0;
    std::int64_t excludedMetadataCount = 0;
    std::int64_t skippedCloudOnlyCount = 0;
    std::int64_t skippedCloudProviderUnknownCount = 0;
    std::int64_t providerManagedLocalFileCount = 0;
    std::int64_t logicalReclaimableBytes = 0;
    std::optional<DuplicateSavingsEstimate> savingsEstimate;

    friend bool operator==(const DuplicateFolderReviewSummaryMetrics&,
                           const DuplicateFolderReviewSummaryMetrics&) = default;
};

/// What the screen shows of one folder scan run, during it and after it.
struct DuplicateFolderReviewProgressSnapshot {
    /// The run id and `updatedAt` are part of the apply plan's selection signature.
    UUID runID;
    DuplicateReviewRootName rootDisplayName;
    std::string rootDisplayPath;
    Date startedAt;
    Date updatedAt;
    DuplicateFolderReviewProgressStage activeStage =
        DuplicateFolderReviewProgressStage::metadataScan;
    std::vector<DuplicateFolderReviewStagePresentation> stages;
    DuplicateFolderReviewSummaryMetrics summary;
    /// In arrival order: the run's visible-group limit at first, more after each Show More.
    std::vector<DuplicateFolderReviewGroupPreview> groups;
    std::int64_t hiddenGroupCount = 0;
    /// The confirmed groups after `groups`, in arrival order, as the engine reported them: a row
    /// costs system calls, so they are mapped only when shown.
    std::vector<DuplicateFolderGroup> hiddenGroups;
    std::vector<DuplicateReviewIssuePresentation> issues;
    std::int64_t hiddenIssueCount = 0;
    /// The run's status line, worded where it is shown.
    KeyedText statusMessage;

    /// Maps up to `count` hidden groups into `groups`, in their order.
    void showMoreGroups(std::int64_t count, LocalizationLookup& lookup);

    friend bool operator==(const DuplicateFolderReviewProgressSnapshot&,
                           const DuplicateFolderReviewProgressSnapshot&) = default;
};

} // namespace kelvane
