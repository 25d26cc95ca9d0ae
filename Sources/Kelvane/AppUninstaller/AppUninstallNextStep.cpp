/*
 * Works out the one next step the plan overview asks of the user and the words, symbol and tint
 * that go with it. nextStepState reads a snapshot and returns the first step whose rule holds; the
 * other public functions take that step and turn it into what the card shows. They do not work the
 * step out again, so pass them a step made from the same snapshot, or the message may speak of a
 * plan state that does not hold. Nothing here keeps state, so a changed snapshot needs a fresh
 * nextStepState call.
 */
#include "Kelvane/AppUninstaller/AppUninstallNextStep.h"

#include "Kelvane/AppUninstaller/AppUninstallPlanHero.h"
#include "Kelvane/AppUninstaller/AppUninstallerPermissionTexts.h"
#include "Kelvane/AppUninstaller/AppUninstallerText.h"

namespace kelvane {

namespace {

using NextStep = AppUninstallNextStep;

// Shared by nextStepSymbol and nextStepTint so that the warning triangle and the orange tint of a
// finished preview appear together, never one without the other.
bool hasErrors(const AppUninstallOverviewSnapshot& snapshot) {
    return snapshot.errorMessageCount > 0;
}

// Builds the sentence for a partly removed app in two passes: the plural pass picks the branch for
// the count, then the format pass fills in the size.
std::string partialNextStepMessage(const AppUninstallOverviewSnapshot& snapshot,
                                   const AppUninstallerText& text) {
    // nextStepState returns partial only when partialSuccess is set, but the step arrives here as
    // a separate argument. This test keeps the dereferences below valid for a step from elsewhere
    // and gives a sentence without figures.
    if (!snapshot.partialSuccess)
        return text.keyed("app_uninstaller.next_step.partial.message.fallback",
                          "The main app bundle is already gone. Continue from this screen to "
                          "finish the remaining leftovers.");
    // A plan whose size is blocked has no figure worth showing, so the wording for an unavailable
    // size takes the place of the byte count inside the brackets.
    const std::string size = snapshot.isPlanSizeBlocked
                                 ? sizeUnavailableText(text)
                                 : text.bytes(snapshot.partialSuccess->remainingBytes);
    // With remainingCount 3 the "other" branch gives "3 leftover files (%@) still remain", and
    // format then replaces %@ with the size. With 1 the "=1" branch gives "1 leftover file (%@)
    // still remains". A translation must keep %@ in both branches, or the size is lost.
    return text.format(text.plural("app_uninstaller.next_step.partial.message",
                                   "{count, plural, =1 {The main app bundle is already gone. # "
                                   "leftover file (%@) still remains for follow-up cleanup from "
                                   "this screen.} other {The main app bundle is already gone. # "
                                   "leftover files (%@) still remain for follow-up cleanup from "
                                   "this screen.}}",
                                   snapshot.partialSuccess->remainingCount),
                       size);
}

// Words the step after a finished preview. The text does not mention errors even when there are
// some; those show through the symbol and the tint.
std::string afterPreviewMessage(const AppUninstallOverviewSnapshot& snapshot,
                                const AppUninstallerText& text) {
    // With the app already gone there are only leftovers to move, so this mode gets one plain
    // sentence and skips the split into verified, review and blocked amounts.
    if (snapshot.isRemovedMode())
        return text.keyed("app_uninstaller.next_step.after_preview.message.removed",
                          "Preview Removal is complete. If the leftover files look correct, click "
                          "Move to Trash.");
    // The three sentences are told apart by position: review pending, unavailable pending, then
    // nothing pending. Keep that order. The first two hold two %@ places, the verified amount and
    // the amount held back, while the last holds one.
    return verifiedStepMessage(
        snapshot,
        {text.keyed("app_uninstaller.next_step.after_preview.message.installed_review_pending",
                    "Only %@ are verified for this step. %@ still need your review and will stay "
                    "out of Move to Trash."),
         text.keyed("app_uninstaller.next_step.after_preview.message.installed_unavailable_pending",
                    "Only %@ are verified for this step. %@ remain blocked by the system and will "
                    "not move to Trash."),
         text.keyed("app_uninstaller.next_step.after_preview.message.installed",
                    "Preview Removal is complete. Move to Trash will affect only the verified "
                    "%@.")},
        text);
}

} // namespace

// The order of the tests is the priority, since several can hold at once. Moving a test changes
// what the user sees even if no condition changes.
AppUninstallNextStep nextStepState(const AppUninstallOverviewSnapshot& snapshot) {
    // A running preview outranks everything, because the facts tested below are about to be
    // replaced by its result.
    if (snapshot.isDryRunRunning)
        return NextStep::checking;
    // Until access is re-checked, the retry, preview and blocked answers below would rest on old
    // permissions, so this test comes before them.
    if (snapshot.isAccessCheckPending())
        return NextStep::accessRecheck;
    // Both halves are needed: the retry must be possible and the access state must allow it. In
    // the partialSuccess state with canRetryMoveToTrash true the card says retry; with it false
    // the next test can still lead to partial.
    if (snapshot.canRetryMoveToTrash &&
        (snapshot.accessState == AppUninstallAccessState::retryReady ||
         snapshot.accessState == AppUninstallAccessState::partialSuccess))
        return NextStep::retry;
    if (snapshot.partialSuccess)
        return NextStep::partial;
    // Comes before the preview test, so a stored preview does not hide that the app still runs.
    if (snapshot.isPlanAppRunning)
        return NextStep::quitApp;
    // Must stay above the preview test, because snapshot.preview is kept whatever selection it
    // covered. Say the preview covered files A and B and the user then adds review-first file C:
    // preview is still set, but isSelectionPreviewed is false, so the card asks for a review
    // instead of saying "Ready to Remove".
    if (snapshot.hasUnpreviewedCautionSelection())
        return NextStep::reviewFiles;
    if (isReviewFirstDominant(snapshot))
        return NextStep::reviewMore;
    if (snapshot.preview)
        return NextStep::afterPreview;
    // Asks about the candidates in the plan, not the selection. It stands before the empty
    // selection test, since a plan with nothing but unavailable files would otherwise be told to
    // choose a file.
    if (snapshot.isOnlyUnavailable())
        return NextStep::blocked;
    if (snapshot.hasSelectedCautionCandidates)
        return NextStep::reviewFiles;
    if (snapshot.selectedCount == 0)
        return NextStep::select;
    return NextStep::standard;
}

// The snapshot matters for one step only, afterPreview, where errors swap the check mark for a
// triangle.
std::string nextStepSymbol(const AppUninstallOverviewSnapshot& snapshot,
                           AppUninstallNextStep step) {
    // The switch has no default, so a compiler that checks enum switches can point out a newly
    // added step. The standard step breaks out to the shared return below, which also catches a
    // value outside the enum.
    switch (step) {
    case NextStep::checking:
        return "sparkle.magnifyingglass";
    case NextStep::accessRecheck:
        return "lock.shield";
    case NextStep::retry:
        return "arrow.clockwise.circle.fill";
    case NextStep::partial:
        return "shippingbox.circle.fill";
    case NextStep::quitApp:
        return "xmark.app";
    case NextStep::reviewMore:
        return "arrow.up.right.circle.fill";
    case NextStep::afterPreview:
        return hasErrors(snapshot) ? "exclamationmark.triangle.fill" : "checkmark.circle.fill";
    case NextStep::blocked:
        return "lock.slash";
    case NextStep::reviewFiles:
        return "checklist";
    case NextStep::select:
        return "line.3.horizontal.decrease.circle";
    case NextStep::standard:
        break;
    }
    return "arrow.right.circle";
}

// Needs no snapshot, because a title depends on the step alone: afterPreview reads "Ready to
// Remove" with or without errors.
std::string nextStepTitle(AppUninstallNextStep step, const AppUninstallerText& text) {
    switch (step) {
    case NextStep::checking:
        return text.keyed("app_uninstaller.next_step.checking.title", "Checking selected files");
    case NextStep::accessRecheck:
        return text.keyed("app_uninstaller.next_step.access_recheck.title",
                          "Finish access check first");
    case NextStep::retry:
        return text.keyed("app_uninstaller.next_step.retry.title", "Ready to Retry Removal");
    case NextStep::partial:
        return text.keyed("app_uninstaller.next_step.partial.title",
                          "Continue with leftovers cleanup");
    case NextStep::quitApp:
        return text.keyed("app_uninstaller.next_step.quit_app.title", "The app is running");
    case NextStep::reviewMore:
        return text.keyed("app_uninstaller.next_step.review_more.title", "Path to Full Removal");
    case NextStep::afterPreview:
        return text.keyed("app_uninstaller.next_step.after_preview.title", "Ready to Remove");
    // The four that read alike in English keep their own keys, so a translation may tell them
    // apart.
    case NextStep::blocked:
        return text.keyed("app_uninstaller.next_step.blocked.title", "What to do next");
    case NextStep::reviewFiles:
        return text.keyed("app_uninstaller.next_step.review_files.title", "What to do next");
    case NextStep::select:
        return text.keyed("app_uninstaller.next_step.select.title", "What to do next");
    case NextStep::standard:
        break;
    }
    return text.keyed("app_uninstaller.next_step.default.title", "What to do next");
}

// Most steps have one fixed text. Those that name the app fill %@ from the plan in the snapshot,
// and the ones with figures or several variants go through a helper.
std::string nextStepMessage(const AppUninstallOverviewSnapshot& snapshot, AppUninstallNextStep step,
                            const AppUninstallerText& text) {
    switch (step) {
    case NextStep::checking:
        return text.keyed("app_uninstaller.next_step.checking.message",
                          "Nothing is being deleted right now. Kelvane is checking the selected "
                          "files, validating access, and recalculating what can really move to "
                          "Trash.");
    case NextStep::accessRecheck:
        return text.keyed("app_uninstaller.next_step.access_recheck.message",
                          "Before you continue, use the access block above to re-check "
                          "permissions. Preview and final actions stay paused until that check "
                          "finishes.");
    case NextStep::retry:
        return text.keyed(
            "app_uninstaller.next_step.retry.message",
            "Kelvane refreshed access after your changes. Retry the same confirmed removal set, or "
            "refresh Preview Removal first if you want to re-validate the current plan.");
    case NextStep::partial:
        return partialNextStepMessage(snapshot, text);
    case NextStep::quitApp:
        return text.format(text.keyed("app_uninstaller.next_step.quit_app.message",
                                      "%@ is running. Preview Removal works while it runs; Move "
                                      "to Trash asks before quitting it, and unsaved work in it "
                                      "may be lost."),
                           snapshot.plan.app.displayName);
    case NextStep::reviewMore:
        // Passes the bytes of the current selection, held at 0 or above by safeStepBytes, and not
        // the preview's estimate, which can be out of date.
        return reviewMoreMessage(snapshot.plan, snapshot.safeStepBytes(), text);
    case NextStep::afterPreview:
        return afterPreviewMessage(snapshot, text);
    case NextStep::blocked:
        return text.format(text.keyed("app_uninstaller.next_step.blocked.message",
                                      "Kelvane cannot remove %@ yet because the system is blocking "
                                      "the required files. Finish the access setup above, then "
                                      "refresh the list and select the app again."),
                           snapshot.plan.app.displayName);
    case NextStep::reviewFiles:
        return text.keyed("app_uninstaller.next_step.review_files.message",
                          "You included extra files that need manual review. Check them carefully, "
                          "confirm the checkbox below, and then run Preview Removal.");
    case NextStep::select:
        return text.keyed("app_uninstaller.next_step.select.message",
                          "Choose at least one file in the list below. Then click Preview Removal "
                          "to check the result before deleting anything.");
    case NextStep::standard:
        break;
    }
    // Reached for the standard step. The mode changes what is moved to Trash in the sentence: the
    // remaining files when the app is gone, the app itself otherwise.
    return snapshot.isRemovedMode()
               ? text.keyed("app_uninstaller.next_step.default.message.removed",
                            "Review the remaining files, then click Preview Removal. If "
                            "everything looks correct, move the files to Trash.")
               : text.keyed("app_uninstaller.next_step.default.message",
                            "Review the found files, then click Preview Removal. If everything "
                            "looks correct, move the app to Trash.");
}

// Blue marks plain progress, green a step that is ready to go, and orange anything that needs
// care. The orange steps are listed and break to the final return, so an unknown value also ends
// up orange rather than green.
AppUninstallTint nextStepTint(const AppUninstallOverviewSnapshot& snapshot,
                              AppUninstallNextStep step) {
    switch (step) {
    case NextStep::checking:
    case NextStep::select:
    case NextStep::standard:
        return AppUninstallTint::blue;
    case NextStep::retry:
        return AppUninstallTint::green;
    case NextStep::afterPreview:
        return hasErrors(snapshot) ? AppUninstallTint::orange : AppUninstallTint::green;
    case NextStep::accessRecheck:
    case NextStep::partial:
    case NextStep::quitApp:
    case NextStep::reviewMore:
    case NextStep::blocked:
    case NextStep::reviewFiles:
        break;
    }
    return AppUninstallTint::orange;
}

} // namespace kelvane
