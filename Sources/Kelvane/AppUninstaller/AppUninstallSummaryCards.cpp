/*
 * Builds the metric tiles for the uninstaller's next step and the cards that sum up a plan's
 * candidates, both from one overview snapshot. nextStepMetrics() picks a tile set by the step, the
 * preview and the selection. candidateSummaryCards() makes one card for each candidate group that
 * has members and sets their order. The review and unavailable cards choose their message from the
 * snapshot's state, such as whether review files are shown or which permission step blocks.
 * Nothing is stored, so a changed snapshot needs a new call.
 */
#include "Kelvane/AppUninstaller/AppUninstallSummaryCards.h"

#include "Kelvane/AppUninstaller/AppUninstallCandidatePartition.h"
#include "Kelvane/AppUninstaller/AppUninstallPlanHero.h"
#include "Kelvane/AppUninstaller/AppUninstallerPermissionTexts.h"
#include "Kelvane/AppUninstaller/AppUninstallerText.h"
#include "Support/Paths.h"

#include <algorithm>

namespace kelvane {

namespace {

using CandidateGroup = AppUninstallCandidateGroup;

std::string reclaimableTileTitle(const AppUninstallerText& text) {
    return text.keyed("common.reclaimable", "Reclaimable");
}

std::string selectedReclaimableTitle(const AppUninstallerText& text) {
    return text.keyed("app_uninstaller.metric.selected_reclaimable", "Selected Reclaimable");
}

// The first figure is safeStepBytes() with or without a preview; only the title changes, and it
// speaks of the selection just while no preview exists.
std::vector<AppUninstallMetricTile>
reviewMoreMetricTiles(const AppUninstallOverviewSnapshot& snapshot,
                      const AppUninstallerText& text) {
    return {
        {snapshot.preview ? reclaimableTileTitle(text) : selectedReclaimableTitle(text),
         text.bytes(snapshot.safeStepBytes())},
        {text.keyed("app_uninstaller.summary.needs_review", "Review First"),
         text.bytes(reviewBytes(snapshot.plan))},
    };
}

// Needs snapshot.preview to hold a value, which nextStepMetrics() checks before the call. With 3
// successes in 5 attempts the first tile reads "3/5".
std::vector<AppUninstallMetricTile>
previewResultMetricTiles(const AppUninstallOverviewSnapshot& snapshot,
                         const AppUninstallerText& text) {
    std::vector<AppUninstallMetricTile> tiles{
        {text.keyed("app_uninstaller.preview.summary.items", "Files Previewed"),
         text.count(snapshot.preview->successfulItemsCount) + "/" +
             text.count(snapshot.preview->attemptedItemsCount)},
        {reclaimableTileTitle(text), text.bytes(snapshot.safeStepBytes())},
    };
    // Zero issues get no tile, so the row has two tiles without error messages and three with
    // them.
    if (snapshot.errorMessageCount > 0)
        tiles.push_back({text.keyed("app_uninstaller.preview.summary.errors", "Issues"),
                         text.count(snapshot.errorMessageCount)});
    return tiles;
}

std::vector<AppUninstallMetricTile>
selectionMetricTiles(const AppUninstallOverviewSnapshot& snapshot, const AppUninstallerText& text) {
    return {
        {text.keyed("app_uninstaller.metric.selected_paths", "Selected Paths"),
         text.count(snapshot.selectedCount)},
        {selectedReclaimableTitle(text), text.bytes(snapshot.selectedBytes)},
    };
}

// Classifies the candidates anew on each call. The unavailable group includes files already gone
// from the disk, so its count can exceed stillPresentUnavailableCount().
int candidateCountIn(const AppUninstallOverviewSnapshot& snapshot, CandidateGroup group) {
    return static_cast<int>(
        std::ranges::count_if(snapshot.plan.candidates, [group](const UninstallCandidate& c) {
            return appUninstallCandidateGroup(c) == group;
        }));
}

// The sentence's plural form and the first figure use the same count, so the two agree.
AppUninstallSummaryCard removableCard(const AppUninstallOverviewSnapshot& snapshot,
                                      const AppUninstallerText& text) {
    const int count = candidateCountIn(snapshot, CandidateGroup::removable);
    return {std::string("removable"),
            KLFeedbackTone::success,
            text.keyed("app_uninstaller.summary.can_remove_now", "Removable Now"),
            text.plural("app_uninstaller.summary.removable.message",
                        "{count, plural, =1 {# file can move through preview and removal without "
                        "extra review.} other {# files can move through preview and removal "
                        "without extra review.}}",
                        count),
            {text.count(count), text.bytes(removableBytes(snapshot.plan))},
            AppUninstallSummaryCardAction::none,
            {}};
}

// The first match wins. When review files dominate, the message sets the safe step's bytes against
// the review bytes, even while those files are hidden; otherwise it depends on whether they are
// shown.
std::string reviewSummaryMessage(const AppUninstallOverviewSnapshot& snapshot,
                                 const AppUninstallerText& text) {
    if (isReviewFirstDominant(snapshot))
        return reviewMoreMessage(snapshot.plan, snapshot.safeStepBytes(), text);
    if (!snapshot.includesCautionPaths)
        return text.keyed("app_uninstaller.summary.review.message.hidden",
                          "Review-first files are hidden until you explicitly reveal them. That "
                          "keeps the default path focused on safer removals.");
    return text.keyed("app_uninstaller.summary.review.message.visible",
                      "These files may include shared data. Keep them visible, inspect the paths, "
                      "then acknowledge before apply.");
}

// The action is the toggle in both states; only its title follows includesCautionPaths, so the
// button names what the next press does.
AppUninstallSummaryCard reviewCard(const AppUninstallOverviewSnapshot& snapshot,
                                   const AppUninstallerText& text) {
    return {std::string("review"),
            KLFeedbackTone::warning,
            text.keyed("app_uninstaller.summary.needs_review", "Review First"),
            reviewSummaryMessage(snapshot, text),
            {text.count(candidateCountIn(snapshot, CandidateGroup::review)),
             text.bytes(reviewBytes(snapshot.plan))},
            AppUninstallSummaryCardAction::toggleReviewFiles,
            snapshot.includesCautionPaths
                ? text.keyed("app_uninstaller.additional_files.hide", "Hide Review Files")
                : text.keyed("app_uninstaller.additional_files.show", "Show Review Files")};
}

// Both the blocking step and its recommended root path must be present, since they are
// dereferenced here. unavailableSummaryMessage() calls this only for a folder target other than
// none.
std::string folderStepMessage(const AppUninstallOverviewSnapshot& snapshot, int unavailableCount,
                              const AppUninstallerText& text) {
    const std::string folder =
        abbreviatedHomePath(*snapshot.blockingPermissionStep->recommendedRootPath, snapshot.home);
    // The library wording says the application can be seen, so the removed mode gets the general
    // folder sentence instead. plural() settles the count first and leaves the %@ marks, which
    // format() fills in order: application name, then folder.
    if (!snapshot.isRemovedMode() &&
        blockingFolderStepTarget(snapshot) == AppUninstallFolderStepTarget::homeLibrary)
        return text.format(
            text.plural(
                "app_uninstaller.summary.unavailable.message.library_step",
                "{count, plural, =1 {Kelvane can already see %@, but # file in %@ stays "
                "unavailable until you choose that folder.} other {Kelvane can already see %@, but "
                "# files in %@ stay unavailable until you choose that folder.}}",
                unavailableCount),
            snapshot.plan.app.displayName, folder);
    return text.format(text.keyed("app_uninstaller.summary.unavailable.message.folder_step",
                                  "Kelvane still needs explicit folder access to %@ before these "
                                  "unavailable files can be trusted."),
                       folder);
}

// The first matching cause wins, so the order of the checks decides what the user is told.
// unavailableCard() calls this only when at least one unavailable file is still present, and the
// count covers those alone: with 5 unavailable candidates of which 2 are gone, the default message
// speaks of 3.
std::string unavailableSummaryMessage(const AppUninstallOverviewSnapshot& snapshot,
                                      const AppUninstallerText& text) {
    const int count = stillPresentUnavailableCount(snapshot.plan);
    if (blockingFolderStepTarget(snapshot) != AppUninstallFolderStepTarget::none)
        return folderStepMessage(snapshot, count, text);
    if (snapshot.deniedApplicationBundlePath)
        return text.format(
            text.keyed("app_uninstaller.summary.unavailable.message.denied_bundle",
                       "The system is still blocking %@ inside Kelvane. Remove it manually in "
                       "the file manager, then come back for leftover cleanup."),
            std::string(lastPathComponent(*snapshot.deniedApplicationBundlePath)));
    // Asks for the plan's total, not the unavailable group's: a plan whose removable files have a
    // measured size passes over this message even when its blocked files add up to zero.
    if (snapshot.plan.totalEstimatedBytes() == 0 && count > 0)
        return text.keyed("app_uninstaller.summary.unavailable.message.unmeasured",
                          "The system is still blocking leftover files, and Kelvane cannot "
                          "measure their size yet. Grant access or open the paths in the file "
                          "manager to review them manually.");
    // A pending check is tested before retryReady, so a recent access change asks for a re-check
    // first, and the retry is offered only once no check is pending.
    if (snapshot.isAccessCheckPending())
        return text.keyed(
            "app_uninstaller.summary.unavailable.message.refresh_needed",
            "You changed access recently. Re-check access before trusting this blocked state.");
    if (snapshot.accessState == AppUninstallAccessState::retryReady)
        return text.keyed("app_uninstaller.retry_ready.message",
                          "Permissions updated! Try removing the app again — click Retry Preview "
                          "or Retry Removal below. If it still fails, check that your user account "
                          "may write to the app's folders.");
    return text.plural("app_uninstaller.summary.unavailable.message.default",
                       "{count, plural, =1 {The system is still blocking # file. Treat this as a "
                       "permissions blocker, not as a broken uninstall result.} other {The system "
                       "is still blocking # files. Treat this as a permissions blocker, not as a "
                       "broken uninstall result.}}",
                       count);
}

// unavailableCard() returns either this card or the blocked variant, both under the same id. Every
// candidate counted here is gone, hence the fixed zero size, the info tone and no action.
AppUninstallSummaryCard goneCard(const AppUninstallOverviewSnapshot& snapshot,
                                 const AppUninstallerText& text) {
    const int count = candidateCountIn(snapshot, CandidateGroup::unavailable);
    return {std::string("unavailable"),
            KLFeedbackTone::info,
            text.keyed("app_uninstaller.summary.unavailable", "Unavailable"),
            text.plural("app_uninstaller.summary.unavailable.message.gone",
                        "{count, plural, =1 {# file is already gone from the disk, so there is "
                        "nothing left to remove there.} other {# files are already gone from the "
                        "disk, so there is nothing left to remove there.}}",
                        count),
            {text.count(count), text.bytes(0)},
            AppUninstallSummaryCardAction::none,
            {}};
}

AppUninstallSummaryCard unavailableCard(const AppUninstallOverviewSnapshot& snapshot,
                                        const AppUninstallerText& text) {
    // A candidate that went from the disk after the plan was built is unavailable too, but no
    // permission brings it back: the card must not send the user to grant access for it.
    if (stillPresentUnavailableCount(snapshot.plan) == 0)
        return goneCard(snapshot, text);
    // At least one file is still present from here on, so a sum of 0 means an unknown size: 2
    // blocked files of 0 bytes show the unknown-size text instead of zero.
    const std::int64_t bytes = unavailableBytes(snapshot.plan);
    AppUninstallSummaryCard card{
        std::string("unavailable"),
        KLFeedbackTone::warning,
        text.keyed("app_uninstaller.summary.unavailable", "Unavailable"),
        unavailableSummaryMessage(snapshot, text),
        {text.count(candidateCountIn(snapshot, CandidateGroup::unavailable)),
         bytes == 0 ? unknownSizeText(text) : text.bytes(bytes)},
        AppUninstallSummaryCardAction::openAppManagement,
        text.keyed("common.open_app_management", "How to Grant Access")};
    // A concrete step replaces the general guidance. Action and title must change together, or the
    // button would announce one thing and do another.
    if (snapshot.blockingPermissionStep) {
        card.action = AppUninstallSummaryCardAction::blockingPermissionStep;
        card.actionTitle =
            permissionStepButtonTitle(*snapshot.blockingPermissionStep, true, snapshot.home, text);
    }
    return card;
}

} // namespace

// The checking state comes first and returns no tiles. An afterPreview step without a preview
// falls through to the selection tiles, and with nothing selected the result is a default one. The
// preview test guards previewResultMetricTiles(), which dereferences the preview.
AppUninstallNextStepMetrics nextStepMetrics(const AppUninstallOverviewSnapshot& snapshot,
                                            AppUninstallNextStep step,
                                            const AppUninstallerText& text) {
    if (step == AppUninstallNextStep::checking)
        return {true, {}};
    if (step == AppUninstallNextStep::reviewMore)
        return {false, reviewMoreMetricTiles(snapshot, text)};
    if (step == AppUninstallNextStep::afterPreview && snapshot.preview)
        return {false, previewResultMetricTiles(snapshot, text)};
    if (snapshot.selectedCount > 0)
        return {false, selectionMetricTiles(snapshot, text)};
    return {};
}

// The usual order is removable, review, unavailable. With reviewFirstDominant the review card goes
// in at the front, giving review, removable, unavailable; the unavailable card is appended after
// that step and so stays last. A group without candidates gives no card. The flag sets the order
// only: the review card's message asks isReviewFirstDominant() itself.
std::vector<AppUninstallSummaryCard>
candidateSummaryCards(const AppUninstallOverviewSnapshot& snapshot, bool reviewFirstDominant,
                      const AppUninstallerText& text) {
    std::vector<AppUninstallSummaryCard> ordered;
    if (snapshot.hasCandidatesIn(CandidateGroup::removable))
        ordered.push_back(removableCard(snapshot, text));
    if (snapshot.hasCandidatesIn(CandidateGroup::review))
        ordered.insert(reviewFirstDominant ? ordered.begin() : ordered.end(),
                       reviewCard(snapshot, text));
    if (snapshot.hasCandidatesIn(CandidateGroup::unavailable))
        ordered.push_back(unavailableCard(snapshot, text));
    return ordered;
}

} // namespace kelvane
