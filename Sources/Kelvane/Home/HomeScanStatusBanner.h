#pragma once

#include "Kelvane/Core/Records/KLFeedbackTone.h"

#include <string>
#include <vector>

#ifndef Q_MOC_RUN
#include "DomainModels/ScanSession.h"
#include "Kelvane/ScanPipeline/ScanState.h"
#endif

namespace kelvane {

class LocalizationLookup;

/// What a button of the Home scan status card does.
enum class HomeScanStatusAction { cancel, openDiskAnalysis, retry, permissions, openDiskMap };

struct HomeScanStatusButton {
    HomeScanStatusAction action = HomeScanStatusAction::retry;
    std::string title;
    /// Filled with the accent; otherwise bordered.
    bool prominent = false;

    friend bool operator==(const HomeScanStatusButton&, const HomeScanStatusButton&) = default;
};

/// The banner of the scan state: tone, heading, explanation and its buttons in order.
struct HomeScanStatusBanner {
    KLFeedbackTone tone = KLFeedbackTone::info;
    std::string title;
    std::string message;
    std::vector<HomeScanStatusButton> buttons;

    friend bool operator==(const HomeScanStatusBanner&, const HomeScanStatusBanner&) = default;
};

/// How the access problems of the displayed session stand, as the attention texts judge them.
struct HomeDisplayedSessionAccess {
    /// The session skipped entries, and a permission check since its end found nothing blocked.
    bool isSkippedAccessResolvedSinceScan = false;
    /// The session has open skips and locations still need attention.
    bool hasBlockedPathsAttention = false;
};

/// The feedback of the last start shows above the state banner only while a scan runs.
bool showsScanStatusFeedback(const ScanState& scanState, bool hasActionFeedback);

/// The banner of `scanState`; `displayed` is the displayed session (the completed one in the
/// completed state), `access` its access situation.
HomeScanStatusBanner scanStatusBanner(const ScanState& scanState, const ScanSession* displayed,
                                      HomeDisplayedSessionAccess access,
                                      LocalizationLookup& lookup);

/// The completed banner's message for `session`: the recovered note when the displayed
/// session's skips were resolved, else its counts with the blocked or the skipped wording.
std::string completedStatusMessage(const ScanSession& session, const ScanSession* displayed,
                                   HomeDisplayedSessionAccess access, LocalizationLookup& lookup);

} // namespace kelvane
