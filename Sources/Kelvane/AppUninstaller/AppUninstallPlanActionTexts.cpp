/*
 * Decides which buttons the uninstall plan offers, what they say and when they can be pressed, all
 * from one AppUninstallActionFacts value. Control starts at appUninstallPrimaryAction; its result
 * goes to appUninstallSecondaryAction, and both actions then go to the title, running title and
 * enabled functions. Choosing an action does not mean it can be pressed, so the enabled functions
 * must be asked too. The footer and the More menu read the same facts directly, without the chosen
 * actions. Nothing is stored, so use the same facts for one round of calls.
 */
#include "Kelvane/AppUninstaller/AppUninstallPlanActionTexts.h"

#include "Kelvane/AppUninstaller/AppUninstallerAccessTexts.h"
#include "Kelvane/AppUninstaller/AppUninstallerPermissionTexts.h"
#include "Kelvane/AppUninstaller/AppUninstallerText.h"

namespace kelvane {

namespace {

using Primary = AppUninstallPrimaryActionKind;
using Secondary = AppUninstallSecondaryActionKind;
using State = AppUninstallAccessState;
using Mechanism = PermissionGrantMechanism;
using MenuKind = AppUninstallMoreMenuItemKind;

bool isInstalledMode(const AppUninstallActionFacts& facts) {
    return facts.mode == AppUninstallTargetMode::installedApp;
}

// The two access states in which a removal may be retried. The state alone is not enough; callers
// also test canRetryMoveToTrash.
bool isRetryState(State state) {
    return state == State::retryReady || state == State::partialSuccess;
}

// True when the only files the user could remove are review-first ones and they are still hidden.
// One removable candidate, or the files being shown, makes it false.
bool onlyReviewCandidatesHidden(const AppUninstallActionFacts& facts) {
    return !facts.includeCautionPaths && !facts.hasRemovableCandidates && facts.hasReviewCandidates;
}

// A preview counts for review-first files only if it covered exactly this selection. Without such
// files in the selection this is false, even when the preview no longer matches.
bool hasUnmatchedCautionSelection(const AppUninstallActionFacts& facts) {
    return facts.hasSelectedCautionCandidates && !facts.previewMatchesSelection;
}

// Showing the files is a one-way step here: once they are included this turns false, and the
// buttons built on it go grey.
bool canRevealAdditionalFiles(const AppUninstallActionFacts& facts) {
    return facts.cautionCandidateCount >= 1 && !facts.includeCautionPaths;
}

// A rescan is matched to the mode: an installed app can be rechecked alone, while leftovers of a
// removed app need the whole list scanned again.
AppUninstallSecondaryAction refreshSecondary(const AppUninstallActionFacts& facts) {
    return {isInstalledMode(facts) ? Secondary::refreshApp : Secondary::refreshInventory, {}};
}

std::string showAdditionalFilesPrimaryTitle(const AppUninstallerText& text) {
    return text.keyed("app_uninstaller.additional_files.show", "Show Additional Files");
}

std::string previewRemovalTitle(const AppUninstallerText& text) {
    return text.keyed("app_uninstaller.action.preview_removal", "Preview Removal");
}

std::string rescanFullListTitle(const AppUninstallerText& text) {
    return text.keyed("app_uninstaller.action.refresh_inventory", "Rescan Full List");
}

// Used for the primary and the secondary button, so both name the same amount. The size appears
// only after a preview and for at least 1 byte; a selection of 0 bytes reads plain "Move to Trash"
// rather than naming an empty amount.
std::string moveToTrashActionTitle(const AppUninstallActionFacts& facts,
                                   const AppUninstallerText& text) {
    if (facts.hasPreviewResult && facts.selectedBytes >= 1)
        return text.format(
            text.keyed("app_uninstaller.action.move_to_trash_bytes", "Move %@ to Trash"),
            text.bytes(facts.selectedBytes));
    return text.keyed("cleanup.action.move_to_trash", "Move to Trash");
}

std::string previewRunningTitle(const AppUninstallerText& text) {
    return text.keyed("app_uninstaller.action.preview_running", "Checking…");
}

std::string recheckingAccessTitle(const AppUninstallerText& text) {
    return text.keyed("app_uninstaller.action.recheck_running", "Re-checking…");
}

// No mechanism means there is nothing to run, so the button is off. A re-check cannot start while
// one is running, but other mechanisms, such as opening settings, stay available meanwhile.
bool isEnabledWhileNotRechecking(std::optional<Mechanism> mechanism,
                                 const AppUninstallActionFacts& facts) {
    if (!mechanism)
        return false;
    return *mechanism != Mechanism::recheck || !facts.isAccessRefreshing;
}

} // namespace

// The first test that holds wins, and the order carries meaning: permission and access problems
// come before choices about files, and moving to Trash is what remains when nothing else needs
// doing.
AppUninstallPrimaryAction appUninstallPrimaryAction(const AppUninstallActionFacts& facts) {
    // The step travels inside the action, because the title and enabled functions read it from
    // there and treat a missing step as an empty title and a disabled button.
    if (facts.blockingStep)
        return {Primary::permissionStep, facts.blockingStep};
    // Stands before the pending access test, so a retry keeps its place as the primary button
    // while a re-check runs. It cannot be pressed then, as canMoveSelectionToTrash refuses during
    // a refresh.
    if (facts.canRetryMoveToTrash && isRetryState(facts.accessState))
        return {Primary::retryRemoval, {}};
    if (facts.isAccessRefreshing || facts.accessState == State::returnedFromSettings)
        return {Primary::recheckAccess, {}};
    // With nothing but unavailable files there is nothing to preview or move, and only a change in
    // access can help.
    if (!facts.hasRemovableCandidates && !facts.hasReviewCandidates &&
        facts.hasUnavailableCandidates)
        return {Primary::recheckAccess, {}};
    if (facts.isReviewFirstDominant)
        return {Primary::reviewForFullRemoval, {}};
    // Applies with an empty selection only. If something is selected, the preview comes first and
    // appUninstallSecondaryAction offers the hidden files on the second button.
    if (onlyReviewCandidatesHidden(facts) && facts.selectedCandidateCount == 0)
        return {Primary::showAdditionalFiles, {}};
    // Any preview result is enough for a selection without review-first files. With them, a result
    // for another selection sends the user back to the preview.
    if (!facts.hasPreviewResult || hasUnmatchedCautionSelection(facts))
        return {Primary::previewRemoval, {}};
    return {Primary::moveToTrash, {}};
}

// Follows from the primary action, so the two buttons complement each other. An empty result means
// no second button.
std::optional<AppUninstallSecondaryAction>
appUninstallSecondaryAction(const AppUninstallPrimaryAction& primary,
                            const AppUninstallActionFacts& facts) {
    switch (primary.kind) {
    case Primary::permissionStep:
        // The second button exists only if the step names a second mechanism. Both buttons carry
        // the same step; the action kind tells which of its two mechanisms applies.
        if (primary.step && primary.step->secondaryMechanism)
            return AppUninstallSecondaryAction{Secondary::permissionSecondary, primary.step};
        return std::nullopt;
    case Primary::recheckAccess:
        return AppUninstallSecondaryAction{Secondary::openAppManagement, {}};
    case Primary::retryRemoval:
    case Primary::moveToTrash:
        return AppUninstallSecondaryAction{Secondary::previewRemoval, {}};
    case Primary::reviewForFullRemoval:
        // Reviewing more files is the main offer here, so the safe part of the work moves to the
        // second button: first the preview, then the move once a result exists.
        return AppUninstallSecondaryAction{
            facts.hasPreviewResult ? Secondary::moveToTrash : Secondary::previewRemoval, {}};
    case Primary::showAdditionalFiles:
        return refreshSecondary(facts);
    case Primary::previewRemoval:
        // Reached with a selection present, since an empty one would have made showing the files
        // the primary action.
        if (onlyReviewCandidatesHidden(facts))
            return AppUninstallSecondaryAction{Secondary::showAdditionalFiles, {}};
        return refreshSecondary(facts);
    }
    return std::nullopt;
}

std::string primaryActionTitle(const AppUninstallPrimaryAction& primary,
                               const AppUninstallActionFacts& facts,
                               const AppUninstallerText& text) {
    switch (primary.kind) {
    case Primary::permissionStep:
        // The bool passed on is true here and false in secondaryActionTitle, so that one step can
        // word its two buttons differently.
        return primary.step ? permissionStepButtonTitle(*primary.step, true, facts.home, text)
                            : std::string();
    case Primary::recheckAccess:
        return text.keyed("app_uninstaller.access.action.recheck", "Re-check Access");
    case Primary::retryRemoval:
        return text.keyed("app_uninstaller.action.retry_removal", "Retry Removal");
    case Primary::reviewForFullRemoval:
        // Names the amount still waiting for review, not the selected bytes that the Trash title
        // uses.
        return text.format(text.keyed("app_uninstaller.action.review_more_bytes", "Review %@ Next"),
                           text.bytes(facts.reviewBytes));
    case Primary::showAdditionalFiles:
        return showAdditionalFilesPrimaryTitle(text);
    case Primary::previewRemoval:
        return previewRemovalTitle(text);
    case Primary::moveToTrash:
        return moveToTrashActionTitle(facts, text);
    }
    return {};
}

std::string secondaryActionTitle(const AppUninstallSecondaryAction& secondary,
                                 const AppUninstallActionFacts& facts,
                                 const AppUninstallerText& text) {
    switch (secondary.kind) {
    case Secondary::permissionSecondary:
        return secondary.step ? permissionStepButtonTitle(*secondary.step, false, facts.home, text)
                              : std::string();
    case Secondary::moveToTrash:
        return moveToTrashActionTitle(facts, text);
    case Secondary::previewRemoval:
        // The retry wording is tested first, so in the retryReady state with an old result the
        // button reads "Retry Preview" and not "Refresh Preview".
        if (facts.accessState == State::retryReady)
            return text.keyed("app_uninstaller.action.retry_preview", "Retry Preview");
        if (facts.hasPreviewResult)
            return text.keyed("app_uninstaller.action.refresh_preview", "Refresh Preview");
        return previewRemovalTitle(text);
    case Secondary::refreshApp:
        return text.keyed("app_uninstaller.action.refresh_app", "Recheck App");
    case Secondary::refreshInventory:
        return rescanFullListTitle(text);
    case Secondary::openAppManagement:
        return openAppManagementTitle(text);
    case Secondary::showAdditionalFiles:
        // The same key as the primary title, with its own English text (R67).
        return text.keyed("app_uninstaller.additional_files.show", "Show Review Files");
    }
    return {};
}

// Gives the text to show while the button's own work runs, or nothing when the normal title should
// stay. Running work that belongs to another button does not change this one.
std::optional<std::string> primaryActionRunningTitle(const AppUninstallPrimaryAction& primary,
                                                     const AppUninstallActionFacts& facts,
                                                     const AppUninstallerText& text) {
    if (primary.kind == Primary::previewRemoval && facts.isDryRunRunning)
        return previewRunningTitle(text);
    // Other permission mechanisms have no running text, so an access refresh relabels the button
    // only if its step is itself the re-check.
    if (primary.kind == Primary::permissionStep && primary.step &&
        primary.step->mechanism == Mechanism::recheck && facts.isAccessRefreshing)
        return recheckingAccessTitle(text);
    return std::nullopt;
}

std::optional<std::string> secondaryActionRunningTitle(const AppUninstallSecondaryAction& secondary,
                                                       const AppUninstallActionFacts& facts,
                                                       const AppUninstallerText& text) {
    switch (secondary.kind) {
    case Secondary::previewRemoval:
        if (facts.isDryRunRunning)
            return previewRunningTitle(text);
        break;
    case Secondary::refreshApp:
        if (facts.isPlanBuilding)
            return text.keyed("app_uninstaller.action.refresh_app_running", "Rechecking app…");
        break;
    case Secondary::refreshInventory:
        // Either of the two inventories being scanned counts as running, which matches the enabled
        // test in isSecondaryActionEnabled.
        if (facts.isAppInventoryRefreshing || facts.isRemovedAppInventoryRefreshing)
            return text.keyed("app_uninstaller.action.refreshing_list", "Rescanning…");
        break;
    case Secondary::permissionSecondary:
        // Compares the second mechanism, not the first. An absent one is unequal to recheck, so it
        // needs no test of its own.
        if (secondary.step && secondary.step->secondaryMechanism == Mechanism::recheck &&
            facts.isAccessRefreshing)
            return recheckingAccessTitle(text);
        break;
    case Secondary::moveToTrash:
    case Secondary::openAppManagement:
    case Secondary::showAdditionalFiles:
        break;
    }
    return std::nullopt;
}

// The answer is worked out from the facts again rather than taken from the choice of action, as
// work can be running that blocks a button without replacing it.
bool isPrimaryActionEnabled(const AppUninstallPrimaryAction& primary,
                            const AppUninstallActionFacts& facts) {
    switch (primary.kind) {
    case Primary::permissionStep:
        return primary.step && isEnabledWhileNotRechecking(primary.step->mechanism, facts);
    case Primary::recheckAccess:
        return !facts.isAccessRefreshing;
    case Primary::retryRemoval:
        // Asks for both, because a retry is still a move to Trash and must meet the same rules on
        // selection, access and acknowledgement.
        return facts.canRetryMoveToTrash && canMoveSelectionToTrash(facts);
    case Primary::reviewForFullRemoval:
    case Primary::showAdditionalFiles:
        return canRevealAdditionalFiles(facts);
    case Primary::previewRemoval:
        return canPreviewRemoval(facts);
    case Primary::moveToTrash:
        return canMoveSelectionToTrash(facts);
    }
    return false;
}

bool isSecondaryActionEnabled(const AppUninstallSecondaryAction& secondary,
                              const AppUninstallActionFacts& facts) {
    switch (secondary.kind) {
    case Secondary::permissionSecondary:
        return secondary.step &&
               isEnabledWhileNotRechecking(secondary.step->secondaryMechanism, facts);
    case Secondary::moveToTrash:
        return canMoveSelectionToTrash(facts);
    case Secondary::previewRemoval:
        return canPreviewRemoval(facts);
    case Secondary::refreshApp:
        // Needs an installed app to recheck and waits for a plan build or an inventory refresh to
        // end, so that two runs do not overlap.
        return isInstalledMode(facts) && !facts.isPlanBuilding && !facts.isAppInventoryRefreshing &&
               facts.hasSelectedInstalledApp;
    case Secondary::refreshInventory:
        return !facts.isAppInventoryRefreshing && !facts.isRemovedAppInventoryRefreshing;
    case Secondary::openAppManagement:
        return true;
    case Secondary::showAdditionalFiles:
        return canRevealAdditionalFiles(facts);
    }
    return false;
}

// The one gate for moving to Trash, shared by the primary, retry and secondary buttons, so a new
// condition belongs here. It refuses an empty selection, a removal already running and access that
// is not yet re-checked.
bool canMoveSelectionToTrash(const AppUninstallActionFacts& facts) {
    if (facts.selectedCandidateCount == 0 || facts.isApplyRunning || facts.isAccessRefreshing ||
        facts.accessState == State::returnedFromSettings)
        return false;
    // Review-first files need both the acknowledgement and a matching preview. Three removable
    // files alone pass; add one review-first file and the answer is false until a preview covers
    // all four and the user acknowledges them.
    return !facts.hasSelectedCautionCandidates ||
           (facts.cautionAcknowledged && facts.previewMatchesSelection);
}

bool canPreviewRemoval(const AppUninstallActionFacts& facts) {
    // A preflight count replaces the selection count whenever it is present, even when it is 0.
    // With a preflight count of 0 and four selected candidates the result is 0, and the preview
    // stays off.
    const int selectedCount = facts.preflightSelectedCount.value_or(facts.selectedCandidateCount);
    return selectedCount >= 1 && !facts.isDryRunRunning && !facts.isPlanBuilding &&
           !facts.isAccessRefreshing && facts.accessState != State::returnedFromSettings;
}

// Picks one sentence by the first rule that holds. Unlike the primary action, it puts a pending
// access check before a retry, so the footer explains why a retry button is grey during a
// re-check.
std::string actionFooterMessage(const AppUninstallActionFacts& facts,
                                const AppUninstallerText& text) {
    // Two places below end with this advice, so key and English text are kept once.
    const auto previewFirst = [&] {
        return text.keyed("app_uninstaller.footer.message.default",
                          "Run Preview Removal before the final destructive step.");
    };
    if (facts.isAccessRefreshing || facts.accessState == State::returnedFromSettings)
        return text.keyed("app_uninstaller.footer.message.recheck",
                          "Re-check access before previewing or removing files.");
    if (facts.canRetryMoveToTrash && isRetryState(facts.accessState))
        return text.keyed(
            "app_uninstaller.footer.message.retry_removal",
            "Retry Removal reruns the same confirmed file set after the latest access check.");
    // Reached when no retry is possible, since a possible one has returned above. The user is
    // pointed to the leftovers instead.
    if (facts.accessState == State::partialSuccess)
        return text.keyed("app_uninstaller.footer.message.partial_success",
                          "The main app bundle is already gone. Use this screen to finish the "
                          "remaining leftovers.");
    // Stands before the branches for a finished preview, whose text would call a selection
    // verified that the preview did not cover.
    if (hasUnmatchedCautionSelection(facts))
        return previewFirst();
    // Move to Trash stays disabled until the review-first files are acknowledged; the footer
    // under it names the switch that unblocks it.
    if (facts.hasPreviewResult && facts.hasSelectedCautionCandidates && !facts.cautionAcknowledged)
        return text.keyed("app_uninstaller.footer.message.acknowledge_review_files",
                          "Turn on “I reviewed these files and want to continue.” above to move "
                          "the selection, review-first files included, to the Trash.");
    // The caller supplies this text ready-made in the facts, so it is returned as is.
    if (facts.isReviewFirstDominant)
        return facts.reviewMoreMessage;
    if (facts.hasPreviewResult) {
        if (!isInstalledMode(facts))
            return text.keyed(
                "app_uninstaller.footer.message.preview_ready",
                "Keep one primary action here: move the verified selection to Trash.");
        const std::string verified = text.bytes(facts.selectedBytes);
        // The first %@ is what moves now, the second what stays behind. With 0 review bytes the
        // shorter sentence is used, so the user never reads that an empty amount awaits review.
        if (facts.reviewBytes >= 1)
            return text.format(
                text.keyed("app_uninstaller.footer.message.preview_ready.installed_review_pending",
                           "Primary action moves only %@. %@ stay review-first until you "
                           "inspect them."),
                verified, text.bytes(facts.reviewBytes));
        return text.format(text.keyed("app_uninstaller.footer.message.preview_ready.installed",
                                      "Primary action moves only the verified %@."),
                           verified);
    }
    if (onlyReviewCandidatesHidden(facts))
        return text.keyed(
            "app_uninstaller.footer.message.review_hidden",
            "Reveal review-first files only if you want to inspect more than the safe set.");
    return previewFirst();
}

// Rescan comes first and permanent deletion last. The entry for additional files sits between them
// only if the plan has review-first candidates.
std::vector<AppUninstallMoreMenuItem> moreMenuItems(const AppUninstallActionFacts& facts,
                                                    const AppUninstallerText& text) {
    std::vector<AppUninstallMoreMenuItem> items{
        {MenuKind::rescanFullList, rescanFullListTitle(text)}};
    // One entry serves both directions: its title names the opposite of the present state, "Hide"
    // while the files are included and "Show" otherwise.
    if (facts.cautionCandidateCount >= 1)
        items.push_back(
            {MenuKind::toggleAdditionalFiles,
             facts.includeCautionPaths
                 ? text.keyed("app_uninstaller.additional_files.hide", "Hide Additional Files")
                 : showAdditionalFilesPrimaryTitle(text)});
    // Always listed, but passed its enabled flag from the facts, so an unavailable deletion shows
    // as disabled instead of vanishing from the menu.
    items.push_back({MenuKind::deletePermanently,
                     text.keyed("cleanup.action.delete_permanently", "Delete Permanently"),
                     facts.canPermanentlyDelete});
    return items;
}

// Looks only at whether a result exists, not at whether it matches the selection, so "Preview
// Ready" alone does not mean the move is allowed.
std::string previewStatusBadgeTitle(bool hasPreviewResult, const AppUninstallerText& text) {
    return hasPreviewResult ? text.keyed("app_uninstaller.preview.ready_badge", "Preview Ready")
                            : text.keyed("app_uninstaller.preview.required_badge", "Preview First");
}

std::string elevatedDeleteButtonTitle(const AppUninstallerText& text) {
    return text.keyed("app_uninstaller.action.delete_as_admin",
                      "Delete with Administrator Privileges");
}

} // namespace kelvane
