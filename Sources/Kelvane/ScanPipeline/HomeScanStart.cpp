/*
 * Starts the scan a user asked for and words the banner that tells how it went.
 * `startScanOfSource` picks the branch: home and developer report a root or a refusal, system just
 * starts, and custom may first lead through the folder picker. All effects go through the
 * functions in `HomeScanStartCalls`, so each one that a branch reaches must be set; calling an
 * empty `std::function` throws. A banner about an unavailable folder carries its path, which
 * `feedbackStillHolds` later compares with the stored one.
 */
#include "Kelvane/ScanPipeline/HomeScanStart.h"

#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/ScanPipeline/CustomScanPathState.h"
#include "Support/StringFormat.h"

namespace kelvane {

namespace {

// The path is filled in after the lookup, so a translation can put it anywhere: with the English
// text, "/data" gives "Scanning /data".
std::string scanningMessage(const std::string& path, LocalizationLookup& lookup) {
    return formatString(lookup.localizedString("home.feedback.scan_started.message", "Scanning %@"),
                        lookup.interfaceLocale(), path);
}

// The scan call has already been made when this runs, since its result is the first argument. Both
// titles and the refusal message are therefore looked up whichever way it went, and one set is
// dropped.
HomeLauncherActionFeedback startedOrRefused(const std::optional<std::string>& root,
                                            std::string startedTitle, std::string refusedTitle,
                                            std::string refusedMessage,
                                            LocalizationLookup& lookup) {
    if (root)
        return makeActionFeedback(KLFeedbackTone::info, std::move(startedTitle),
                                  scanningMessage(*root, lookup));
    return makeActionFeedback(KLFeedbackTone::warning, std::move(refusedTitle),
                              std::move(refusedMessage));
}

// A folder kept from before that is gone is still named on the cards, as unavailable: the
// banner says the same of it, not that no folder was chosen.
HomeLauncherActionFeedback pickerCancelled(const HomeScanStartCalls& calls,
                                           LocalizationLookup& lookup) {
    // Reads the stored path again instead of taking the caller's state, so that the banner fits
    // what is stored once the picker has closed.
    const CustomScanPathState state = customScanPathState(calls.storedCustomScanPath());
    if (state.kind == CustomScanPathState::Kind::unavailable) {
        HomeLauncherActionFeedback feedback = makeActionFeedback(
            KLFeedbackTone::warning,
            lookup.localizedString("home.custom_path.unavailable.title",
                                   "Custom path is unavailable"),
            lookup.localizedString(
                "home.feedback.custom_scan_failed.message_unavailable",
                "Selected folder is unavailable. Choose another folder and retry."));
        // Ties the banner to this folder, in the standardized spelling that `feedbackStillHolds`
        // compares; without it the banner would count as holding for good.
        feedback.unavailableCustomFolder = state.standardizedPath;
        return feedback;
    }
    return makeActionFeedback(
        KLFeedbackTone::warning,
        lookup.localizedString("home.feedback.custom_folder_not_selected.title",
                               "Custom folder not selected"),
        lookup.localizedString("home.feedback.custom_folder_not_selected.message",
                               "Select a folder in the file manager to run custom scan."));
}

// A ready folder is scanned without the picker. Otherwise the picker comes first, and a cancelled
// picker ends the start before any scan call. Each path through here calls `startCustomFolderScan`
// at most once, so a failed start is reported, not retried.
std::optional<HomeLauncherActionFeedback> startCustomScan(const HomeScanStartCalls& calls,
                                                          LocalizationLookup& lookup) {
    const std::string failedTitle =
        lookup.localizedString("home.feedback.custom_scan_failed.title", "Custom scan failed");
    const std::string startedTitle =
        lookup.localizedString("home.feedback.custom_scan_started.title", "Custom scan started");
    const CustomScanPathState state = customScanPathState(calls.storedCustomScanPath());
    if (state.kind == CustomScanPathState::Kind::ready) {
        if (calls.startCustomFolderScan())
            return makeActionFeedback(KLFeedbackTone::info, startedTitle,
                                      scanningMessage(state.standardizedPath, lookup));
        // A folder that was ready a moment ago can still fail to start. The picker does not open
        // in that case; the error names the path so that the user can choose again.
        return makeActionFeedback(
            KLFeedbackTone::error, failedTitle,
            formatString(
                lookup.localizedString("home.feedback.custom_scan_failed.message_path",
                                       "Could not start scan for %@. Select folder again."),
                lookup.interfaceLocale(), state.standardizedPath));
    }
    // Covers both a folder that was never chosen and one that is gone. From here on `state`
    // describes the time before the picker and must not be used for the new folder.
    if (!calls.chooseCustomScanFolder())
        return pickerCancelled(calls, lookup);
    if (!calls.startCustomFolderScan())
        return makeActionFeedback(
            KLFeedbackTone::error, failedTitle,
            lookup.localizedString(
                "home.feedback.custom_scan_failed.message_unavailable",
                "Selected folder is unavailable. Choose another folder and retry."));
    // The new choice has to be read back, since the picker call returns only whether a folder was
    // stored. The message shows that text as stored, while the ready branch shows the standardized
    // path.
    if (const std::optional<std::string> chosen = calls.storedCustomScanPath())
        return makeActionFeedback(KLFeedbackTone::info, startedTitle,
                                  scanningMessage(*chosen, lookup));
    // The scan has started at this point; only the banner is left out, for want of a path to name.
    return std::nullopt;
}

} // namespace

bool feedbackStillHolds(const HomeLauncherActionFeedback& feedback,
                        const std::optional<std::string>& storedCustomScanPath) {
    // Banners without a folder do not depend on the stored path, so the folder's state is not
    // looked up for them.
    if (!feedback.unavailableCustomFolder)
        return true;
    const CustomScanPathState state = customScanPathState(storedCustomScanPath);
    // Both parts are needed. For a banner about "/data/old", storing "/data/new" ends it even if
    // that folder is missing too, and so does "/data/old" coming back, as its kind is then no
    // longer unavailable.
    return state.kind == CustomScanPathState::Kind::unavailable &&
           state.standardizedPath == *feedback.unavailableCustomFolder;
}

std::optional<HomeLauncherActionFeedback> startScanOfSource(HomeLauncherScanSource source,
                                                            const HomeScanStartCalls& calls,
                                                            LocalizationLookup& lookup) {
    switch (source) {
    case HomeLauncherScanSource::home:
        // The scan is started while the arguments are evaluated, and their order is unspecified in
        // C++: the text lookups must not rely on the scan having started or not.
        return startedOrRefused(
            calls.startHomeScan(),
            lookup.localizedString("home.feedback.home_scan_started.title", "Home scan started"),
            lookup.localizedString("home.feedback.home_access_required.title",
                                   "Home access required"),
            lookup.localizedString("home.feedback.home_access_required.message",
                                   "Select your Home folder in the file manager to grant access "
                                   "before starting the scan."),
            lookup);
    case HomeLauncherScanSource::developer:
        return startedOrRefused(
            calls.startDeveloperFolderScan(),
            lookup.localizedString("home.feedback.developer_scan_started.title",
                                   "Developer scan started"),
            lookup.localizedString("home.feedback.developer_access_required.title",
                                   "Developer access required"),
            lookup.localizedString("home.feedback.developer_access_required.message",
                                   "Select your Home folder in the file manager to grant access "
                                   "before starting the Developer scan."),
            lookup);
    case HomeLauncherScanSource::system:
        // This call returns nothing, so no refusal can be told here. The banner is a warning
        // although the scan was started, because its message speaks of permissions and a longer
        // run.
        calls.startSystemScan();
        return makeActionFeedback(
            KLFeedbackTone::warning,
            lookup.localizedString("home.feedback.system_scan_started.title",
                                   "System scan started"),
            lookup.localizedString("home.feedback.system_scan_started.message",
                                   "Full volume scan may require additional permissions and can "
                                   "take longer."));
    case HomeLauncherScanSource::custom:
        return startCustomScan(calls, lookup);
    }
    // Only a value outside the enumerators gets here; nothing was started and there is nothing to
    // tell.
    return std::nullopt;
}

} // namespace kelvane
