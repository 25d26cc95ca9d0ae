/*
 * Turns a snapshot of access facts into the wording and buttons of the access banner, its recovery
 * lines, the troubleshooting section and the guidance actions. The functions keep no state and
 * perform nothing: a button is returned as a kind with a title and flags, and the caller carries
 * it out. The access state chooses the banner's title and message, while the blocking permission
 * step, when there is one, chooses the leading buttons and the recovery lines. Those lines quote
 * button titles, so titles come from shared helpers. Optional facts are tested before a helper
 * dereferences them.
 */
#include "Kelvane/AppUninstaller/AppUninstallerAccessTexts.h"

#include "Kelvane/AppUninstaller/AppUninstallPlanActionTexts.h"
#include "Kelvane/AppUninstaller/AppUninstallerPermissionTexts.h"
#include "Kelvane/AppUninstaller/AppUninstallerText.h"
#include "Support/Paths.h"

namespace kelvane {

namespace {

using State = AppUninstallAccessState;
using Kind = AppUninstallAccessActionKind;
using Mechanism = PermissionGrantMechanism;

// Judges by the path's ending alone: "/Applications/Kelvane.app" is not a developer run, while
// "/home/me/build/kelvane" is. An empty path also counts as one, and the comparison is
// case-sensitive.
bool isDeveloperRun(const AppUninstallAccessFacts& facts) {
    return !facts.currentAppBundlePath.ends_with(".app");
}

// Makes an owned string that can go into the text formatting. A path such as
// "/Applications/Notes.app" is shown as "Notes.app".
std::string fileName(const std::string& path) {
    return std::string(lastPathComponent(path));
}

std::string recheckTitle(const AppUninstallerText& text) {
    return text.keyed("app_uninstaller.access.action.recheck", "Re-check Access");
}

std::string revealRuntimeTitle(const AppUninstallAccessFacts& facts,
                               const AppUninstallerText& text) {
    return text.format(text.keyed("app_uninstaller.access.action.reveal_runtime", "Reveal %@"),
                       fileName(facts.currentAppBundlePath));
}

std::string revealHostTitle(const std::string& hostName, const AppUninstallerText& text) {
    return text.format(text.keyed("app_uninstaller.access.action.reveal_host", "Reveal Host (%@)"),
                       hostName);
}

// Used both for the button itself and for the recovery lines that tell the user to click it, so
// the quoted words match the label on screen. The true asks for the step's primary wording.
std::string primaryTitle(const AppUninstallAccessFacts& facts, const PermissionActionStep& step,
                         const AppUninstallerText& text) {
    return permissionStepButtonTitle(step, true, facts.home, text);
}

// Counterpart of primaryTitle for the step's second button; the false selects that wording.
std::string secondaryTitle(const AppUninstallAccessFacts& facts, const PermissionActionStep& step,
                           const AppUninstallerText& text) {
    return permissionStepButtonTitle(step, false, facts.home, text);
}

// Gives the leading buttons of the banner: one or two for the blocking step, or a lone re-check
// when nothing blocks, so the list is never empty.
std::vector<AppUninstallAccessAction> stepActions(const AppUninstallAccessFacts& facts,
                                                  const AppUninstallerText& text) {
    // A re-check cannot be started again while one is running, hence the last flag.
    if (!facts.blockingStep)
        return {{Kind::recheck, recheckTitle(text), true, !facts.isRefreshing}};
    const PermissionActionStep& step = *facts.blockingStep;
    // A running refresh disables a button just when that button is itself a re-check. For example,
    // with a folder choice as primary and a re-check as secondary, the folder button stays usable
    // during a refresh and the second one does not.
    std::vector<AppUninstallAccessAction> actions{
        {Kind::performStep, primaryTitle(facts, step, text), true,
         !(facts.isRefreshing && step.mechanism == Mechanism::recheck)}};
    if (step.secondaryMechanism)
        actions.push_back(
            {Kind::performSecondaryStep, secondaryTitle(facts, step, text), false,
             !(facts.isRefreshing && *step.secondaryMechanism == Mechanism::recheck)});
    return actions;
}

// Dereferences both the folder label and the bundle path, so the caller must have tested them.
std::string deniedBundleMessage(const AppUninstallAccessFacts& facts,
                                const AppUninstallerText& text) {
    return text.format(
        text.keyed("app_uninstaller.access.banner.message.denied_bundle",
                   "Kelvane already has folder access to %@, but the system still denied "
                   "removing %@. Open it in the file manager and delete it manually; if the file "
                   "manager asks for administrator approval, approve it. Then return here to "
                   "clean leftovers."),
        *facts.deniedApplicationsFolderLabel, fileName(*facts.deniedApplicationBundlePath));
}

// Goes from the most specific cause to the most general: a bundle the system refused to remove,
// then an app running from an applications folder, whose name can be given, and last the hint text
// the slice prepared for other runs.
std::string needsConsentMessage(const AppUninstallAccessFacts& facts,
                                const AppUninstallerText& text) {
    // Both values are needed because the message names the folder and the bundle. A path without a
    // label falls through to the texts below.
    if (facts.deniedApplicationBundlePath && facts.deniedApplicationsFolderLabel)
        return deniedBundleMessage(facts, text);
    if (!isDeveloperRun(facts) && facts.isCurrentAppInApplicationsFolder)
        return text.format(
            text.keyed(
                "app_uninstaller.access.banner.message.needs_consent",
                "You can inspect the uninstall plan immediately, but protected bundles and "
                "containers may still fail until the user account that runs %@ may write to them."),
            facts.permissionTargetAppName);
    return facts.appManagementRuntimeHint;
}

// Chooses between three texts: a general one when no details of the partial removal are known, one
// that names the folder to open, and one that gives the number and size of the leftovers.
std::string partialMessage(const AppUninstallAccessFacts& facts, const AppUninstallerText& text) {
    if (!facts.partialSuccess)
        return text.keyed("app_uninstaller.access.banner.message.partial.fallback",
                          "The main app bundle is already gone, but some leftovers still need "
                          "follow-up cleanup.");
    const AppUninstallPartialSuccessState& partial = *facts.partialSuccess;
    const std::optional<PermissionActionStep>& step = facts.blockingStep;
    // All three conditions count: the text sends the user to the folder step below and names its
    // location, so it needs a folder step with a known path. An empty optional step skips the
    // branch.
    if (step && step->mechanism == Mechanism::chooseFolder && step->recommendedRootPath)
        return text.format(
            text.keyed("app_uninstaller.access.banner.message.partial.folder_step",
                       "%@ was already removed, but the remaining leftovers are still inside "
                       "%@. Use the folder-access step below, then re-check access before "
                       "cleanup."),
            partial.appName, abbreviatedHomePath(*step->recommendedRootPath, facts.home));
    // Built in two passes. The plural rule first picks the form and puts the number in place of #,
    // leaving the two %@ for the format call below. With a count of 3 the first pass gives "%@ was
    // already removed, but 3 leftover files (%@) remain...", and the second fills in the app name
    // and the size. A translation has to keep that order of arguments in both forms.
    const std::string pattern =
        text.plural("app_uninstaller.access.banner.message.partial",
                    "{count, plural, =1 {%@ was already removed, but # leftover file (%@) remains "
                    "for follow-up cleanup. Protected leftovers can still need write access.} "
                    "other {%@ was already removed, but # leftover files (%@) remain for follow-up "
                    "cleanup. Protected leftovers can still need write access.}}",
                    partial.remainingCount);
    // When the plan's size is blocked, the byte total would not be meaningful, so a text saying
    // the size is unavailable takes its place in the parentheses.
    const std::string size =
        facts.isPlanSizeBlocked ? sizeUnavailableText(text) : text.bytes(partial.remainingBytes);
    return text.format(pattern, partial.appName, size);
}

// Names the folder with the home directory abbreviated, or falls back to a general phrase so that
// the confirmation line still reads as a full sentence when the step recommends no path.
std::string folderStepTarget(const AppUninstallAccessFacts& facts, const PermissionActionStep& step,
                             const AppUninstallerText& text) {
    if (step.recommendedRootPath)
        return abbreviatedHomePath(*step.recommendedRootPath, facts.home);
    return text.keyed("app_uninstaller.access.steps.required_folder", "the required folder");
}

// The number is part of the localized text, so this line has to be first in whichever list it is
// used.
std::string firstClickLine(const std::string& buttonTitle, const AppUninstallerText& text) {
    return text.format(text.keyed("app_uninstaller.access.steps.click_first", "1. Click %@."),
                       buttonTitle);
}

std::string fourthClickLine(const std::string& buttonTitle, const AppUninstallerText& text) {
    return text.format(text.keyed("app_uninstaller.access.steps.click_fourth", "4. Click %@."),
                       buttonTitle);
}

std::string returnLine(const AppUninstallerText& text) {
    return text.keyed("app_uninstaller.access.recovery.step3", "3. Return to Kelvane.");
}

// Builds the numbered instructions for a step that grants access to a folder. The numbers are
// inside the texts, so the order of the lines must follow them.
std::vector<std::string> folderStepLines(const AppUninstallAccessFacts& facts,
                                         const PermissionActionStep& step,
                                         const AppUninstallerText& text) {
    std::vector<std::string> lines{
        firstClickLine(primaryTitle(facts, step, text), text),
        text.format(text.keyed("app_uninstaller.access.steps.confirm_folder",
                               "2. In the system dialog, confirm %@."),
                    folderStepTarget(facts, step, text)),
        returnLine(text)};
    // An empty optional never equals a value, so a step without a second button skips this line
    // without a separate test.
    if (step.secondaryMechanism == Mechanism::recheck)
        lines.push_back(fourthClickLine(secondaryTitle(facts, step, text), text));
    // The closing line keeps its number when the re-check line is absent.
    lines.push_back(facts.mode == AppUninstallTargetMode::removedAppLeftovers
                        ? text.keyed("app_uninstaller.access.steps.continue_leftovers",
                                     "5. Continue with leftovers cleanup.")
                        : text.keyed("app_uninstaller.access.recovery.step5", "5. Retry Removal."));
    return lines;
}

// Has two variants: two lines for the administrator deletion, or four lines for removing the app
// by hand.
std::vector<std::string> manualStepLines(const AppUninstallAccessFacts& facts,
                                         const PermissionActionStep& step,
                                         const AppUninstallerText& text) {
    // The same test as offersAdministratorDelete, which adds the button these lines tell the user
    // to click. The two conditions have to stay alike, or the text would mention a button that the
    // banner does not have.
    if (facts.isDirectBuild && facts.hasPermissionDeniedPaths)
        return {text.keyed("app_uninstaller.access.steps.admin_delete",
                           "1. Click 'Delete with Administrator Privileges' below."),
                text.keyed("app_uninstaller.access.steps.admin_password",
                           "2. Enter your administrator password when prompted.")};
    return {firstClickLine(primaryTitle(facts, step, text), text),
            text.keyed("app_uninstaller.access.steps.remove_manually",
                       "2. Remove the app manually in the file manager."),
            returnLine(text), fourthClickLine(secondaryTitle(facts, step, text), text)};
}

} // namespace

// Also true for the ready state; the presenter hides the banner then, so the value matters just
// for the states in which access needs attention.
bool isAccessBannerWarning(AppUninstallAccessState state) {
    return state != State::idle && state != State::checking;
}

// Holds in exactly the cases where needsConsentMessage cannot use its text about an installed app,
// that is for a developer run or an app outside the applications folder.
bool showsAppManagementRuntimeHint(const AppUninstallAccessFacts& facts) {
    return isDeveloperRun(facts) || !facts.isCurrentAppInApplicationsFolder;
}

std::string accessBannerTitle(const AppUninstallAccessFacts& facts,
                              const AppUninstallerText& text) {
    // There is no default case, so a compiler that checks switches over enumerations can point out
    // a state added later. The empty return at the end is reached just for a value that no case
    // names.
    switch (facts.state) {
    case State::idle:
    case State::checking:
    case State::ready:
        return text.keyed("app_uninstaller.access.banner.title.checking",
                          "Checking access for app removal");
    case State::needsConsent:
        // The title needs the bundle path alone, because unlike the message it names neither the
        // bundle nor its folder.
        if (facts.deniedApplicationBundlePath)
            return text.keyed("app_uninstaller.access.banner.title.denied_bundle",
                              "The system still blocked app removal");
        return text.keyed("app_uninstaller.access.banner.title.needs_consent",
                          "Protected files still need write access");
    case State::returnedFromSettings:
        return text.keyed("app_uninstaller.access.banner.title.returned",
                          "Return here and re-check access");
    case State::retryReady:
        return text.keyed("app_uninstaller.access.banner.title.retry_ready",
                          "Access refreshed. Retry the removal flow");
    case State::partialSuccess:
        return text.keyed("app_uninstaller.access.banner.title.partial",
                          "The app bundle moved, but leftovers remain");
    }
    return {};
}

std::string accessBannerMessage(const AppUninstallAccessFacts& facts,
                                const AppUninstallerText& text) {
    // Follows the same grouping of states as accessBannerTitle, so title and message describe the
    // same situation; a change to one switch usually needs the other.
    switch (facts.state) {
    case State::idle:
    case State::checking:
    case State::ready:
        return text.keyed("app_uninstaller.access.banner.message.checking",
                          "Kelvane is checking whether protected app folders are reachable on "
                          "this computer.");
    case State::needsConsent:
        return needsConsentMessage(facts, text);
    case State::returnedFromSettings:
        return text.keyed("app_uninstaller.access.banner.message.returned",
                          "Once the folders' owner or permissions are changed, return here and run "
                          "Re-check Access before the next preview or removal.");
    case State::retryReady:
        // The wording depends on whether the confirmed removal can be run again. If it can, the
        // text points to Retry Removal; otherwise it sends the user back to the preview or to Move
        // to Trash.
        if (facts.canRetryMoveToTrash)
            return text.keyed(
                "app_uninstaller.access.banner.message.retry_ready.retry",
                "Kelvane refreshed the access probe after your changes. Review the remaining files "
                "and use Retry Removal to re-run the same confirmed removal set.");
        return text.keyed("app_uninstaller.access.banner.message.retry_ready.preview",
                          "Kelvane refreshed the access probe after your changes. Review the "
                          "current plan, then continue with Preview Removal or Move to Trash.");
    case State::partialSuccess:
        return partialMessage(facts, text);
    }
    return {};
}

// No value means there is nothing to report, which callers can tell apart from a text.
std::optional<std::string> accessBlockedSummary(const AppUninstallAccessFacts& facts,
                                                const AppUninstallerText& text) {
    // Either count or a partial removal is enough to produce the line. With 2 blocked locations
    // and 0 files it appears, with 0 and 0 it does not, but after a partial removal even 0 and 0
    // are reported.
    if (facts.blockedAccessRootCount <= 0 && facts.blockedCandidateCount <= 0 &&
        !facts.partialSuccess)
        return std::nullopt;
    return text.format(text.keyed("app_uninstaller.access.setup.blocked_summary",
                                  "Protected locations still blocked: %@. Blocked files in the "
                                  "selected app: %@."),
                       text.count(facts.blockedAccessRootCount),
                       text.count(facts.blockedCandidateCount));
}

std::string openAppManagementTitle(const AppUninstallerText& text) {
    return text.keyed("common.open_app_management", "How to Grant Access");
}

// Shared by the banner and the guidance actions, so both offer the elevated deletion under the
// same two conditions: a direct build, and paths that were denied.
bool offersAdministratorDelete(const AppUninstallAccessFacts& facts) {
    return facts.isDirectBuild && facts.hasPermissionDeniedPaths;
}

AppUninstallAccessAction administratorDeleteAction(const AppUninstallerText& text) {
    return {Kind::deleteAsAdministrator, elevatedDeleteButtonTitle(text), true, true, true};
}

// Order is the order on screen: first what resolves the blocking step, then the administrator
// deletion, then the help and reveal buttons. A caller performs actions by row, so the position of
// an action is not a fixed identifier.
std::vector<AppUninstallAccessAction> accessBannerActions(const AppUninstallAccessFacts& facts,
                                                          const AppUninstallerText& text) {
    std::vector<AppUninstallAccessAction> actions = stepActions(facts, text);
    if (offersAdministratorDelete(facts))
        actions.push_back(administratorDeleteAction(text));
    if (facts.deniedApplicationBundlePath)
        actions.push_back({Kind::openAppManagement, openAppManagementTitle(text)});
    // Revealing the running program is offered here for a developer run outside the applications
    // folder; the troubleshooting list drops the first of these two conditions.
    if (isDeveloperRun(facts) && facts.isAppOutsideApplicationsFolder)
        actions.push_back({Kind::revealRuntime, revealRuntimeTitle(facts, text)});
    // The host name is optional and goes into the button title, so it is tested before it is
    // dereferenced.
    if (isDeveloperRun(facts) && facts.hostApplicationName) {
        actions.push_back({Kind::revealHost, revealHostTitle(*facts.hostApplicationName, text)});
        actions.push_back({Kind::openAppManagement, openAppManagementTitle(text)});
    }
    return actions;
}

// Picks the instructions that fit the blocking step. The tests run in order: nothing left to do,
// then the general steps, then manual removal, and folder access for the mechanisms that remain.
std::vector<std::string> accessRecoverySteps(const AppUninstallAccessFacts& facts,
                                             const AppUninstallerText& text) {
    const std::optional<PermissionActionStep>& step = facts.blockingStep;
    // Access is fine, the app is gone and no step blocks, so instructions for granting access
    // would have no purpose.
    if (facts.state == State::ready && facts.partialSuccess && !step)
        return {};
    // These mechanisms have no line builder here and use the list the slice supplies. The test for
    // a missing step comes first, so from the next line on the step can be dereferenced.
    if (!step || step->mechanism == Mechanism::appManagement ||
        step->mechanism == Mechanism::fullDiskAccess || step->mechanism == Mechanism::recheck)
        return facts.appManagementRecoverySteps;
    if (step->mechanism == Mechanism::manualFallback)
        return manualStepLines(facts, *step, text);
    // Takes whatever mechanism the earlier tests did not, so a newly added one gets folder
    // instructions unless it is handled above.
    return folderStepLines(facts, *step, text);
}

// Uses the same first test as needsConsentMessage, so a refused bundle gets matching advice in
// both places. The developer text follows, and the general text names the app whose user account
// needs access.
std::string accessTroubleshootingMessage(const AppUninstallAccessFacts& facts,
                                         const AppUninstallerText& text) {
    if (facts.deniedApplicationBundlePath && facts.deniedApplicationsFolderLabel)
        return text.format(
            text.keyed(
                "app_uninstaller.access.troubleshooting.message.denied_bundle",
                "Kelvane already has folder access to %@, but the system still denied removing "
                "%@. Repeating Choose Folder is unlikely to change this result. Reveal the app in "
                "the file manager, delete it manually, approve any administrator prompt, then "
                "return here to clean leftovers."),
            *facts.deniedApplicationsFolderLabel, fileName(*facts.deniedApplicationBundlePath));
    if (isDeveloperRun(facts))
        return text.keyed("app_uninstaller.access.troubleshooting.message.hosted",
                          "Use these actions only if protected files stay unavailable. A developer "
                          "build has the access of the user account that started it.");
    return text.format(text.keyed("app_uninstaller.access.troubleshooting.message.manual",
                                  "Use these actions when protected files stay unavailable. Make "
                                  "sure the user account that runs %@ may write to them, then "
                                  "return here and run Re-check Access."),
                       facts.permissionTargetAppName);
}

std::vector<AppUninstallAccessAction>
accessTroubleshootingActions(const AppUninstallAccessFacts& facts, const AppUninstallerText& text) {
    // These two are present in each state. The re-check is listed second here and carries a false
    // where the banner's own re-check has a true, and it too is disabled while a refresh runs.
    std::vector<AppUninstallAccessAction> actions{
        {Kind::openAppManagement, openAppManagementTitle(text)},
        {Kind::recheck, recheckTitle(text), false, !facts.isRefreshing}};
    // Tested without regard to a developer run, so an app bundle started from another folder gets
    // the button as well.
    if (facts.isAppOutsideApplicationsFolder)
        actions.push_back({Kind::revealRuntime, revealRuntimeTitle(facts, text)});
    if (facts.hostApplicationName)
        actions.push_back({Kind::revealHost, revealHostTitle(*facts.hostApplicationName, text)});
    return actions;
}

// Extends the troubleshooting actions instead of listing them again, so an action added there
// shows up here too. The administrator deletion goes in front, and the buttons that depend on
// errors or on a denied bundle go at the end.
std::vector<AppUninstallAccessAction> accessGuidanceActions(const AppUninstallAccessFacts& facts,
                                                            const AppUninstallerText& text) {
    std::vector<AppUninstallAccessAction> actions;
    if (offersAdministratorDelete(facts))
        actions.push_back(administratorDeleteAction(text));
    // The returned vector is a temporary that the loop keeps alive until it ends, and nothing else
    // refers to it, so its elements can be moved out.
    for (AppUninstallAccessAction& action : accessTroubleshootingActions(facts, text))
        actions.push_back(std::move(action));
    // Copying diagnostics is offered once there are error messages to report.
    if (facts.hasErrorMessages)
        actions.push_back(
            {Kind::copyDiagnostics,
             text.keyed("app_uninstaller.action.copy_diagnostics", "Copy Diagnostics")});
    // Tests the same optional path that performAppUninstallAccessAction reads on a click, so the
    // button and the path belong to the same facts as long as the caller passes them on unchanged.
    if (facts.deniedAppBundlePathForFinder)
        actions.push_back({Kind::revealDeniedBundle,
                           text.keyed("app_uninstaller.action.reveal_in_finder", "Show in Files")});
    return actions;
}

} // namespace kelvane
