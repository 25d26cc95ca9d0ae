/*
 * Checks the buttons, footer and menu below an uninstall plan: which main and second action are
 * offered, how they are titled, when they can be pressed and why. The facts start from one common
 * safe selection, and each case applies a small change to a copy. The primary action is worked out
 * from the facts first, and the secondary one from that result and the same facts. Titles and
 * enabled states are separate functions, so several tests hand them an action directly instead of
 * going through that choice.
 */
#include "Kelvane/AppUninstaller/AppUninstallFixtures.h"
#include "Kelvane/AppUninstaller/AppUninstallPlanActionTexts.h"
#include "Kelvane/AppUninstaller/AppUninstallerText.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/NoLocalizationTable.h"

#include <gtest/gtest.h>

#include <functional>

namespace kelvane {
namespace {

using Primary = AppUninstallPrimaryActionKind;
using Secondary = AppUninstallSecondaryActionKind;
using State = AppUninstallAccessState;
using Mechanism = PermissionGrantMechanism;
using Mode = AppUninstallTargetMode;
using MenuKind = AppUninstallMoreMenuItemKind;
using Change = std::function<void(AppUninstallActionFacts&)>;

// Binary, 1,048,576 bytes. Expected texts pass such amounts through text.bytes, so the tests don't
// depend on how a size is written.
constexpr std::int64_t mebibyte = 1024 * 1024;

/// An installed app's plan with safe files selected, access ready, no preview yet.
AppUninstallActionFacts safeSelection() {
    AppUninstallActionFacts f;
    f.hasRemovableCandidates = true;
    f.selectedCandidateCount = 2;
    // Equal to the selected count, as when the preflight is up to date. Tests of which number wins
    // change just one of the two.
    f.preflightSelectedCount = 2;
    f.hasSelectedInstalledApp = true;
    f.selectedBytes = 30 * mebibyte;
    f.home = testing::uninstallUserHome;
    return f;
}

// Works on a new baseline each time, so a case has to state just its difference and can't affect
// another.
AppUninstallActionFacts withFacts(const Change& change) {
    AppUninstallActionFacts f = safeSelection();
    change(f);
    return f;
}

// Sets a preview that covers the present selection. A case about a preview of another selection
// must clear previewMatchesSelection after this call, or it would be set again.
void previewedSelection(AppUninstallActionFacts& f) {
    f.hasPreviewResult = true;
    f.previewMatchesSelection = true;
}

// Caution files are shown and selected, but not acknowledged; a case that wants to move them has
// to set cautionAcknowledged itself.
void cautionSelected(AppUninstallActionFacts& f) {
    f.includeCautionPaths = true;
    f.hasReviewCandidates = true;
    f.cautionCandidateCount = 1;
    f.hasSelectedCautionCandidates = true;
}

// Three review files exist, but includeCautionPaths is left alone, so they stay hidden. Both
// counts go to zero together, since nothing can be selected.
void onlyReviewFilesHidden(AppUninstallActionFacts& f) {
    f.hasRemovableCandidates = false;
    f.hasReviewCandidates = true;
    f.cautionCandidateCount = 3;
    f.selectedCandidateCount = 0;
    f.preflightSelectedCount = 0;
}

// The step's second mechanism and its label are set together or not at all, so a step never has
// one without the other.
PermissionActionStep blockingStep(Mechanism mechanism,
                                  std::optional<Mechanism> secondary = std::nullopt) {
    PermissionActionStep s;
    s.mechanism = mechanism;
    s.ctaLabel = "Do It";
    s.secondaryMechanism = secondary;
    // Both arms need a common type, hence the explicit optional around the label.
    s.secondaryCTALabel = secondary ? std::optional<std::string>("Check Again") : std::nullopt;
    s.isBlockingCurrentAction = true;
    return s;
}

class AppUninstallPlanActionTextsTests : public ::testing::Test {
protected:
    LocalizationLookup english{"en_US", kelvane::testing::noLocalizationTable};
    LocalizationLookup russian{"ru_RU"};
    // Built from the lookups above, so both texts must stay below them.
    AppUninstallerText text{english};
    AppUninstallerText russianText{russian};

    // Takes the title of whichever action the facts really lead to, so a title check made through
    // it also fails if the choice of action changes.
    std::string primaryTitleOf(const AppUninstallActionFacts& f) const {
        return primaryActionTitle(appUninstallPrimaryAction(f), f, text);
    }
};

TEST_F(AppUninstallPlanActionTextsTests, ThePrimaryActionIsTheFirstRuleThatHolds) {
    struct Case {
        std::string name;
        Change change;
        Primary expected;
    };
    // The cases run from the strongest rule to the weakest, and several set the conditions of more
    // than one rule to show which comes first.
    const std::vector<Case> cases{
        {"a blocking step beats a retry and a running re-check",
         [](auto& f) {
             // Satisfies three rules at once: a blocking step, a possible retry and a running
             // re-check. The step comes first, since the user can't go on without it.
             f.blockingStep = blockingStep(Mechanism::chooseFolder);
             f.canRetryMoveToTrash = true;
             f.accessState = State::retryReady;
             f.isAccessRefreshing = true;
         },
         Primary::permissionStep},
        {"a retry in retryReady",
         [](auto& f) {
             // The re-check flag alone would lead to recheckAccess; the retry takes precedence in
             // this state.
             f.canRetryMoveToTrash = true;
             f.accessState = State::retryReady;
             f.isAccessRefreshing = true;
         },
         Primary::retryRemoval},
        {"a retry in partialSuccess",
         [](auto& f) {
             f.canRetryMoveToTrash = true;
             f.accessState = State::partialSuccess;
         },
         Primary::retryRemoval},
        {"a retry while access is ready falls through",
         [](auto& f) {
             // The ability to retry is not enough. It has to meet retryReady or partialSuccess, so
             // in the ready state the choice goes on to the later rules and ends at the preview.
             f.canRetryMoveToTrash = true;
             f.accessState = State::ready;
         },
         Primary::previewRemoval},
        {"a running re-check", [](auto& f) { f.isAccessRefreshing = true; },
         Primary::recheckAccess},
        {"back from the settings", [](auto& f) { f.accessState = State::returnedFromSettings; },
         Primary::recheckAccess},
        {"every candidate unavailable",
         [](auto& f) {
             // Nothing can be removed and something is unavailable, so checking access again is
             // the one useful step.
             f.hasRemovableCandidates = false;
             f.hasUnavailableCandidates = true;
         },
         Primary::recheckAccess},
        {"review-first data dominates, even after a preview",
         [](auto& f) {
             // The preview alone would lead to moveToTrash, but dominant review files hold that
             // back.
             f.isReviewFirstDominant = true;
             previewedSelection(f);
         },
         Primary::reviewForFullRemoval},
        {"nothing safe, review files hidden, nothing selected", onlyReviewFilesHidden,
         Primary::showAdditionalFiles},
        {"nothing safe but review files shown",
         [](auto& f) {
             // Differs from the case before just in that the files are shown. There is nothing
             // left to reveal, so the missing preview decides.
             onlyReviewFilesHidden(f);
             f.includeCautionPaths = true;
         },
         Primary::previewRemoval},
        {"no preview yet", [](auto&) {}, Primary::previewRemoval},
        {"caution selected and the preview covers another selection",
         [](auto& f) {
             // The flag is cleared after the helper has set it. With caution files selected, a
             // preview of another selection doesn't count, and a new one is asked for.
             previewedSelection(f);
             cautionSelected(f);
             f.previewMatchesSelection = false;
         },
         Primary::previewRemoval},
        {"caution selected and previewedSelection exactly",
         [](auto& f) {
             previewedSelection(f);
             cautionSelected(f);
         },
         Primary::moveToTrash},
        {"any preview of a safe selection, even of another selection",
         [](auto& f) {
             // The same mismatch without caution files is accepted, so a safe selection may change
             // after its preview and the move is still offered.
             previewedSelection(f);
             f.previewMatchesSelection = false;
         },
         Primary::moveToTrash},
    };
    for (const Case& c : cases)
        EXPECT_EQ(appUninstallPrimaryAction(withFacts(c.change)).kind, c.expected) << c.name;
}

TEST_F(AppUninstallPlanActionTextsTests, TheSecondaryActionFollowsThePrimaryOne) {
    struct Case {
        std::string name;
        Change change;
        std::optional<Secondary> expected;
    };
    // A retry, a review or a reveal as the main action each leaves its own second choice, and the
    // target mode decides between refreshing one app and rescanning the inventory.
    const std::vector<Case> cases{
        {"a step without a second mechanism",
         [](auto& f) { f.blockingStep = blockingStep(Mechanism::chooseFolder); }, std::nullopt},
        {"a step with one",
         [](auto& f) {
             // The step brings a second mechanism, so the second button is offered; without one
             // there is no button at all.
             f.blockingStep = blockingStep(Mechanism::manualFallback, Mechanism::recheck);
         },
         Secondary::permissionSecondary},
        {"all unavailable",
         [](auto& f) {
             f.hasRemovableCandidates = false;
             f.hasUnavailableCandidates = true;
         },
         Secondary::openAppManagement},
        {"retry",
         [](auto& f) {
             f.canRetryMoveToTrash = true;
             f.accessState = State::retryReady;
         },
         Secondary::previewRemoval},
        {"review first without a preview", [](auto& f) { f.isReviewFirstDominant = true; },
         Secondary::previewRemoval},
        {"review first after a preview",
         [](auto& f) {
             // The main action stays on reviewing, so once a preview exists the move appears as
             // the second choice instead of being lost.
             f.isReviewFirstDominant = true;
             previewedSelection(f);
         },
         Secondary::moveToTrash},
        {"show additional files, installed", onlyReviewFilesHidden, Secondary::refreshApp},
        {"show additional files, removed",
         [](auto& f) {
             onlyReviewFilesHidden(f);
             f.mode = Mode::removedAppLeftovers;
         },
         Secondary::refreshInventory},
        {"preview with only review files hidden but some selected",
         [](auto& f) {
             // One selected item is enough to turn the main action from revealing files to
             // previewing; revealing them then becomes the second action.
             onlyReviewFilesHidden(f);
             f.selectedCandidateCount = 1;
         },
         Secondary::showAdditionalFiles},
        {"preview, installed", [](auto&) {}, Secondary::refreshApp},
        {"preview, removed", [](auto& f) { f.mode = Mode::removedAppLeftovers; },
         Secondary::refreshInventory},
        {"move", previewedSelection, Secondary::previewRemoval},
    };
    for (const Case& c : cases) {
        const AppUninstallActionFacts f = withFacts(c.change);
        // The primary action must come from the same facts, because the secondary rules depend on
        // which one was chosen.
        const std::optional<AppUninstallSecondaryAction> secondary =
            appUninstallSecondaryAction(appUninstallPrimaryAction(f), f);
        EXPECT_EQ(secondary ? std::optional(secondary->kind) : std::nullopt, c.expected) << c.name;
    }
}

TEST_F(AppUninstallPlanActionTextsTests, MoveTitleNamesTheBytesOfTheSelectionAsLastMeasured) {
    // The figure is the selection's 30 MiB, not an amount stored with the preview.
    EXPECT_EQ(primaryTitleOf(withFacts(previewedSelection)),
              "Move " + text.bytes(30 * mebibyte) + " to Trash");
    // Measured again after the preview (the disk or the selection changed): the new figure.
    EXPECT_EQ(primaryTitleOf(withFacts([](auto& f) {
                  previewedSelection(f);
                  f.selectedBytes = 90 * mebibyte;
              })),
              "Move " + text.bytes(90 * mebibyte) + " to Trash");
    EXPECT_EQ(primaryTitleOf(withFacts([](auto& f) {
                  previewedSelection(f);
                  // A zero amount drops the figure, giving a plain "Move to Trash" and not a title
                  // that promises 0 bytes.
                  f.selectedBytes = 0;
              })),
              "Move to Trash");
    EXPECT_EQ(primaryTitleOf(withFacts([](auto& f) {
                  f.isReviewFirstDominant = true;
                  // Here the figure is the size of the review files, although 30 MiB are selected
                  // as well.
                  f.reviewBytes = 600 * mebibyte;
              })),
              "Review " + text.bytes(600 * mebibyte) + " Next");
}

TEST_F(AppUninstallPlanActionTextsTests, SecondaryTitlesSayWhereThePreviewStands) {
    // The empty braces mean no permission step; this kind takes its title from the facts alone.
    const AppUninstallSecondaryAction preview{Secondary::previewRemoval, {}};
    EXPECT_EQ(secondaryActionTitle(preview, withFacts([](auto& f) {
                                       previewedSelection(f);
                                       // A preview exists, which by itself would read "Refresh
                                       // Preview"; the retryReady state takes precedence.
                                       f.accessState = State::retryReady;
                                   }),
                                   text),
              "Retry Preview");
    EXPECT_EQ(secondaryActionTitle(preview, withFacts(previewedSelection), text),
              "Refresh Preview");
    EXPECT_EQ(secondaryActionTitle(preview, safeSelection(), text), "Preview Removal");
    // The same key as the primary Show Additional Files, with its own English text.
    EXPECT_EQ(secondaryActionTitle({Secondary::showAdditionalFiles, {}}, safeSelection(), text),
              "Show Review Files");
    EXPECT_EQ(primaryTitleOf(withFacts(onlyReviewFilesHidden)), "Show Additional Files");
    EXPECT_EQ(secondaryActionTitle({Secondary::refreshInventory, {}}, safeSelection(), text),
              "Rescan Full List");
    // The words come from the step's own second label, "Check Again", and not from a fixed title
    // for this kind.
    EXPECT_EQ(secondaryActionTitle({Secondary::permissionSecondary,
                                    blockingStep(Mechanism::manualFallback, Mechanism::recheck)},
                                   safeSelection(), text),
              "Check Again");
}

TEST_F(AppUninstallPlanActionTextsTests, RunningLabelsFollowTheirOwnFlags) {
    // One running dry run, looked at from several buttons: the two preview buttons show
    // "Checking…", while those that move files get std::nullopt, meaning no running label.
    const AppUninstallActionFacts previewRunning =
        withFacts([](auto& f) { f.isDryRunRunning = true; });
    EXPECT_EQ(primaryActionRunningTitle({Primary::previewRemoval, {}}, previewRunning, text),
              "Checking…");
    // A second preview can't be started while the first is running.
    EXPECT_FALSE(isPrimaryActionEnabled({Primary::previewRemoval, {}}, previewRunning));
    EXPECT_EQ(primaryActionRunningTitle({Primary::moveToTrash, {}}, previewRunning, text),
              std::nullopt);
    EXPECT_EQ(secondaryActionRunningTitle({Secondary::previewRemoval, {}}, previewRunning, text),
              "Checking…");
    EXPECT_EQ(secondaryActionRunningTitle({Secondary::moveToTrash, {}}, previewRunning, text),
              std::nullopt);

    const AppUninstallActionFacts rechecking =
        withFacts([](auto& f) { f.isAccessRefreshing = true; });
    // The running label of a permission step depends on its mechanism: this one is itself the
    // re-check that is under way.
    const AppUninstallPrimaryAction recheckStep{Primary::permissionStep,
                                                blockingStep(Mechanism::recheck)};
    EXPECT_EQ(primaryActionRunningTitle(recheckStep, rechecking, text), "Re-checking…");
    EXPECT_EQ(primaryActionRunningTitle(recheckStep, rechecking, russianText), "Перепроверяем…");
    // Same facts, but the plain re-check action has no running label here, unlike a step whose
    // mechanism is the re-check.
    EXPECT_EQ(primaryActionRunningTitle({Primary::recheckAccess, {}}, rechecking, text),
              std::nullopt);
    // For the second button the step's second mechanism counts: choosing a folder comes first in
    // this step, and the label still says that access is being re-checked.
    EXPECT_EQ(
        secondaryActionRunningTitle({Secondary::permissionSecondary,
                                     blockingStep(Mechanism::chooseFolder, Mechanism::recheck)},
                                    rechecking, text),
        "Re-checking…");

    // Follows the building of the plan; the full rescan below follows the refresh of the
    // removed-app inventory instead.
    EXPECT_EQ(secondaryActionRunningTitle({Secondary::refreshApp, {}},
                                          withFacts([](auto& f) { f.isPlanBuilding = true; }),
                                          text),
              "Rechecking app…");
    EXPECT_EQ(secondaryActionRunningTitle(
                  {Secondary::refreshInventory, {}},
                  withFacts([](auto& f) { f.isRemovedAppInventoryRefreshing = true; }), text),
              "Rescanning…");
}

TEST_F(AppUninstallPlanActionTextsTests, MoveNeedsASelectionNothingRunningAndAVerifiedCaution) {
    struct Case {
        std::string name;
        Change change;
        bool canMove;
    };
    // The first case can be moved without any preview, since for a safe selection the preview only
    // affects which button is offered. Caution files need both a matching preview and an
    // acknowledgement, and the last three cases take away one of these or neither.
    const std::vector<Case> cases{
        {"a safe selection, no preview needed", [](auto&) {}, true},
        {"nothing selected", [](auto& f) { f.selectedCandidateCount = 0; }, false},
        {"a removal running", [](auto& f) { f.isApplyRunning = true; }, false},
        {"a re-check running", [](auto& f) { f.isAccessRefreshing = true; }, false},
        {"back from the settings", [](auto& f) { f.accessState = State::returnedFromSettings; },
         false},
        // The confirmation names and quits a running copy; the preview reads files only.
        {"the app running", [](auto& f) { f.isPlanAppRunning = true; }, true},
        {"caution not acknowledged",
         [](auto& f) {
             // The preview matches, so the missing acknowledgement is the sole obstacle.
             previewedSelection(f);
             cautionSelected(f);
         },
         false},
        {"caution acknowledged but previewedSelection for another selection",
         [](auto& f) {
             // The mirror image: acknowledged, but the preview is for other files, which the user
             // hasn't seen checked.
             previewedSelection(f);
             cautionSelected(f);
             f.cautionAcknowledged = true;
             f.previewMatchesSelection = false;
         },
         false},
        {"caution acknowledged and previewedSelection",
         [](auto& f) {
             previewedSelection(f);
             cautionSelected(f);
             f.cautionAcknowledged = true;
         },
         true},
    };
    for (const Case& c : cases) {
        const AppUninstallActionFacts f = withFacts(c.change);
        // The rule and the enabled state of the move button are checked on the same facts, so the
        // two can't drift apart.
        EXPECT_EQ(canMoveSelectionToTrash(f), c.canMove) << c.name;
        EXPECT_EQ(isPrimaryActionEnabled({Primary::moveToTrash, {}}, f), c.canMove) << c.name;
    }
    // Retry needs the retry itself as well.
    EXPECT_FALSE(isPrimaryActionEnabled({Primary::retryRemoval, {}}, safeSelection()));
    // The baseline already fulfils the conditions for a move, so canRetryMoveToTrash is what makes
    // the difference between these two checks.
    EXPECT_TRUE(isPrimaryActionEnabled({Primary::retryRemoval, {}},
                                       withFacts([](auto& f) { f.canRetryMoveToTrash = true; })));
}

TEST_F(AppUninstallPlanActionTextsTests, PreviewCountsThePreflightBeforeTheSelection) {
    struct Case {
        std::string name;
        Change change;
        bool canPreview;
    };
    // A preflight count, when there is one, decides alone: 0 blocks the preview although 2
    // candidates are selected. Without a preflight the selected count is used instead, so 2 allows
    // it and 0 does not.
    const std::vector<Case> cases{
        {"selected", [](auto&) {}, true},
        {"the preflight counts none", [](auto& f) { f.preflightSelectedCount = 0; }, false},
        {"no preflight, a selection", [](auto& f) { f.preflightSelectedCount.reset(); }, true},
        {"no preflight, no selection",
         [](auto& f) {
             // An absent count is not the same as zero; clearing it is what makes the selected
             // count matter.
             f.preflightSelectedCount.reset();
             f.selectedCandidateCount = 0;
         },
         false},
        {"a preview running", [](auto& f) { f.isDryRunRunning = true; }, false},
        {"a plan building", [](auto& f) { f.isPlanBuilding = true; }, false},
        {"a re-check running", [](auto& f) { f.isAccessRefreshing = true; }, false},
        {"back from the settings", [](auto& f) { f.accessState = State::returnedFromSettings; },
         false},
        // The confirmation names and quits a running copy; the preview reads files only.
        {"the app running", [](auto& f) { f.isPlanAppRunning = true; }, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(canPreviewRemoval(withFacts(c.change)), c.canPreview) << c.name;
}

TEST_F(AppUninstallPlanActionTextsTests, OtherButtonsHaveTheirOwnEnabledRules) {
    // Takes the kind directly, so a button's rule can be checked under facts that would have led
    // to another action.
    const auto primaryEnabled = [](Primary kind, const Change& change,
                                   std::optional<PermissionActionStep> s = std::nullopt) {
        return isPrimaryActionEnabled({kind, std::move(s)}, withFacts(change));
    };
    const auto secondaryEnabled = [](Secondary kind, const Change& change,
                                     std::optional<PermissionActionStep> s = std::nullopt) {
        return isSecondaryActionEnabled({kind, std::move(s)}, withFacts(change));
    };
    // Keeps the baseline, for rules that should hold or fail without any change.
    const Change none = [](auto&) {};
    const Change rechecking = [](auto& f) { f.isAccessRefreshing = true; };
    // One caution file exists but is not shown; the next change shows it. The pair separates
    // "there is something to reveal" from "it is already visible".
    const Change cautionHidden = [](auto& f) { f.cautionCandidateCount = 1; };
    const Change cautionShown = [](auto& f) {
        f.cautionCandidateCount = 1;
        f.includeCautionPaths = true;
    };

    EXPECT_TRUE(primaryEnabled(Primary::recheckAccess, none));
    EXPECT_FALSE(primaryEnabled(Primary::recheckAccess, rechecking));
    // The baseline has no caution files, so there is nothing to show.
    EXPECT_FALSE(primaryEnabled(Primary::showAdditionalFiles, none));
    EXPECT_TRUE(primaryEnabled(Primary::reviewForFullRemoval, cautionHidden));
    // Once the files are visible the button has done its work, and it is disabled until they are
    // hidden again.
    EXPECT_FALSE(primaryEnabled(Primary::reviewForFullRemoval, cautionShown));
    EXPECT_TRUE(secondaryEnabled(Secondary::showAdditionalFiles, cautionHidden));
    EXPECT_FALSE(secondaryEnabled(Secondary::showAdditionalFiles, cautionShown));
    // A running re-check blocks a step that would start another one, but not the folder choice
    // checked next.
    EXPECT_FALSE(
        primaryEnabled(Primary::permissionStep, rechecking, blockingStep(Mechanism::recheck)));
    EXPECT_TRUE(
        primaryEnabled(Primary::permissionStep, rechecking, blockingStep(Mechanism::chooseFolder)));

    // Needs an installed app that is selected and an inventory that isn't being refreshed; the
    // next three checks break one of these conditions each.
    EXPECT_TRUE(secondaryEnabled(Secondary::refreshApp, none));
    EXPECT_FALSE(secondaryEnabled(Secondary::refreshApp,
                                  [](auto& f) { f.mode = Mode::removedAppLeftovers; }));
    EXPECT_FALSE(secondaryEnabled(Secondary::refreshApp,
                                  [](auto& f) { f.hasSelectedInstalledApp = false; }));
    EXPECT_FALSE(secondaryEnabled(Secondary::refreshApp,
                                  [](auto& f) { f.isAppInventoryRefreshing = true; }));
    EXPECT_FALSE(secondaryEnabled(Secondary::refreshInventory,
                                  [](auto& f) { f.isRemovedAppInventoryRefreshing = true; }));
    // Opening the settings starts no check of its own, so a running one doesn't block it.
    EXPECT_TRUE(secondaryEnabled(Secondary::openAppManagement, rechecking));
    // The second button looks at the second mechanism. With the re-check in first place it stays
    // enabled during a running check; with the two swapped, as in the next check, it doesn't.
    EXPECT_TRUE(secondaryEnabled(Secondary::permissionSecondary, rechecking,
                                 blockingStep(Mechanism::recheck, Mechanism::manualFallback)));
    EXPECT_FALSE(secondaryEnabled(Secondary::permissionSecondary, rechecking,
                                  blockingStep(Mechanism::manualFallback, Mechanism::recheck)));
    // Without a second mechanism the button has nothing to do, even when nothing is running.
    EXPECT_FALSE(secondaryEnabled(Secondary::permissionSecondary, none,
                                  blockingStep(Mechanism::manualFallback)));
}

TEST_F(AppUninstallPlanActionTextsTests, TheFooterSaysWhyTheButtonsOfferWhatTheyOffer) {
    // Shared by the cases that end in asking for a preview, whichever rule leads there.
    const std::string previewFirst = "Run Preview Removal before the final destructive step.";
    struct Case {
        std::string name;
        Change change;
        std::string message;
    };
    // Ordered by precedence like the table of primary actions, with several rules true at once in
    // some rows. The message must fit the buttons shown, so a change in the order of one set of
    // rules has to be checked against the other.
    const std::vector<Case> cases{
        {"a re-check running beats a preview and a retry",
         [](auto& f) {
             // All of this would otherwise invite a move or a retry, but results may change while
             // access is being checked.
             previewedSelection(f);
             f.canRetryMoveToTrash = true;
             f.accessState = State::retryReady;
             f.isAccessRefreshing = true;
         },
         "Re-check access before previewing or removing files."},
        {"partial success with a retry",
         [](auto& f) {
             f.canRetryMoveToTrash = true;
             f.accessState = State::partialSuccess;
         },
         "Retry Removal reruns the same confirmed file set after the latest access check."},
        {"partial success without one",
         [](auto& f) {
             // The same state as in the case before, but with no retry. The text now explains that
             // just leftovers remain.
             previewedSelection(f);
             f.accessState = State::partialSuccess;
         },
         "The main app bundle is already gone. Use this screen to finish the remaining "
         "leftovers."},
        {"caution selected, not previewedSelection, before the review-first rule",
         [](auto& f) {
             // No preview yet, so the preview comes first; the prepared review message waits
             // although review files dominate.
             cautionSelected(f);
             f.isReviewFirstDominant = true;
             f.reviewMoreMessage = "review more";
         },
         previewFirst},
        {"previewed review-first files wait for their acknowledgement",
         [](auto& f) {
             // The preview is there, and now the acknowledgement is missing. The text names the
             // switch to turn on instead of showing the review message.
             cautionSelected(f);
             previewedSelection(f);
             f.isReviewFirstDominant = true;
             f.reviewMoreMessage = "review more";
         },
         "Turn on “I reviewed these files and want to continue.” above to move the selection, "
         "review-first files included, to the Trash."},
        {"acknowledged review-first files read as any previewed selection",
         [](auto& f) {
             // With the last condition met, the ordinary text returns and names the 30 MiB of the
             // selection.
             cautionSelected(f);
             previewedSelection(f);
             f.cautionAcknowledged = true;
         },
         "Primary action moves only the verified " + text.bytes(30 * mebibyte) + "."},
        {"review first dominates even after a preview",
         [](auto& f) {
             // No caution files are selected here, so there is nothing to acknowledge, and the
             // review message passed in with the facts is shown word for word.
             previewedSelection(f);
             f.isReviewFirstDominant = true;
             f.reviewMoreMessage = "review more";
         },
         "review more"},
        {"removed mode after a preview names no bytes",
         [](auto& f) {
             // Removed-app mode has its own sentence without figures, even though the selection
             // and the review files both have a size.
             previewedSelection(f);
             f.mode = Mode::removedAppLeftovers;
             f.reviewBytes = 5 * mebibyte;
         },
         "Keep one primary action here: move the verified selection to Trash."},
        {"installed after a preview, no review files", previewedSelection,
         "Primary action moves only the verified " + text.bytes(30 * mebibyte) + "."},
        {"installed after a preview with review files",
         [](auto& f) {
             // Two amounts that must not be mixed up: the 30 MiB that will be moved and the 5 MiB
             // of review files that stay.
             previewedSelection(f);
             f.reviewBytes = 5 * mebibyte;
         },
         "Primary action moves only " + text.bytes(30 * mebibyte) + ". " +
             text.bytes(5 * mebibyte) + " stay review-first until you inspect them."},
        {"a selection measured at 0\u00a0bytes reads 0",
         [](auto& f) {
             // Unlike the button title, which drops a zero amount, the footer writes it out.
             previewedSelection(f);
             f.selectedBytes = 0;
         },
         "Primary action moves only the verified " + text.bytes(0) + "."},
        {"review files hidden, nothing safe", onlyReviewFilesHidden,
         "Reveal review-first files only if you want to inspect more than the safe set."},
        {"review files shown",
         [](auto& f) {
             // Nothing is left to reveal, so the hint to do so gives way to the preview.
             onlyReviewFilesHidden(f);
             f.includeCautionPaths = true;
         },
         previewFirst},
        {"otherwise", [](auto&) {}, previewFirst},
    };
    for (const Case& c : cases)
        EXPECT_EQ(actionFooterMessage(withFacts(c.change), text), c.message) << c.name;
}

TEST_F(AppUninstallPlanActionTextsTests, TheMoreMenuListsAdditionalFilesOnlyWithCautionFiles) {
    using Item = AppUninstallMoreMenuItem;
    // Without caution files there are two entries, and permanent deletion is listed but disabled,
    // so its absence is never the sign that it isn't allowed.
    EXPECT_EQ(moreMenuItems(safeSelection(), text),
              (std::vector<Item>{{MenuKind::rescanFullList, "Rescan Full List", true},
                                 {MenuKind::deletePermanently, "Delete Permanently", false}}));
    // The toggle goes between the two entries, so deletion moves from index 1 to 2. Code or tests
    // that use positions must take this into account.
    const std::vector<Item> hidden = moreMenuItems(withFacts([](auto& f) {
                                                       f.cautionCandidateCount = 2;
                                                       f.canPermanentlyDelete = true;
                                                   }),
                                                   text);
    // Stops the test here on a wrong size, before the elements are accessed by index.
    ASSERT_EQ(hidden.size(), 3u);
    EXPECT_EQ(hidden[1], (Item{MenuKind::toggleAdditionalFiles, "Show Additional Files", true}));
    EXPECT_TRUE(hidden[2].isEnabled);
    // cautionSelected both adds a caution file and shows it, so the entry exists and its title
    // turns to hiding.
    EXPECT_EQ(moreMenuItems(withFacts(cautionSelected), text)[1].title, "Hide Additional Files");

    // The flag alone picks the badge; no other facts are passed in.
    EXPECT_EQ(previewStatusBadgeTitle(false, text), "Preview First");
    EXPECT_EQ(previewStatusBadgeTitle(true, text), "Preview Ready");
}

} // namespace
} // namespace kelvane
