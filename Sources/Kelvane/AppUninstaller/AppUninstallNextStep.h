#pragma once

#include "Kelvane/AppUninstaller/AppUninstallOverviewSnapshot.h"
#include "Kelvane/AppUninstaller/AppUninstallTint.h"

#include <cstdint>
#include <string>

namespace kelvane {

class AppUninstallerText;

/// The one thing the next-step card asks the user to do, highest priority first.
enum class AppUninstallNextStep : std::uint8_t {
    checking,
    accessRecheck,
    retry,
    partial,
    quitApp,
    reviewMore,
    afterPreview,
    blocked,
    reviewFiles,
    select,
    standard,
};

/// The first rule that holds: a running preview, a pending access check, a retry the refreshed
/// access allows, a partly removed app, the app still running, an unpreviewed caution selection,
/// dominant review-first data, a preview result, nothing but unavailable files, a caution
/// selection, an empty selection, else the usual start.
AppUninstallNextStep nextStepState(const AppUninstallOverviewSnapshot& snapshot);

std::string nextStepSymbol(const AppUninstallOverviewSnapshot& snapshot, AppUninstallNextStep step);
std::string nextStepTitle(AppUninstallNextStep step, const AppUninstallerText& text);
std::string nextStepMessage(const AppUninstallOverviewSnapshot& snapshot, AppUninstallNextStep step,
                            const AppUninstallerText& text);
AppUninstallTint nextStepTint(const AppUninstallOverviewSnapshot& snapshot,
                              AppUninstallNextStep step);

} // namespace kelvane
