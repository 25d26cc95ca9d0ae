/*
 * Derives the hero's message, badge, tint and identity texts, and the order of the blocks below
 * it, from one overview snapshot. The message and badge functions are ordered rule lists in which
 * the first match returns, so moving a check changes what the user reads. heroMessage splits by
 * mode into two such lists, and the installed one leans on the folder-step, dominance and
 * verified-step helpers at the end of the chain. Nothing here keeps state between calls, so
 * results agree with each other only when they come from the same snapshot.
 */
#include "Kelvane/AppUninstaller/AppUninstallPlanHero.h"

#include "Kelvane/AppUninstaller/AppUninstallCandidatePartition.h"
#include "Kelvane/AppUninstaller/AppUninstallerPermissionTexts.h"
#include "Kelvane/AppUninstaller/AppUninstallerText.h"
#include "Kelvane/AppUninstaller/RemovedAppLeftoverCardTexts.h"
#include "Support/Paths.h"

#include <algorithm>

namespace kelvane {

namespace {

bool hasReviewCandidates(const AppUninstallOverviewSnapshot& snapshot) {
    return snapshot.hasCandidatesIn(AppUninstallCandidateGroup::review);
}

// Rules for an app that is already gone, from what stops the user to the plain invitation. A
// pending access check comes first because the later rules judge candidates that the check may
// still change.
std::string removedHeroMessage(const AppUninstallOverviewSnapshot& snapshot,
                               const AppUninstallerText& text) {
    if (snapshot.isAccessCheckPending())
        return text.keyed("app_uninstaller.hero.message.recheck_access",
                          "Finish the access check first so protected leftovers stop looking "
                          "like a broken uninstall flow.");
    if (snapshot.isOnlyUnavailable())
        return text.format(
            text.keyed("app_uninstaller.hero.message.unavailable_only",
                       "%@ is currently blocked by the system. Check the folder's owner and "
                       "permissions, re-check access, then refresh this app."),
            snapshot.plan.app.displayName);
    if (snapshot.preview.has_value())
        return text.keyed("app_uninstaller.hero.message.preview_ready",
                          "Preview is complete. If the grouped files look correct, the next step "
                          "is moving them to Trash.");
    // All three conditions must hold. With a single removable candidate left, the default message
    // below still applies, since there is something to preview without revealing the review group.
    if (!snapshot.includesCautionPaths &&
        !snapshot.hasCandidatesIn(AppUninstallCandidateGroup::removable) &&
        hasReviewCandidates(snapshot))
        return text.keyed("app_uninstaller.hero.message.review_hidden",
                          "Safe files are exhausted. Reveal the review-first group if you want to "
                          "inspect more leftovers.");
    // Reached only without a preview, because the preview rule above has already returned; that is
    // why the text can ask for Preview Removal.
    if (snapshot.hasSelectedCautionCandidates)
        return text.keyed("app_uninstaller.hero.message.caution_selected",
                          "You included review-first files. Confirm that choice below, then "
                          "run Preview Removal.");
    return text.keyed("app_uninstaller.hero.message.default",
                      "Start with Preview Removal. The screen is grouped so safe, "
                      "review-first, and blocked files do not compete with each other.");
}

std::string installedCautionSelectedMessage(const AppUninstallerText& text) {
    return text.keyed("app_uninstaller.hero.message.caution_selected",
                      "You included review-first files. Confirm them below, then run "
                      "Preview Removal to validate the final reclaimable set.");
}

// The three patterns fill AppUninstallVerifiedStepWording by position: review pending, unavailable
// pending, complete. Swapping them compiles but pairs the wrong sentence with the amounts.
std::string installedPreviewMessage(const AppUninstallOverviewSnapshot& snapshot,
                                    const AppUninstallerText& text) {
    return verifiedStepMessage(
        snapshot,
        {text.keyed("app_uninstaller.hero.message.preview_ready.installed_review_pending",
                    "Only %@ are verified for this step. %@ still need review before they can "
                    "join the Trash action."),
         text.keyed("app_uninstaller.hero.message.preview_ready.installed_unavailable_pending",
                    "Only %@ are verified for this step. %@ remain blocked by the system and "
                    "stay outside the Trash action."),
         text.keyed("app_uninstaller.hero.message.preview_ready.installed",
                    "Preview is complete. %@ verified and ready for removal.")},
        text);
}

// Rules for an app that is still installed. A missing folder grant outranks the rest, then come
// the access state, the review-first choices and the preview.
std::string installedHeroMessage(const AppUninstallOverviewSnapshot& snapshot,
                                 const AppUninstallerText& text) {
    switch (blockingFolderStepTarget(snapshot)) {
    case AppUninstallFolderStepTarget::homeLibrary:
        return text.keyed("app_uninstaller.hero.message.library_step",
                          "Kelvane can already see the app bundle, but app data in ~/Library "
                          "stays unavailable until you choose that folder.");
    case AppUninstallFolderStepTarget::otherFolder:
        // The first placeholder takes the app name and the second the folder. Both dereferences
        // are covered by blockingFolderStepTarget, which returns otherFolder only when the step
        // and its recommended root path exist.
        return text.format(
            text.keyed("app_uninstaller.hero.message.folder_step",
                       "Kelvane can already list %@, but sandboxed removal still needs explicit "
                       "access to %@ before preview or removal."),
            snapshot.plan.app.displayName,
            abbreviatedHomePath(*snapshot.blockingPermissionStep->recommendedRootPath,
                                snapshot.home));
    // No folder is asked for, so control leaves the switch and the rules below decide.
    case AppUninstallFolderStepTarget::none:
        break;
    }
    if (snapshot.isAccessCheckPending())
        return text.keyed("app_uninstaller.hero.message.recheck_access",
                          "The owner or permissions of protected app data may have changed. "
                          "Re-check access so the unavailable segment reflects the real "
                          "blocker.");
    if (snapshot.isOnlyUnavailable())
        return text.keyed("app_uninstaller.hero.message.unavailable_only",
                          "Detected size is currently dominated by protected data. Re-check "
                          "access to confirm what can actually be reviewed or removed.");
    // Stands before the preview rule, so that a stored preview does not announce completion while
    // the caution selection still calls for another run.
    if (snapshot.hasUnpreviewedCautionSelection())
        return installedCautionSelectedMessage(text);
    // Also outranks the preview: while a large review group is hidden, the user is pointed to it
    // even after a preview has finished.
    if (isReviewFirstDominant(snapshot))
        return reviewMoreMessage(snapshot.plan, snapshot.safeStepBytes(), text);
    if (snapshot.preview.has_value())
        return installedPreviewMessage(snapshot, text);
    // Catches a caution selection when no preview is stored. With a preview, the rule above has
    // returned, and the earlier unpreviewed check covers a selection that needs a new run.
    if (snapshot.hasSelectedCautionCandidates)
        return installedCautionSelectedMessage(text);
    return text.keyed("app_uninstaller.hero.message.default",
                      "Detected size shows the app bundle plus app-owned data found so far. "
                      "Preview confirms what can actually be removed.");
}

} // namespace

// The comparison is strict. With review at 536,870,912 bytes and a safe step of 268,435,456,
// (review - 1) / 2 is 268,435,455, so exactly twice is not enough; one byte less in the safe step
// makes it true. The threshold test runs first, so review - 1 is never taken from a zero or
// negative amount.
bool isReviewFirstDominant(const AppUninstallOverviewSnapshot& snapshot) {
    // Revealing the review-first files ends the dominance at once, whatever their size, and with
    // it the cards-first order and the texts that depend on it.
    if (snapshot.isRemovedMode() || snapshot.includesCautionPaths)
        return false;
    const std::int64_t review = reviewBytes(snapshot.plan);
    const std::int64_t safeStep = snapshot.safeStepBytes();
    // review > 2 × max(safe step, 1), written so that no product can overflow.
    return review >= reviewFirstDominanceThresholdBytes &&
           (review - 1) / 2 >= std::max<std::int64_t>(safeStep, 1);
}

std::vector<AppUninstallOverviewBlock>
overviewBlocks(const AppUninstallOverviewSnapshot& snapshot) {
    using Block = AppUninstallOverviewBlock;
    std::vector<Block> blocks{Block::nextStep};
    if (snapshot.errorMessageCount > 0)
        blocks.push_back(Block::previewIssues);
    // Both branches add the same two blocks and differ only in order. An installed app with
    // preview errors and dominant review data yields nextStep, previewIssues, summaryCards,
    // composition; without either it yields nextStep, composition, summaryCards.
    if (isReviewFirstDominant(snapshot))
        blocks.insert(blocks.end(), {Block::summaryCards, Block::composition});
    else
        blocks.insert(blocks.end(), {Block::composition, Block::summaryCards});
    if (snapshot.isRemovedMode() && snapshot.plan.cautionCandidateCount() >= 1)
        blocks.push_back(Block::additionalFiles);
    // Independent of the mode, unlike the additional files above, so a removed app can show both
    // blocks.
    if (snapshot.hasSelectedCautionCandidates)
        blocks.push_back(Block::cautionPaths);
    return blocks;
}

std::string heroMessage(const AppUninstallOverviewSnapshot& snapshot,
                        const AppUninstallerText& text) {
    // Partial success is tested before the mode, so its message replaces both rule lists,
    // including their access and preview rules.
    if (snapshot.accessState == AppUninstallAccessState::partialSuccess)
        return text.keyed("app_uninstaller.hero.message.partial_success",
                          "Kelvane already removed the app bundle. This workspace now focuses on "
                          "the leftover files that still remain.");
    return snapshot.isRemovedMode() ? removedHeroMessage(snapshot, text)
                                    : installedHeroMessage(snapshot, text);
}

// Orange is decided before the preview is looked at. A finished preview therefore stays orange
// while the plan has review candidates, even a group far too small to be dominant.
AppUninstallTint heroTint(const AppUninstallOverviewSnapshot& snapshot) {
    if (snapshot.accessState == AppUninstallAccessState::partialSuccess ||
        snapshot.isOnlyUnavailable() || snapshot.isAccessCheckPending() ||
        hasReviewCandidates(snapshot))
        return AppUninstallTint::orange;
    return snapshot.preview.has_value() ? AppUninstallTint::green : AppUninstallTint::blue;
}

// Pending access and fully blocked data come first in both modes; after that each mode has its own
// order. Partial success has no badge of its own and falls through these same rules.
std::string heroBadgeTitle(const AppUninstallOverviewSnapshot& snapshot,
                           const AppUninstallerText& text) {
    const bool removed = snapshot.isRemovedMode();
    if (snapshot.isAccessCheckPending())
        return removed ? text.keyed("app_uninstaller.hero.badge.recheck", "Re-check Access")
                       : text.keyed("app_uninstaller.hero.badge.recheck", "Needs Access");
    if (snapshot.isOnlyUnavailable())
        return removed ? text.keyed("app_uninstaller.hero.badge.blocked", "Blocked")
                       : text.keyed("app_uninstaller.hero.badge.blocked", "Mostly Blocked");
    const auto previewReady = [&] {
        return text.keyed("app_uninstaller.hero.badge.preview_ready", "Preview Ready");
    };
    if (removed) {
        // For a removed app a preview outranks remaining review candidates, so the badge can say
        // the preview is ready while heroTint is orange.
        if (snapshot.preview.has_value())
            return previewReady();
        if (hasReviewCandidates(snapshot))
            return text.keyed("app_uninstaller.hero.badge.review", "Review First");
        return text.keyed("app_uninstaller.hero.badge.ready", "Can Remove");
    }
    const auto detectedData = [&] {
        return text.keyed("app_uninstaller.hero.badge.review", "Detected Data");
    };
    // These two cases outrank the preview, in line with the order in installedHeroMessage. Review
    // candidates alone are weaker and are tested only after it: a 10 MB review group with a 1 GB
    // safe step shows Preview Ready once a preview exists.
    if (snapshot.hasUnpreviewedCautionSelection() || isReviewFirstDominant(snapshot))
        return detectedData();
    if (snapshot.preview.has_value())
        return previewReady();
    if (hasReviewCandidates(snapshot))
        return detectedData();
    return text.keyed("app_uninstaller.hero.badge.ready", "Detected Size");
}

AppUninstallHeroIdentity heroIdentity(const AppUninstallOverviewSnapshot& snapshot,
                                      const AppUninstallerText& text) {
    const InstalledAppDescriptor& app = snapshot.plan.app;
    AppUninstallHeroIdentity identity;
    identity.eyebrow =
        snapshot.isRemovedMode()
            ? text.keyed("app_uninstaller.hero.eyebrow.removed", "Removed App Leftovers")
            : text.keyed("app_uninstaller.hero.eyebrow.installed", "Installed App");
    identity.title = app.displayName;
    identity.bundleIDLine =
        app.bundleID ? *app.bundleID
                     : text.keyed("app_uninstaller.bundle_id_unavailable", "Bundle ID unavailable");
    identity.pathLine =
        snapshot.isRemovedMode() ? removedAppSourceBadgeText(snapshot.plan, text) : app.bundlePath;
    // An empty version counts as missing, so the line stays empty instead of showing the label
    // without a number. The bundle identifier above is treated differently: only an absent one
    // gets the fallback.
    if (app.version && !app.version->empty())
        identity.versionLine =
            text.format(text.keyed("app_uninstaller.version.value", "Version %@"), *app.version);
    return identity;
}

// Names at most one leftover amount, and review outranks blocked. With 300 MB verified, 50 MB to
// review and 20 MB blocked, the text gives 300 MB and 50 MB and leaves the blocked data out. Each
// pattern must take the verified amount first.
std::string verifiedStepMessage(const AppUninstallOverviewSnapshot& snapshot,
                                const AppUninstallVerifiedStepWording& wording,
                                const AppUninstallerText& text) {
    const std::string verified = text.bytes(snapshot.safeStepBytes());
    if (const std::int64_t review = reviewBytes(snapshot.plan); review >= 1)
        return text.format(wording.reviewPending, verified, text.bytes(review));
    if (const std::int64_t unavailable = unavailableBytes(snapshot.plan); unavailable >= 1)
        return text.format(wording.unavailablePending, verified, text.bytes(unavailable));
    return text.format(wording.complete, verified);
}

// Yields a folder target only for a step that exists, is granted by choosing a folder and names a
// root path. Callers rely on this when they dereference the step after a result other than none.
AppUninstallFolderStepTarget
blockingFolderStepTarget(const AppUninstallOverviewSnapshot& snapshot) {
    const std::optional<PermissionActionStep>& step = snapshot.blockingPermissionStep;
    if (!step || step->mechanism != PermissionGrantMechanism::chooseFolder ||
        !step->recommendedRootPath)
        return AppUninstallFolderStepTarget::none;
    // The comparison is on text, so both paths go through the same standardising call first. Only
    // the Library folder itself matches: for the home /Users/me, /Users/me/Library gives
    // homeLibrary, while /Users/me/Library/Containers gives otherFolder.
    const std::string library = standardizedFilePath(snapshot.home + "/Library", "/");
    return standardizedFilePath(*step->recommendedRootPath, "/") == library
               ? AppUninstallFolderStepTarget::homeLibrary
               : AppUninstallFolderStepTarget::otherFolder;
}

} // namespace kelvane
