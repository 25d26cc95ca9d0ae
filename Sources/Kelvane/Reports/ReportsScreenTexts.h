#pragma once

#include "Kelvane/Core/Records/KLFeedbackTone.h"
#include "Kelvane/Reports/ReportExportOutcome.h"
#include "Support/InterfaceLocale.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#ifndef Q_MOC_RUN
#include "DomainModels/ScanSession.h"
#include "ReportsEngine/SnapshotDiffReport.h"
#endif

namespace kelvane {

class LocalizationLookup;
class SnapshotDisplayNames;

/// The named colours the Reports screen tints with; the presenter turns them into the scheme's
/// values.
enum class ReportsTint { blue, green, teal, orange, red, mint, grey, secondary };

/// What the Reports screen reads of the reports slice and the scan, at one moment.
struct ReportsScreenState {
    /// Newest first.
    std::vector<SnapshotSession> snapshots;
    /// The selected snapshots that are listed.
    std::optional<SnapshotSession> baseline;
    std::optional<SnapshotSession> target;
    /// The names of the listed snapshots, kept by the screen; null: each name is worked out
    /// where it is shown.
    const SnapshotDisplayNames* snapshotNames = nullptr;
    /// The comparison, null without one.
    const SnapshotDiffReport* diff = nullptr;
    /// Shown as an error only when not empty.
    std::optional<std::string> errorMessage;
    std::string statusMessage;
    bool isCapturing = false;
    bool isRefreshing = false;
    bool isExportRunning = false;
    bool isDuplicateExportRunning = false;
    ReportExportOutcome exportOutcome = ReportExportOutcome::none;
    bool canBuildDiff = false;
    bool isSelectedPairSameRoot = true;
    std::optional<ScanSession> latestSession;
    /// A snapshot's deletion waits for the user's answer.
    bool isDeletionPending = false;
    /// Kelvane's own data folders: what changed inside them is counted but never picked as the
    /// change to look at.
    std::vector<std::string> ownDataFolders;
};

/// The hero panel's texts and tint.
struct ReportsHero {
    std::string title;
    std::string message;
    ReportsTint tint = ReportsTint::blue;

    friend bool operator==(const ReportsHero&, const ReportsHero&) = default;
};

/// The operation banner; absent while nothing runs and no error is shown.
struct ReportsOperationBanner {
    KLFeedbackTone tone = KLFeedbackTone::info;
    std::string title;
    std::string message;

    friend bool operator==(const ReportsOperationBanner&, const ReportsOperationBanner&) = default;
};

/// One card of a Reports grid: a metric, a preview signal or a duplicate location.
struct ReportsCard {
    std::string id;
    std::string title;
    std::string subject;
    std::string value;
    std::string message;
    ReportsTint tint = ReportsTint::blue;

    friend bool operator==(const ReportsCard&, const ReportsCard&) = default;
};

/// The card shown while no comparison exists.
struct ReportsNoDiffCard {
    std::string title;
    std::string message;
    /// "Build Diff" in place of the capture button.
    bool offersBuild = false;

    friend bool operator==(const ReportsNoDiffCard&, const ReportsNoDiffCard&) = default;
};

/// "+1.5 MB", "Zero KB", "-300 MB": the file-style size of the magnitude with its sign.
std::string signedByteCountText(std::int64_t bytes, const InterfaceLocale& locale);

/// Target minus baseline discovered bytes; none unless both resolve.
std::optional<std::int64_t> selectedPairNetDelta(const ReportsScreenState& state);
/// The first entry of the largest absolute change, never a compared root nor Kelvane's own data.
const SnapshotDiffEntry* strongestDiffEntry(const ReportsScreenState& state);

ReportsHero reportsHero(const ReportsScreenState& state, LocalizationLookup& lookup,
                        const std::string& strongestEntryName);
std::optional<ReportsOperationBanner> reportsOperationBanner(const ReportsScreenState& state,
                                                             LocalizationLookup& lookup);
/// The export line's tone from what the slice recorded with it.
KLFeedbackTone reportsExportStatusTone(bool isExportRunning, ReportExportOutcome outcome);
bool isReportsOnboardingTipBlocked(const ReportsScreenState& state);

/// Biggest growth, biggest shrink and new area of the comparison, or the pair's net change.
/// `displayName` names a row.
std::vector<ReportsCard>
reportsPreviewSignals(const ReportsScreenState& state, LocalizationLookup& lookup,
                      const std::function<std::string(const std::string&)>& displayName);
std::string reportsPreviewMessage(const ReportsScreenState& state, LocalizationLookup& lookup);

/// Snapshots, latest scan and (with a resolved pair) the net delta.
std::vector<ReportsCard> reportsSummaryMetrics(const ReportsScreenState& state,
                                               LocalizationLookup& lookup);
/// "N changes": every change the comparison counted, the sum of its Grew, New, Shrank and Removed
/// tiles (the listed rows leave out changes below the smallest delta).
std::string reportsResultsStatus(const SnapshotDiffReport& diff, LocalizationLookup& lookup);
/// Grew, New, Shrank, Removed and Net Delta of the comparison.
std::vector<ReportsCard> reportsDiffSummaryMetrics(const SnapshotDiffReport& diff,
                                                   LocalizationLookup& lookup);
/// Latest scan, discovered and scanned figures of a session.
std::vector<ReportsCard> reportsLatestScanMetrics(const ScanSession& session,
                                                  LocalizationLookup& lookup);

ReportsNoDiffCard reportsNoDiffCard(const ReportsScreenState& state, LocalizationLookup& lookup);

/// Green for a negative change, orange otherwise.
ReportsTint netDeltaTint(std::int64_t bytes);
ReportsTint changeKindTint(SnapshotDiffChangeKind kind);
std::string changeKindLabel(SnapshotDiffChangeKind kind, LocalizationLookup& lookup);

} // namespace kelvane
