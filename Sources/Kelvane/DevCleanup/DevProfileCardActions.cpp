/*
 * Decides what a profile card offers: one prominent action, the entries of its "More" menu, their
 * titles and whether they are enabled. The functions keep no state and read everything from the
 * card signature, so equal signatures give equal results. Control starts at primaryCardAction(),
 * which picks the next step from readiness, risk and workflow progress; its result is then passed
 * to the functions for the disabled state, the title and the menu. The menu leaves that action
 * out, so the same step does not appear twice.
 */
#include "Kelvane/DevCleanup/DevProfileCardActions.h"

#include "Kelvane/Core/LocalizationLookup.h"

namespace kelvane {

namespace {

using Primary = DevProfileCardPrimaryAction;
using Menu = DevProfileCardMenuAction;

// Profiles whose items are picked one by one. primaryCardAction() asks this only for the caution
// level, where these go straight to the review without passing through dry run and preflight.
bool isItemReviewProfile(DevProfileID id) {
    return id == DevProfileID::xcodeArchives || id == DevProfileID::xcodeCoreSimulator ||
           id == DevProfileID::xcodeDeviceSupport || id == DevProfileID::androidEmulatorArtifacts;
}

Primary workflowStep(const DevProfileCardSignature& card) {
    // Read from the end of the workflow backwards: a guided apply that can be confirmed wins over
    // the rest, then a dry run that is missing or out of date, and only with a fresh one does the
    // preflight come up.
    if (card.canConfirmGuidedApply)
        return Primary::reviewAndApply;
    return card.requiresFreshDryRun ? Primary::dryRun : Primary::runPreflight;
}

bool isDryRunBlocked(const DevProfileCardSignature& card) {
    // Stopping Docker blocks a dry run for the Docker profile alone; other cards are unaffected.
    return !card.isReady() || card.isDryRunRunning ||
           (card.isDocker() && card.isDockerStopInProgress);
}

bool isPreflightBlocked(const DevProfileCardSignature& card) {
    // An unready card may still run its preflight when it keeps that entry while unready. A
    // preflight already running blocks a second one either way.
    return !(card.isReady() || card.keepsPreflightWhileUnready()) || card.isPreflightRunning;
}

// The Docker profile's preflight runs inside its sheet, except while Docker is missing: then
// the menu keeps it, so that the card can say what unblocks the profile.
bool showsPreflightEntry(const DevProfileCardSignature& card) {
    return !card.isDocker() || card.keepsPreflightWhileUnready();
}

std::string toggleTitle(const DevProfileCardSignature& card, LocalizationLookup& lookup) {
    return card.isExpanded ? lookup.localizedString("common.hide_items", "Hide Items")
                           : lookup.localizedString("common.view_items", "View Items");
}

std::string preflightTitle(const DevProfileCardSignature& card, LocalizationLookup& lookup) {
    return card.guidedPreflight.isPresent
               ? lookup.localizedString("dev_cleanup.action.rerun_guided_preflight",
                                        "Re-run Preflight")
               : lookup.localizedString("dev_cleanup.action.run_guided_preflight",
                                        "Run Guided Preflight");
}

} // namespace

DevProfileCardPrimaryAction primaryCardAction(const DevProfileCardSignature& card) {
    // Comes before the risk, so a card that is not ready offers nothing but its items, whatever
    // its level.
    if (!card.isReady())
        return Primary::toggleItems;
    switch (card.detection.profile.risk) {
    case RiskLevel::safe:
        // A safe profile that cannot be applied now falls back to a dry run instead of showing a
        // dead button.
        return card.canApplySafe ? Primary::applySafe : Primary::dryRun;
    case RiskLevel::caution:
        return isItemReviewProfile(card.id()) ? Primary::reviewAndApply : workflowStep(card);
    case RiskLevel::dangerous:
        // Docker is never led to the preflight as its main action: it goes from the dry run
        // directly to the review, whose sheet contains the preflight.
        if (card.isDocker())
            return card.requiresFreshDryRun ? Primary::dryRun : Primary::reviewAndApply;
        // Other dangerous profiles must have their items open before a workflow step is offered,
        // so the first click on a collapsed card only reveals what would be removed.
        return card.isExpanded ? workflowStep(card) : Primary::toggleItems;
    }
    return Primary::toggleItems;
}

bool isPrimaryCardActionDisabled(DevProfileCardPrimaryAction action,
                                 const DevProfileCardSignature& card) {
    switch (action) {
    case Primary::toggleItems:
        return false;
    case Primary::dryRun:
        return isDryRunBlocked(card);
    case Primary::runPreflight:
        // The main button also waits for a running Docker stop, which the menu entry for the same
        // step does not do.
        return isPreflightBlocked(card) || (card.isDocker() && card.isDockerStopInProgress);
    case Primary::reviewAndApply:
        return !card.canStartGuidedApply;
    case Primary::applySafe:
        return !card.canApplySafe;
    }
    // A value outside the enum leaves the button disabled.
    return true;
}

std::string primaryCardActionTitle(DevProfileCardPrimaryAction action,
                                   const DevProfileCardSignature& card,
                                   LocalizationLookup& lookup) {
    switch (action) {
    case Primary::toggleItems:
        return toggleTitle(card, lookup);
    case Primary::dryRun:
        // Shares the menu's wording, so a step is called the same wherever it appears.
        return menuItemTitle(Menu::dryRun, card, lookup);
    case Primary::runPreflight:
        return preflightTitle(card, lookup);
    case Primary::reviewAndApply:
        return menuItemTitle(Menu::reviewAndApply, card, lookup);
    case Primary::applySafe:
        return lookup.localizedString("dev_cleanup.action.apply_safe", "Apply Safe");
    }
    return {};
}

std::vector<DevProfileCardMenuItem> moreMenuItems(DevProfileCardPrimaryAction primary,
                                                  const DevProfileCardSignature& card) {
    // Safe profiles get neither preflight nor review entries. With applySafe as the main action,
    // the menu of such a card holds just the item toggle and the dry run.
    const bool isSafe = card.detection.profile.risk == RiskLevel::safe;
    std::vector<DevProfileCardMenuItem> items;
    // The toggle is always enabled, as showing items changes nothing on disk.
    if (primary != Primary::toggleItems)
        items.push_back({Menu::toggleItems, true});
    if (primary != Primary::dryRun)
        items.push_back({Menu::dryRun, !isDryRunBlocked(card)});
    if (primary != Primary::runPreflight && !isSafe && showsPreflightEntry(card))
        items.push_back({Menu::runPreflight, !isPreflightBlocked(card)});
    // Docker needs a guided apply that can be confirmed, the others only one that can be started;
    // both need a ready card. Blocked entries stay in the menu as disabled, so its layout does not
    // jump.
    if (primary != Primary::reviewAndApply && !isSafe)
        items.push_back(
            {Menu::reviewAndApply, card.isReady() && (card.isDocker() ? card.canConfirmGuidedApply
                                                                      : card.canStartGuidedApply)});
    return items;
}

std::string menuItemTitle(DevProfileCardMenuAction action, const DevProfileCardSignature& card,
                          LocalizationLookup& lookup) {
    switch (action) {
    case Menu::toggleItems:
        return toggleTitle(card, lookup);
    case Menu::dryRun:
        return lookup.localizedString("common.dry_run", "Dry Run");
    case Menu::runPreflight:
        return preflightTitle(card, lookup);
    case Menu::reviewAndApply:
        return lookup.localizedString("dev_cleanup.action.review_and_apply", "Review & Apply");
    }
    return {};
}

bool showsCardSpinner(const DevProfileCardSignature& card) {
    // Running work and an unfinished estimate both count, so the spinner can turn on a card whose
    // buttons are idle. A Docker stop shows on the Docker card only.
    return card.isDryRunRunning || card.isApplyRunning || card.isPreflightRunning ||
           card.readinessState == DevProfileReadinessState::sizing ||
           card.readinessState == DevProfileReadinessState::refining ||
           (card.isDocker() && card.isDockerStopInProgress);
}

} // namespace kelvane
