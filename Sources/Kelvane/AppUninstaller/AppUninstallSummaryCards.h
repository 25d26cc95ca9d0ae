#pragma once

#include "Kelvane/AppUninstaller/AppUninstallMetricTile.h"
#include "Kelvane/AppUninstaller/AppUninstallNextStep.h"
#include "Kelvane/AppUninstaller/AppUninstallOverviewSnapshot.h"
#include "Kelvane/Core/Records/KLFeedbackTone.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kelvane {

class AppUninstallerText;

/// What fills the next-step card's actions: a small spinner while a preview runs, else the
/// tiles of the step (none at all when nothing is selected outside the review and preview
/// steps).
struct AppUninstallNextStepMetrics {
    bool showsProgress = false;
    std::vector<AppUninstallMetricTile> tiles;

    friend bool operator==(const AppUninstallNextStepMetrics&,
                           const AppUninstallNextStepMetrics&) = default;
};

AppUninstallNextStepMetrics nextStepMetrics(const AppUninstallOverviewSnapshot& snapshot,
                                            AppUninstallNextStep step,
                                            const AppUninstallerText& text);

/// What a summary card's one button does.
enum class AppUninstallSummaryCardAction : std::uint8_t {
    none,
    toggleReviewFiles,
    blockingPermissionStep,
    openAppManagement,
};

/// One card per non-empty group: its tone, title, message, the group's file count and size, and
/// at most one button.
struct AppUninstallSummaryCard {
    /// "removable", "review" or "unavailable".
    std::string id;
    KLFeedbackTone tone = KLFeedbackTone::info;
    std::string title;
    std::string message;
    std::vector<std::string> highlights;
    AppUninstallSummaryCardAction action = AppUninstallSummaryCardAction::none;
    std::string actionTitle;

    friend bool operator==(const AppUninstallSummaryCard&,
                           const AppUninstallSummaryCard&) = default;
};

/// Removable Now then Review First (the other way round while review-first data dominates),
/// each while its group has candidates, then Unavailable while that group has any.
std::vector<AppUninstallSummaryCard>
candidateSummaryCards(const AppUninstallOverviewSnapshot& snapshot, bool reviewFirstDominant,
                      const AppUninstallerText& text);

} // namespace kelvane
