/*
 * Turns a plan and the candidates picked from it into counts and a list of localized warnings, and
 * answers questions about single paths. makeAppUninstallPreflight starts from a zeroed record,
 * countSelection and countPlan add to it, and warningsOf then reads those totals together with the
 * raw inputs, so the counting has to come first. The path tests at the end serve the counting and
 * the store warning, and can also be called on their own. Nothing is kept between calls.
 */
#include "Kelvane/AppUninstaller/AppUninstallPreflight.h"

#include "AppUninstaller/PathAccess.h"
#include "Kelvane/Core/Localization.h"
#include "Support/Paths.h"
#include "Support/SaturatingArithmetic.h"
#include "Support/StringFormat.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

namespace kelvane {
namespace {

// Gathers the warning texts in the order of the calls, which becomes the order of warningMessages.
// It holds a reference to the lookup and must not outlive it; here it lives only inside
// warningsOf. The locale is read once, so the numbers in one list are all grouped the same way.
class WarningCollector {
public:
    explicit WarningCollector(LocalizationLookup& localization)
        : localization_(localization), locale_(localization.interfaceLocale()) {}

    void add(std::string_view key, std::string_view english) {
        warnings_.push_back(localization_.localizedString(key, english));
    }
    // The count goes in as text already grouped for the locale, which is why the patterns use %@
    // for numbers as well as for names.
    void addCount(std::string_view key, std::string_view english, std::int64_t count) {
        warnings_.push_back(formatString(localization_.localizedString(key, english), locale_,
                                         groupedIntegerText(count, locale_)));
    }
    void addCounts(std::string_view key, std::string_view english, std::int64_t first,
                   std::int64_t second) {
        warnings_.push_back(formatString(localization_.localizedString(key, english), locale_,
                                         groupedIntegerText(first, locale_),
                                         groupedIntegerText(second, locale_)));
    }
    void addName(std::string_view key, std::string_view english, const std::string& name) {
        warnings_.push_back(
            formatString(localization_.localizedString(key, english), locale_, name));
    }
    // Moves the list out of the collector, so it has to be the last call.
    std::vector<std::string> take() { return std::move(warnings_); }

private:
    LocalizationLookup& localization_;
    InterfaceLocale locale_;
    std::vector<std::string> warnings_;
};

// Adds onto the fields and so relies on a preflight that starts at zero. A dangerous candidate
// falls in neither risk count: one safe, two caution and one dangerous give a selectedCount of 4,
// but 1 safe and 2 caution.
void countSelection(AppUninstallPreflight& preflight, const AppUninstallPreflightInputs& inputs) {
    preflight.selectedCount = static_cast<int>(inputs.selected.size());
    for (const UninstallCandidate& candidate : inputs.selected) {
        preflight.selectedBytes += atLeastZero(candidate.estimatedBytes);
        preflight.selectedSafeCount += candidate.risk == RiskLevel::safe ? 1 : 0;
        preflight.selectedCautionCount += candidate.risk == RiskLevel::caution ? 1 : 0;
        preflight.privacySensitiveSelectedCount +=
            isPrivacySensitivePath(candidate.path, inputs.homePath) ? 1 : 0;
    }
}

// One candidate can raise several of these counts: a dangerous one whose access is blocked adds 1
// to both dangerousCount and blockedCount. Their sum is therefore not a number of candidates.
void countPlan(AppUninstallPreflight& preflight, const AppUninstallPlan& plan) {
    for (const UninstallCandidate& candidate : plan.candidates) {
        preflight.dangerousCount += candidate.risk == RiskLevel::dangerous ? 1 : 0;
        preflight.blockedCount += candidate.accessStatus == PermissionAccessStatus::blocked ? 1 : 0;
        preflight.missingCount += candidate.accessStatus == PermissionAccessStatus::missing ? 1 : 0;
        // Only app bundles are tested, because the warning drawn from this count says that the app
        // itself cannot be removed.
        preflight.sipProtectedCount +=
            candidate.category == UninstallCandidateCategory::appBundle &&
                    isSIPProtectedPath(candidate.path)
                ? 1
                : 0;
    }
}

// Compares as sets, so order and repeated paths make no difference, but an added or dropped path
// does: after a dry run of A and B, selecting only A counts as a different selection. All selected
// paths take part, not just the caution ones.
bool selectionDiffersFromLastDryRun(const AppUninstallPreflightInputs& inputs) {
    std::set<std::string> selectedPaths;
    for (const UninstallCandidate& candidate : inputs.selected)
        selectedPaths.insert(candidate.path);
    return selectedPaths != inputs.lastDryRunCandidatePaths;
}

bool selectsStoreBundle(const std::vector<UninstallCandidate>& selected) {
    // The category is tested first, so the file system is asked for receipts only where the
    // candidate is an app bundle.
    return std::any_of(selected.begin(), selected.end(), [](const UninstallCandidate& candidate) {
        return candidate.category == UninstallCandidateCategory::appBundle &&
               isMacAppStoreApp(candidate.path);
    });
}

// The tests are independent of each other, apart from the two nested under the caution count.
// Findings about the plan, such as dangerous or blocked candidates, are reported even when nothing
// is selected.
std::vector<std::string> warningsOf(const AppUninstallPreflight& preflight,
                                    const AppUninstallPreflightInputs& inputs,
                                    LocalizationLookup& localization) {
    WarningCollector warnings(localization);
    if (preflight.sipProtectedCount > 0)
        warnings.add("app_uninstaller.preflight.warning.sip_protected",
                     "This is a system app that the system protects. It cannot be removed.");
    if (preflight.isTargetAppRunning)
        warnings.addName("app_uninstaller.preflight.warning.app_running",
                         "%@ is currently running. It will be quit automatically before removal.",
                         inputs.plan.app.displayName);
    if (inputs.selected.empty())
        warnings.add("app_uninstaller.preflight.warning.no_selected_candidates",
                     "No selected candidates. Choose at least one accessible path.");
    // Acknowledgement and a matching dry run are asked for only while a caution path is selected.
    // With 2 caution paths, no acknowledgement and a dry run of this same selection, the count and
    // the acknowledgement warning appear; changing the selection adds the third.
    if (preflight.selectedCautionCount > 0) {
        warnings.addCount("app_uninstaller.preflight.warning.caution_paths_selected",
                          "Selected caution paths: %@. Double-check these targets before apply.",
                          preflight.selectedCautionCount);
        if (!inputs.cautionAcknowledged)
            warnings.add("app_uninstaller.preflight.warning.caution_ack_required",
                         "Caution paths require explicit acknowledgement before apply.");
        if (selectionDiffersFromLastDryRun(inputs))
            warnings.add("app_uninstaller.preflight.warning.dry_run_required",
                         "Run dry run for the current caution selection before apply.");
    }
    if (preflight.dangerousCount > 0)
        warnings.addCount("app_uninstaller.preflight.warning.dangerous_detected",
                          "Dangerous candidates detected: %@. MVP keeps them read-only.",
                          preflight.dangerousCount);
    // One line carries both numbers, so a zero can show: 2 blocked and none missing reads "blocked
    // 2 · missing 0".
    if (preflight.blockedCount > 0 || preflight.missingCount > 0)
        warnings.addCounts("app_uninstaller.preflight.warning.unreachable_paths",
                           "Unreachable paths: blocked %@ · missing %@. They will be skipped.",
                           preflight.blockedCount, preflight.missingCount);
    if (preflight.privacySensitiveSelectedCount > 0)
        warnings.addCount(
            "app_uninstaller.preflight.warning.privacy_sensitive_selected",
            "App bundles and containers selected: %@. Permanent delete is unavailable for them.",
            preflight.privacySensitiveSelectedCount);
    if (selectsStoreBundle(inputs.selected))
        warnings.add(
            "app_uninstaller.preflight.warning.store_bundle",
            "This app looks like an app store install. The system may still require deleting the "
            "app bundle manually in the file manager even after Kelvane removes accessible "
            "leftovers.");
    return warnings.take();
}

} // namespace

AppUninstallPreflight makeAppUninstallPreflight(const AppUninstallPreflightInputs& inputs,
                                                LocalizationLookup& localization) {
    AppUninstallPreflight preflight;
    countSelection(preflight, inputs);
    countPlan(preflight, inputs.plan);
    preflight.isTargetAppRunning = inputs.isTargetAppRunning;
    preflight.warningMessages = warningsOf(preflight, inputs, localization);
    return preflight;
}

// The closing slash keeps the folder itself and look-alikes out: "/Applications/Foo.app" matches,
// "/Applications" and "/ApplicationsOld/Foo.app" do not. homePath must come without a trailing
// slash, or the joined prefix would hold two in a row and match no standardised path.
bool isInApplicationsFolder(std::string_view path, std::string_view homePath) {
    return path.starts_with("/Applications/") ||
           path.starts_with(std::string(homePath) + "/Applications/");
}

// The container folders are searched for anywhere in the path, so those of any home folder match
// as well as those at the root.
bool isPrivacySensitivePath(std::string_view path, std::string_view homePath) {
    return isInApplicationsFolder(path, homePath) ||
           path.find("/Library/Containers/") != std::string_view::npos ||
           path.find("/Library/Group Containers/") != std::string_view::npos;
}

// Deleting an entry changes its parent folder, so write and search rights are checked there and
// not on the path itself. errno is read only after access has failed, since a successful call need
// not reset it; no other call may come between the two.
bool isRemovalBlockedByOwnerOrMode(const std::string& path) {
    const std::string folder(parentPath(standardizedFilePath(path, "/")));
    // A missing folder leaves nothing to remove; only a refusal says the owner or mode stops it.
    return !folder.empty() && ::access(folder.c_str(), W_OK | X_OK) != 0 &&
           (errno == EACCES || errno == EPERM || errno == EROFS);
}

// The three places are tried in turn, and the first receipt found ends the search. A stat that
// fails for whatever reason, a refusal included, counts as no receipt.
bool isMacAppStoreApp(const std::string& bundlePath) {
    static constexpr std::array<std::string_view, 3> receipts{
        "Contents/_MASReceipt/receipt", "_MASReceipt/receipt", "WrappedBundle/_MASReceipt/receipt"};
    const std::string bundle = standardizedFilePath(bundlePath, "/");
    return std::any_of(receipts.begin(), receipts.end(), [&bundle](std::string_view receipt) {
        struct stat status {};
        return ::stat(joinedPath(bundle, receipt).c_str(), &status) == 0;
    });
}

} // namespace kelvane
