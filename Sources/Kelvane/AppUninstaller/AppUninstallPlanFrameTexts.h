#pragma once

#include "Kelvane/AppUninstaller/AppUninstallTargetMode.h"

#include <optional>
#include <string>

namespace kelvane {

class AppUninstallerText;

/// The card over the previous plan while the selected application's plan builds.
struct AppUninstallPlanUpdatingTexts {
    std::string title;
    std::string explanation;
};

/// `selectedAppName`: the selected installed application's name; none falls back to "selected
/// app".
AppUninstallPlanUpdatingTexts planUpdatingTexts(const std::optional<std::string>& selectedAppName,
                                                const AppUninstallerText& text);

/// Names the selected installed application whatever the mode; without one the inventory is
/// still being scanned.
std::string planBuildingText(const std::optional<std::string>& selectedAppName,
                             const AppUninstallerText& text);

/// The empty plan column of a mode: the invitation and the box "What you will see here".
struct AppUninstallPlanEmptyTexts {
    std::string title;
    std::string message;
    std::string symbol;
    std::string nextTitle;
    std::string nextLine1;
    std::string nextLine2;
    std::string nextLine3;
};

AppUninstallPlanEmptyTexts planEmptyTexts(AppUninstallTargetMode mode,
                                          const AppUninstallerText& text);

std::string fileGroupsTitle(const AppUninstallerText& text);

} // namespace kelvane
