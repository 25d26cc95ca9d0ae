/*
 * Chooses the sentence a user reads when an item could not be removed, and works out from a
 * cleanup result which paths were denied and whether everything went. appUninstallErrorMessage
 * passes errors other than denied permission to the general cleanup text, then narrows a denial
 * down by system protection, admin rights and location. Two helpers word the cases outside and
 * inside an applications folder. The first matching case wins, so the order of the checks is part
 * of the behaviour.
 */
#include "Kelvane/AppUninstaller/AppUninstallErrorText.h"

#include "AppUninstaller/PathAccess.h"
#include "Kelvane/AppUninstaller/AppUninstallPreflight.h"
#include "Kelvane/Cleanup/CleanupItemErrorText.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Support/StringFormat.h"

#include <algorithm>

namespace kelvane {
namespace {

// Matches the folder anywhere in the path and needs the closing slash:
// "/Users/a/Library/Containers/x" matches, while the folder itself without a trailing slash does
// not.
bool containsContainersFolder(const std::string& path) {
    return path.find("/Library/Containers/") != std::string::npos ||
           path.find("/Library/Group Containers/") != std::string::npos;
}

// Holds a reference to the lookup, so it must not outlive it; here it lives for one message.
class SentenceMaker {
public:
    explicit SentenceMaker(LocalizationLookup& localization) : localization_(localization) {}

    // The arguments fill the pattern's "%@" places in order, so each call must pass as many as its
    // pattern has, in the same sequence. Translations under the same key receive the same
    // arguments.
    template <typename... Arguments>
    std::string localized(std::string_view key, std::string_view english,
                          const Arguments&... arguments) const {
        return formatString(localization_.localizedString(key, english),
                            localization_.interfaceLocale(), arguments...);
    }

private:
    LocalizationLookup& localization_;
};

std::string outsideApplicationsSentence(const std::string& path,
                                        const AppUninstallErrorTextFacts& facts,
                                        const SentenceMaker& sentences) {
    if (containsContainersFolder(path))
        return sentences.localized(
            "app_uninstaller.permission_error.containers_path",
            "%@: permission denied. Make sure the user account that runs %@ may write there, then "
            "return here, Re-check Access, and Retry Removal.",
            path, facts.permissionTargetAppName);
    return sentences.localized(
        "app_uninstaller.permission_error.generic_path",
        "%@: permission denied. Your user account may not write there: the folder's owner or "
        "permissions decide. Change them or remove the item as its owner, then re-check access "
        "before retrying.",
        path);
}

std::string insideApplicationsSentence(const std::string& path,
                                       const AppUninstallErrorTextFacts& facts,
                                       const SentenceMaker& sentences) {
    // Comes first because quitting the app is the simplest remedy, whatever the build or folder.
    if (facts.isTargetAppRunning)
        return sentences.localized("app_uninstaller.permission_error.app_is_running",
                                   "%@ is currently running. Quit the app and try again.",
                                   facts.targetAppName);
    // Both ends of the path are tested: "/Applications/Tools/X.app" qualifies, but a file inside
    // the bundle or a bundle under "/Users/a/Applications" goes on to the folder checks. Through
    // appUninstallErrorMessage just admin users get here with such a path, as others were answered
    // earlier.
    if (facts.isDirectBuild && path.starts_with("/Applications/") && path.ends_with(".app"))
        return sentences.localized(
            "app_uninstaller.permission_error.direct_build_bundle",
            "%@: permission denied. Click 'Delete with Administrator Privileges' below to remove "
            "this app.",
            path);
    // The label lookup may be unset, so it is tested before the call. Without a lookup or a label,
    // the last sentence is used, because both sentences in this branch name the folder.
    if (const auto label =
            facts.applicationsFolderLabel ? facts.applicationsFolderLabel(path) : std::nullopt) {
        if (isMacAppStoreApp(path))
            return sentences.localized(
                "app_uninstaller.permission_error.store_bundle",
                "%@: this looks like an app store install. Kelvane already has folder access to "
                "%@, but the system still denied in-app removal. Delete the app manually in the "
                "file manager, then return to Kelvane to clean any remaining leftovers.",
                path, *label);
        return sentences.localized(
            "app_uninstaller.permission_error.denied_bundle",
            "%@: the system still denied moving this app to the Trash even though Kelvane already "
            "has folder access to %@. Open it in the file manager and delete it manually. If the "
            "file manager asks for administrator approval, approve it, then return to Kelvane to "
            "clean leftovers.",
            path, *label);
    }
    return sentences.localized(
        "app_uninstaller.permission_error.applications_path",
        "%@: permission denied. Make sure the user account that runs %@ may write there, or ask an "
        "administrator, then return here, Re-check Access, and Retry Removal. If the system shows "
        "an admin prompt, approve it.",
        path, facts.permissionTargetAppName);
}

} // namespace

// Denials on paths that are not privacy sensitive are left out, so an empty list does not mean
// that nothing was denied.
std::vector<std::string> appUninstallPermissionDeniedPaths(const CleanupResult& result,
                                                           const std::string& homePath) {
    std::vector<std::string> paths;
    for (const CleanupItemError& error : result.itemErrors)
        if (error.reason == CleanupErrorReason::permissionDenied &&
            isPrivacySensitivePath(error.path, homePath))
            paths.push_back(error.path);
    // Sorting has to come first, because unique drops only neighbouring duplicates: b, a, b
    // becomes a, b, b and then a, b.
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    return paths;
}

std::string appUninstallErrorMessage(const CleanupItemError& itemError,
                                     const AppUninstallErrorTextFacts& facts,
                                     LocalizationLookup& localization) {
    if (itemError.reason != CleanupErrorReason::permissionDenied)
        return itemErrorLine(itemError.message, localization);
    const std::string& path = itemError.path;
    const SentenceMaker sentences(localization);
    // Checked before the account's rights, so a standard user is not sent to an administrator for
    // an app that no account can remove this way.
    if (isSIPProtectedPath(path))
        return sentences.localized("app_uninstaller.error.sip_protected",
                                   "%@: this is a system app that the system protects. It "
                                   "cannot be removed by any application.",
                                   path);
    // Precedes the running-app check: a standard user with the app still open reads about the
    // missing privileges first, since quitting would not be enough.
    if (path.starts_with("/Applications/") && !facts.isCurrentUserAdmin)
        return sentences.localized("app_uninstaller.error.non_admin",
                                   "%@: your user account does not have administrator "
                                   "privileges. Apps in /Applications require an admin account "
                                   "to remove.",
                                   path);
    if (!isInApplicationsFolder(path, facts.homePath))
        return outsideApplicationsSentence(path, facts, sentences);
    return insideApplicationsSentence(path, facts, sentences);
}

// Requiring at least one success keeps an empty run from counting, as 0 of 0 would otherwise pass
// the equality. Item errors are tested as well as the counts, so 3 of 3 with a recorded error is
// false.
bool removedEveryItem(const CleanupResult& result, const std::vector<std::string>& deniedPaths) {
    return deniedPaths.empty() && result.itemErrors.empty() && result.successfulItemsCount >= 1 &&
           result.successfulItemsCount == result.attemptedItemsCount;
}

} // namespace kelvane
