/*
 * Turns a scan state, with the access situation of the displayed session, into the tone, title,
 * message and buttons of one banner. scanStatusBanner finds the state's active alternative and
 * calls the matching builder; a state that matches none of them gets the ready banner. The
 * completed banner rests on two predicates, isResolved and hasOpenSkips, that cannot both hold,
 * because they need opposite values of the same flag. Nothing is kept between calls, so a change
 * of language or progress shows only once the banner is built again.
 */
#include "Kelvane/Home/HomeScanStatusBanner.h"

#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Home/HomeLocalizedText.h"
#include "Kelvane/ScanPipeline/ScanProgressTexts.h"
#include "Support/ByteCountFormatter.h"
#include "Support/StringFormat.h"

#include <variant>

namespace kelvane {

namespace {

using Action = HomeScanStatusAction;

HomeScanStatusButton button(Action action, std::string title, bool prominent) {
    return {.action = action, .title = std::move(title), .prominent = prominent};
}

/// The displayed session skipped entries that no later permission check has resolved.
bool hasOpenSkips(const ScanSession* displayed, HomeDisplayedSessionAccess access) {
    // The null test comes first because the last operand dereferences the pointer. With 3
    // inaccessible items this holds while the flag is false and stops holding once it is true,
    // although the count itself stays 3.
    return displayed != nullptr && !access.isSkippedAccessResolvedSinceScan &&
           displayed->stats.inaccessibleItemsCount > 0;
}

// Looks only at the flag, not at the count, so the caller must set the flag only for a session
// that did skip something.
bool isResolved(const ScanSession* displayed, HomeDisplayedSessionAccess access) {
    return displayed != nullptr && access.isSkippedAccessResolvedSinceScan;
}

// Attention matters only together with open skips: a session with 0 inaccessible items is a
// success even when hasBlockedPathsAttention is set. With 2 open skips the tone is warning if
// attention is needed, else info.
KLFeedbackTone completedTone(const ScanSession* displayed, HomeDisplayedSessionAccess access) {
    if (!hasOpenSkips(displayed, access))
        return KLFeedbackTone::success;
    return access.hasBlockedPathsAttention ? KLFeedbackTone::warning : KLFeedbackTone::info;
}

// The first and last cases share their English text but have separate keys, so translations may
// tell them apart. The titles split along the same predicates as completedTone; change both
// together, or the heading and the colour will disagree.
std::string completedTitle(const ScanSession* displayed, HomeDisplayedSessionAccess access,
                           LocalizationLookup& lookup) {
    if (isResolved(displayed, access))
        return lookup.localizedString("home.status.completed_after_permissions_refresh.title",
                                      "Scan completed");
    if (hasOpenSkips(displayed, access) && !access.hasBlockedPathsAttention)
        return lookup.localizedString("home.status.completed_with_skipped_paths.title",
                                      "Scan completed with a few skipped locations");
    // The case without attention has already returned, so open skips at this point mean that
    // locations still need attention.
    if (hasOpenSkips(displayed, access))
        return lookup.localizedString("home.status.completed_with_blocked_paths.title",
                                      "Completed with blocked paths");
    return lookup.localizedString("home.status.completed.title", "Scan completed");
}

// The counts are those of the progress passed in, so the banner has to be rebuilt for each new
// progress. Button order is display order: cancel comes first but stays bordered, and the accent
// goes to opening the analysis.
HomeScanStatusBanner scanningBanner(const ScanProgress& progress, LocalizationLookup& lookup) {
    return {
        .tone = KLFeedbackTone::info,
        .title = lookup.localizedString("home.status.scanning.title", "Scan in progress"),
        .message = scanningStatusMessage(progress.scannedItemsCount, progress.estimatedItemsCount,
                                         progress.discoveredBytes, lookup),
        .buttons = {button(Action::cancel, lookup.localizedString("common.cancel", "Cancel"),
                           false),
                    button(Action::openDiskAnalysis,
                           lookup.localizedString("home.open_scan_workspace_button",
                                                  "Open Disk Analysis"),
                           true)},
    };
}

// The count picks the plural branch: 1 reads "1 item", while 0 and 5 take the other branch, "0
// items" and "5 items".
HomeScanStatusBanner cancelledBanner(const ScanProgress& progress, LocalizationLookup& lookup) {
    return {
        .tone = KLFeedbackTone::warning,
        .title = lookup.localizedString("home.status.cancelled.title", "Scan cancelled"),
        .message = pluralText(lookup, "home.status.cancelled.message",
                              "Stopped at {count, plural, =1 {# item} other {# items}}. You can "
                              "retry with the same source.",
                              progress.scannedItemsCount),
        .buttons = {button(Action::retry, lookup.localizedString("common.retry", "Retry"), true)},
    };
}

// The failure text is shown as it arrives, without a lookup, so any translation of it must have
// happened before. An empty one leaves the heading without an explanation.
HomeScanStatusBanner failedBanner(const std::string& message, LocalizationLookup& lookup) {
    return {
        .tone = KLFeedbackTone::error,
        .title = lookup.localizedString("home.status.failed.title", "Scan failed"),
        .message = message,
        .buttons = {button(Action::retry, lookup.localizedString("common.retry", "Retry"), true),
                    button(Action::permissions,
                           lookup.localizedString("workspace.permissions", "Permissions"), false)},
    };
}

HomeScanStatusBanner readyBanner(LocalizationLookup& lookup) {
    return {
        .tone = KLFeedbackTone::info,
        .title = lookup.localizedString("home.status.ready.title", "Ready to scan"),
        .message = lookup.localizedString(
            "home.status.ready.message",
            "Choose a source and start analysis. Use Home for launch and return to Disk "
            "Analysis when you are ready to inspect the result."),
        .buttons = {},
    };
}

} // namespace

bool showsScanStatusFeedback(const ScanState& scanState, bool hasActionFeedback) {
    return hasActionFeedback && scanState.isScanning();
}

// Counts come from `session`, while `displayed` serves only to decide whether the skips were
// resolved. The caller has to pass the two so that they speak of the same scan.
std::string completedStatusMessage(const ScanSession& session, const ScanSession* displayed,
                                   HomeDisplayedSessionAccess access, LocalizationLookup& lookup) {
    // Tested before the counts, which still hold the skips recorded during the scan and would
    // report them as open.
    if (isResolved(displayed, access))
        return lookup.localizedString(
            "home.status.completed.message.permissions_recovered",
            "Permissions were already re-checked successfully after this scan. Start a fresh "
            "scan only if you want to recalculate the paths that were skipped earlier.");
    const InterfaceLocale locale = lookup.interfaceLocale();
    const ScanStats& stats = session.stats;
    const std::string discovered = fileByteCountFormatter(stats.discoveredBytes, locale);
    // The blocked wording also serves a scan without skips. With 0 inaccessible items the text
    // ends in "blocked 0."; with 4 it ends in "blocked 4." if attention is needed, and otherwise
    // falls through to "skipped 4 limited paths."
    if (stats.inaccessibleItemsCount < 1 || access.hasBlockedPathsAttention)
        return formatString(
            pluralText(lookup, "home.status.completed.message",
                       "Scanned {count, plural, =1 {# item} other {# items}} · %@ discovered · "
                       "blocked %@.",
                       stats.scannedItemsCount),
            locale, discovered, groupedIntegerText(stats.inaccessibleItemsCount, locale));
    // The plural branches are resolved first, then the remaining %@ is filled. The skipped count
    // is already part of the plural text, so only the discovered size is passed here, unlike the
    // two arguments above.
    return formatString(
        pluralText(
            lookup, "home.status.completed.message.skipped",
            "Scanned {scanned, plural, =1 {# item} other {# items}} · %@ discovered · "
            "skipped {skipped, plural, =1 {# limited path} other {# limited paths}}.",
            {{"scanned", stats.scannedItemsCount}, {"skipped", stats.inaccessibleItemsCount}}),
        locale, discovered);
}

HomeScanStatusBanner scanStatusBanner(const ScanState& scanState, const ScanSession* displayed,
                                      HomeDisplayedSessionAccess access,
                                      LocalizationLookup& lookup) {
    if (const auto* scanning = std::get_if<ScanState::Scanning>(&scanState.value))
        return scanningBanner(scanning->progress, lookup);
    if (const auto* cancelled = std::get_if<ScanState::Cancelled>(&scanState.value))
        return cancelledBanner(cancelled->progress, lookup);
    if (const auto* failed = std::get_if<ScanState::Failed>(&scanState.value))
        return failedBanner(failed->message, lookup);
    // Tone and title are judged from `displayed`, whereas the message takes its numbers from the
    // completed state's own session.
    if (const auto* completed = std::get_if<ScanState::Completed>(&scanState.value))
        return {
            .tone = completedTone(displayed, access),
            .title = completedTitle(displayed, access, lookup),
            .message = completedStatusMessage(completed->session, displayed, access, lookup),
            .buttons = {button(Action::openDiskMap,
                               lookup.localizedString("home.open_disk_map_button", "Open Disk Map"),
                               true)},
        };
    return readyBanner(lookup);
}

} // namespace kelvane
