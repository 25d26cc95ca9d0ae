#pragma once

#include "ActionsEngine/CleanupItemError.h"
#include "ActionsEngine/CleanupResult.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {

class LocalizationLookup;

/// At least one item was attempted and every attempted one succeeded, with no error and no path
/// refused for lack of permission.
bool removedEveryItem(const CleanupResult& result, const std::vector<std::string>& deniedPaths);

/// The paths of the result's permission denials in places the system guards with extra privacy
/// checks (the privacy-sensitive rule of the preflight), unique and sorted ascending. A denial
/// anywhere else is an ordinary item error.
std::vector<std::string> appUninstallPermissionDeniedPaths(const CleanupResult& result,
                                                           const std::string& homePath);

/// What the sentence for one refused path depends on besides the path.
struct AppUninstallErrorTextFacts {
    /// The user's real home folder, standardised.
    std::string homePath;
    bool isCurrentUserAdmin = false;
    bool isDirectBuild = false;
    /// The current plan's application is running.
    bool isTargetAppRunning = false;
    std::string targetAppName;
    /// The name the user looks for in App Management.
    std::string permissionTargetAppName;
    /// "/Applications" or "~/Applications" for the path, none outside both.
    std::function<std::optional<std::string>(const std::string& path)> applicationsFolderLabel;
};

/// The user-visible sentence for one failed path: an error other than a permission denial reads
/// as `itemErrorLine` words its message; a denial gets the first sentence whose condition holds,
/// from system protection through the Applications folders.
std::string appUninstallErrorMessage(const CleanupItemError& itemError,
                                     const AppUninstallErrorTextFacts& facts,
                                     LocalizationLookup& localization);

} // namespace kelvane
