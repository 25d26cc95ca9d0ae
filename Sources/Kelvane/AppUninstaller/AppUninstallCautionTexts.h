#pragma once

#include "Kelvane/AppUninstaller/AppUninstallTargetMode.h"

#include <string>

#ifndef Q_MOC_RUN
#include "AppUninstaller/AppUninstallPlan.h"
#endif

namespace kelvane {

class AppUninstallerText;

/// The block that asks the user to confirm the caution paths in the selection.
struct AppUninstallCautionBlockTexts {
    std::string title;
    std::string message;
    std::string acknowledgementTitle;
};

AppUninstallCautionBlockTexts cautionBlockTexts(const AppUninstallerText& text);

/// Only a removed application's leftovers offer the row, and only with a caution candidate
/// (whatever its access); installed applications reach the switch through the actions.
bool showsAdditionalFilesRow(AppUninstallTargetMode mode, const AppUninstallPlan& plan);

std::string additionalFilesTitle(const AppUninstallerText& text);
/// Counts every caution candidate of the plan, also those that cannot be selected.
std::string additionalFilesMessage(const AppUninstallPlan& plan, const AppUninstallerText& text);
std::string additionalFilesButtonTitle(bool includeCautionPaths, const AppUninstallerText& text);

} // namespace kelvane
