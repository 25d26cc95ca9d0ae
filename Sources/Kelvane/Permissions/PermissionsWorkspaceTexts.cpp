/*
 * Turns permission diagnostics into what a permissions view shows: a severity, a list group, row
 * buttons and localized sentences. For one location the status picks the branch, and where a
 * location is blocked its hint, path or supplemental nature refines the answer. For a whole list,
 * permissionsSeverity reduces the diagnostics to one level, and permissionsSummaryTexts starts
 * from that level and counts with the same helpers, so headline and number agree. The remaining
 * functions word changed paths, the latest scan's skips and granted folders. No state is kept
 * between calls: results follow from the arguments and the lookup passed in.
 */
#include "Kelvane/Permissions/PermissionsWorkspaceTexts.h"

#include "DevProfiles/DefaultPermissionsDiagnosticsProvider.h"
#include "Kelvane/Core/Localization.h"
#include "Support/StringFormat.h"

#include <algorithm>

namespace kelvane {

namespace {

using Status = PermissionAccessStatus;
using Hint = PermissionRecoveryHint;

// std::ranges::count_if calls the predicate through std::invoke, which is why the two helpers
// below can pass a pointer to a member function instead of a lambda. The cast fixes the result to
// the 64-bit type used for the plural and number texts further down.
std::int64_t countWhere(const std::vector<PermissionDiagnostic>& diagnostics, auto predicate) {
    return static_cast<std::int64_t>(std::ranges::count_if(diagnostics, predicate));
}

std::int64_t blockedRequiredCount(const std::vector<PermissionDiagnostic>& diagnostics) {
    return countWhere(diagnostics, &PermissionDiagnostic::isBlockedRequired);
}

std::int64_t blockedSupplementalCount(const std::vector<PermissionDiagnostic>& diagnostics) {
    return countWhere(diagnostics, &PermissionDiagnostic::isBlockedSupplemental);
}

} // namespace

// The order of the tests is the ranking: a single blocked required location outweighs any number
// of supplemental ones. With 1 required and 4 supplemental locations blocked the answer is
// blocked, and the 4 play no part in it.
PermissionsSeverity permissionsSeverity(const std::vector<PermissionDiagnostic>& diagnostics) {
    if (blockedRequiredCount(diagnostics) > 0)
        return PermissionsSeverity::blocked;
    if (blockedSupplementalCount(diagnostics) > 0)
        return PermissionsSeverity::supplementalOnly;
    // An empty list has nothing blocked either, so it gets this far too; without the test it would
    // pass for a check that found everything in order.
    return diagnostics.empty() ? PermissionsSeverity::notChecked : PermissionsSeverity::clear;
}

PermissionDiagnosticGroup permissionDiagnosticGroup(const PermissionDiagnostic& diagnostic) {
    // The switch has no default label, so a compiler that warns about unhandled enumerators points
    // here when a status is added. The last case breaks out to the return below the switch, which
    // ensures that a value is returned on every path. Most switches in these functions are built
    // the same way.
    switch (diagnostic.status) {
    case Status::blocked:
        // A blocked location that is not required counts as supplemental without a second test, so
        // a blocked location cannot end up outside both blocked groups.
        return diagnostic.isBlockedRequired() ? PermissionDiagnosticGroup::blockedRequired
                                              : PermissionDiagnosticGroup::blockedSupplemental;
    case Status::accessible:
        return PermissionDiagnosticGroup::accessible;
    case Status::missing:
        break;
    }
    return PermissionDiagnosticGroup::missing;
}

// Status is settled before the hint: accessible and missing locations return from the first
// switch, so a hint they may carry has no effect on their buttons. The second switch therefore
// deals with blocked locations alone.
PermissionRowActions permissionRowActions(const PermissionDiagnostic& diagnostic,
                                          bool userSelected) {
    using Action = PermissionRowAction;
    switch (diagnostic.status) {
    case Status::accessible:
        return {Action::showInFiles, Action::none};
    case Status::missing:
        // Remove is offered just for folders the user granted, as the other locations are not the
        // user's to take off the list. For those the primary action is none while the secondary is
        // set, so a caller must not take an empty primary to mean a row without buttons.
        return userSelected ? PermissionRowActions{Action::remove, Action::showInFiles}
                            : PermissionRowActions{Action::none, Action::showInFiles};
    case Status::blocked:
        break;
    }
    switch (diagnostic.hint) {
    case Hint::chooseFolder:
        // One Refresh: a second button of the same name and action would read twice to a
        // screen reader with nothing to tell them apart.
        return {Action::refresh, Action::none};
    case Hint::appManagement:
        return {Action::openAppManagement, Action::showInFiles};
    case Hint::privacySecurity:
        return {Action::privacySecurity, Action::showInFiles};
    // A blocked location without a specific hint gets the general pair below: check again, or look
    // at the folder.
    case Hint::none:
        break;
    }
    return {Action::refresh, Action::showInFiles};
}

// The key identifies the text for the lookup and the second argument is its English wording. A
// change of wording here leaves the key, and whatever is stored under it, as it was.
std::string permissionStatusLabel(LocalizationLookup& lookup, PermissionAccessStatus status) {
    switch (status) {
    case Status::accessible:
        return lookup.localizedString("permissions.status.accessible", "Accessible");
    case Status::blocked:
        return lookup.localizedString("permissions.status.blocked", "Blocked");
    case Status::missing:
        break;
    }
    return lookup.localizedString("permissions.status.missing", "Missing");
}

std::string permissionRowActionLabel(LocalizationLookup& lookup, PermissionRowAction action) {
    switch (action) {
    // No action has no label, so the result is an empty string and the lookup is not asked. A
    // caller can pass either half of PermissionRowActions without testing it first.
    case PermissionRowAction::none:
        return {};
    case PermissionRowAction::showInFiles:
        return lookup.localizedString("common.open_in_finder", "Show in Files");
    case PermissionRowAction::remove:
        return lookup.localizedString("common.remove", "Remove");
    case PermissionRowAction::refresh:
        return lookup.localizedString("common.refresh", "Refresh");
    case PermissionRowAction::openAppManagement:
        return lookup.localizedString("common.open_app_management", "How to Grant Access");
    case PermissionRowAction::privacySecurity:
        break;
    }
    return lookup.localizedString("common.privacy_security", "Privacy & Security");
}

// Tries three sources in turn: the table of standard names, the numbered user selections, and last
// the diagnostic's own title. The title arrives as English text, so it doubles as the identifier
// by which a location is recognised.
std::string permissionLocationTitle(LocalizationLookup& lookup,
                                    const PermissionDiagnostic& diagnostic) {
    struct Location {
        std::string_view key;
        std::string_view title;
    };
    // Each title serves twice, as the value compared with the diagnostic's title and as the
    // English text for the lookup. It must therefore match the diagnostic's wording exactly:
    // "Desktop" is found, while "desktop" would go on to the later steps and could come back
    // untranslated.
    static constexpr Location standardLocations[] = {
        {"permissions.location.home_folder", "Home Folder"},
        {"permissions.location.desktop", "Desktop"},
        {"permissions.location.documents", "Documents"},
        {"permissions.location.downloads", "Downloads"},
        {"permissions.location.developer_folder", "Developer Folder"},
        {"permissions.location.xcode_derived_data", "Xcode DerivedData"},
        {"permissions.location.mail_data", "Mail Data"},
        {"permissions.location.safari_data", "Safari Data"},
        {"permissions.location.external_volumes", "External Volumes"},
        {"permissions.location.system_root", "System Root"},
        {"permissions.location.applications_folder", "Applications Folder"},
        {"permissions.location.app_containers", "App Containers"},
        {"permissions.location.group_containers", "Group Containers"},
        {"permissions.location.flatpak_app_data", "Flatpak App Data"},
    };
    for (const auto& [key, title] : standardLocations)
        if (diagnostic.title == title)
            return lookup.localizedString(key, title);
    // The number is recovered from the title, since the diagnostic passes through here with no
    // separate field for it being read. It is written out by groupedIntegerText first and then put
    // in place of %@, so the digits follow the interface locale and a translation may move the
    // number within the phrase.
    if (const auto number =
            DefaultPermissionsDiagnosticsProvider::selectedLocationNumber(diagnostic.title))
        return formatString(
            lookup.localizedString("permissions.location.user_selected", "User Selected %@"),
            lookup.interfaceLocale(),
            groupedIntegerText(static_cast<std::int64_t>(*number), lookup.interfaceLocale()));
    // Titles that neither step recognises are shown as they are; this is the normal route for
    // names that have no key.
    return diagnostic.title;
}

// Decides by comparing text whether a summary is a standard one. A known sentence is replaced by
// its localized form, and a different one is handed back unchanged, so a probe's specific message
// is not lost behind a general one.
std::string permissionSummaryText(LocalizationLookup& lookup,
                                  const PermissionDiagnostic& diagnostic) {
    // This sentence has its own key and is tested ahead of the comparison below, which would
    // return it untranslated wherever it differs from the standard summary for the same status and
    // hint.
    if (diagnostic.summary == DefaultPermissionsDiagnosticsProvider::unreadableFolderSummary())
        return lookup.localizedString("permissions.summary.blocked.unreadable_folder",
                                      "Your user account cannot read this folder. Change the "
                                      "folder's owner or permissions, or choose another folder, "
                                      "then refresh.");
    // Past this test the summary equals the standard one for this status and hint, so the switches
    // below can choose the key from those two values and need not look at the text again. A
    // summary that differs by one character is taken for a probe's own and returned here.
    if (diagnostic.summary !=
        DefaultPermissionsDiagnosticsProvider::standardSummary(diagnostic.status, diagnostic.hint))
        return diagnostic.summary;
    switch (diagnostic.status) {
    case Status::missing:
        return lookup.localizedString("permissions.summary.missing",
                                      "This location does not exist on this computer.");
    case Status::accessible:
        return lookup.localizedString("permissions.summary.accessible",
                                      "Kelvane can read this location.");
    case Status::blocked:
        break;
    }
    // Reached with blocked locations alone. Hint::none leaves the switch for the general sentence
    // at the end, which names no remedy because the diagnostic suggests none.
    switch (diagnostic.hint) {
    case Hint::none:
        break;
    case Hint::chooseFolder:
        return lookup.localizedString(
            "permissions.summary.blocked.choose_folder",
            "The system blocks access. Use Choose Folder to grant access to this location.");
    case Hint::appManagement:
        return lookup.localizedString("permissions.summary.blocked.app_management",
                                      "The system blocks access. Change the folder's owner or "
                                      "permissions, then re-check access.");
    case Hint::privacySecurity:
        return lookup.localizedString("permissions.summary.blocked.privacy_security",
                                      "The system blocks access. Open Privacy & Security, review "
                                      "the related permission, then re-check access.");
    }
    return lookup.localizedString("permissions.summary.blocked",
                                  "The system blocks access to this location.");
}

// Among the hints only chooseFolder changes the reason, and only for a blocked location; the other
// hints share the generic text. The hint's finer differences show up in permissionSummaryText and
// permissionNextStepText instead.
std::string permissionReasonText(LocalizationLookup& lookup,
                                 const PermissionDiagnostic& diagnostic) {
    switch (diagnostic.status) {
    case Status::accessible:
        return lookup.localizedString("permissions.reason.accessible",
                                      "The system currently allows Kelvane to read this path.");
    case Status::blocked:
        if (diagnostic.hint == Hint::chooseFolder)
            return lookup.localizedString(
                "permissions.reason.blocked.choose_folder",
                "The system requires explicit folder-scoped approval for this protected "
                "location.");
        return lookup.localizedString(
            "permissions.reason.blocked.generic",
            "The system is blocking this location until you grant broader access.");
    case Status::missing:
        break;
    }
    return lookup.localizedString("permissions.reason.missing",
                                  "This path is not currently available on this computer.");
}

std::string permissionImpactText(LocalizationLookup& lookup,
                                 const PermissionDiagnostic& diagnostic) {
    switch (diagnostic.status) {
    case Status::accessible:
        return lookup.localizedString("permissions.impact.accessible",
                                      "Scans, cleanup checks and reports can include this area.");
    case Status::blocked:
        // Tested before the path, so a supplemental location below a Library folder is described
        // as optional and not as data absent from the totals.
        if (diagnostic.isBlockedSupplemental())
            return lookup.localizedString(
                "permissions.impact.blocked.supplemental",
                "This protected area stays outside the baseline overview until you "
                "explicitly decide to include it.");
        // A plain substring search with a slash on both sides, so it looks for a whole folder name
        // with something below it. "/home/ann/Library/Mail" matches; "/home/ann/Library" and
        // "/home/ann/MyLibrary/Mail" do not and get the generic text. The match is case-sensitive
        // and may sit anywhere in the path.
        if (diagnostic.path.find("/Library/") != std::string::npos)
            return lookup.localizedString(
                "permissions.impact.blocked.protected_data",
                "Protected app data from this area stays out of scan totals, cleanup "
                "decisions and reports.");
        return lookup.localizedString(
            "permissions.impact.blocked.generic",
            "Kelvane will skip this path, so totals and cleanup recommendations remain "
            "incomplete.");
    case Status::missing:
        break;
    }
    return lookup.localizedString(
        "permissions.impact.missing",
        "Nothing is scanned here until the location returns or you replace it with a "
        "different folder.");
}

// The userSelected flag matters for missing locations alone, where it decides whether removal is
// suggested. This agrees with permissionRowActions, which offers the remove button under the same
// condition, so a change to one belongs in the other too.
std::string permissionNextStepText(LocalizationLookup& lookup,
                                   const PermissionDiagnostic& diagnostic, bool userSelected) {
    switch (diagnostic.status) {
    case Status::accessible:
        return lookup.localizedString(
            "permissions.next_step.accessible",
            "No action needed right now. Recheck after changing the folder's owner or "
            "permissions.");
    case Status::missing:
        if (userSelected)
            return lookup.localizedString(
                "permissions.next_step.missing.selected",
                "Reconnect the location or remove it from the granted folders list.");
        return lookup.localizedString(
            "permissions.next_step.missing",
            "Reconnect the device or folder before expecting it to appear in scans.");
    case Status::blocked:
        break;
    }
    // Comes before the hint switch, so an optional area is presented as a choice even if its hint
    // would lead to concrete instructions.
    if (diagnostic.isBlockedSupplemental())
        return lookup.localizedString(
            "permissions.next_step.blocked.supplemental",
            "Optional: grant access only if you want this protected area included in "
            "future scans.");
    switch (diagnostic.hint) {
    case Hint::appManagement:
        return lookup.localizedString(
            "permissions.next_step.blocked.app_management",
            "Give your user account read access to this folder by changing its owner or "
            "permissions, or choose the folder again, then refresh diagnostics.");
    case Hint::chooseFolder:
        return lookup.localizedString(
            "permissions.next_step.blocked.choose_folder",
            "Click Choose Folder, approve this location, then refresh diagnostics.");
    // Both hints share the generic advice. They are listed by name, not caught by a default label,
    // so that a new hint still draws the compiler's attention.
    case Hint::none:
    case Hint::privacySecurity:
        break;
    }
    return lookup.localizedString(
        "permissions.next_step.blocked.generic",
        "Make this location readable for your user account: change its owner or permissions, "
        "or choose it again with Choose Folder, then refresh diagnostics.");
}

// The braces fill the struct by position, title first and message second. Both members are
// strings, so swapping them would compile without complaint.
PermissionDiagnosticGroupTexts permissionDiagnosticGroupTexts(LocalizationLookup& lookup,
                                                              PermissionDiagnosticGroup group) {
    switch (group) {
    case PermissionDiagnosticGroup::blockedRequired:
        return {
            lookup.localizedString("permissions.group.blocked_required.title", "Needs Attention"),
            lookup.localizedString(
                "permissions.group.blocked_required.message",
                "These paths materially affect scan coverage or were explicitly chosen by "
                "you. Grant access before trusting the next scan.")};
    case PermissionDiagnosticGroup::blockedSupplemental:
        return {lookup.localizedString("permissions.group.blocked_supplemental.title",
                                       "Optional Protected Areas"),
                lookup.localizedString(
                    "permissions.group.blocked_supplemental.message",
                    "These locations stay outside the general overview for now. It is safe to "
                    "leave them excluded unless you specifically need them.")};
    case PermissionDiagnosticGroup::accessible:
        return {lookup.localizedString("permissions.group.accessible.title", "Accessible"),
                lookup.localizedString(
                    "permissions.group.accessible.message",
                    "These paths are ready for scanning, cleanup checks and reports.")};
    case PermissionDiagnosticGroup::missing:
        break;
    }
    return {lookup.localizedString("permissions.group.missing.title", "Missing"),
            lookup.localizedString(
                "permissions.group.missing.message",
                "Reconnect these locations or remove them if you no longer need diagnostics for "
                "them.")};
}

// Takes the severity as an argument and does not derive it, so the caller should pass the value
// permissionsSeverity gives for the same diagnostics that are listed below the message.
std::string permissionsDiagnosticsSectionMessage(LocalizationLookup& lookup,
                                                 PermissionsSeverity severity) {
    switch (severity) {
    case PermissionsSeverity::blocked:
        return lookup.localizedString(
            "permissions.folder_access_status.message.blocked",
            "Resolve blocked locations first, then review healthy and missing paths.");
    case PermissionsSeverity::supplementalOnly:
        return lookup.localizedString(
            "permissions.folder_access_status.message.supplemental",
            "Core scan coverage looks healthy. The protected areas below are optional "
            "and can stay excluded.");
    // Clear and notChecked share one neutral text here; the distinction between them is made in
    // permissionsSummaryTexts, which has separate titles and messages for the two.
    case PermissionsSeverity::clear:
    case PermissionsSeverity::notChecked:
        break;
    }
    return lookup.localizedString(
        "permissions.folder_access_status.message.ready",
        "Review what is ready, what changed and what is currently unavailable.");
}

// Every return fills the struct by position: eyebrow, title, message, subtitle, metric title,
// metric value, focus flag. The first six are all strings, so the compiler does not notice two
// that change places, and a new member has to be added at the same position in all four returns.
PermissionsSummaryTexts
permissionsSummaryTexts(LocalizationLookup& lookup,
                        const std::vector<PermissionDiagnostic>& diagnostics) {
    const PermissionsSeverity severity = permissionsSeverity(diagnostics);
    const InterfaceLocale locale = lookup.interfaceLocale();
    // These texts are looked up ahead of the switch because more than one case uses them. The
    // metric title serves all severities but supplementalOnly; the ready subtitle and eyebrow
    // serve both clear and notChecked.
    const std::string needsAttention =
        lookup.localizedString("permissions.metric.needs_attention", "Needs Attention");
    const std::string readySubtitle = lookup.localizedString(
        "permissions.subtitle.workflow.ready",
        "Review the current access picture before you trust scan totals, cleanup safety and "
        "before/after reports.");
    const std::string readyEyebrow =
        lookup.localizedString("permissions.hero.eyebrow.ready", "Permissions Health");
    switch (severity) {
    case PermissionsSeverity::blocked: {
        // Counts required locations alone, in line with the severity. With 2 required and 3
        // supplemental locations blocked, title and metric both say 2. The severity guarantees a
        // count of at least 1 here.
        const std::int64_t count = blockedRequiredCount(diagnostics);
        return {
            lookup.localizedString("permissions.hero.eyebrow.blocked", "Blocker Resolution"),
            pluralText(lookup, "permissions.hero.title.blocked",
                       "{count, plural, =1 {# blocked location needs attention before you trust "
                       "the next scan.} other {# blocked locations need attention before you "
                       "trust the next scan.}}",
                       count),
            lookup.localizedString(
                "permissions.hero.message.blocked",
                "Blocked folders stay out of scan totals, cleanup checks and before/after "
                "comparisons. Fix access first, then refresh diagnostics before rerunning "
                "analysis."),
            lookup.localizedString(
                "permissions.subtitle.workflow.blocking",
                "Resolve the paths that materially affect scan coverage before you trust "
                "totals, cleanup safety or before/after reports."),
            needsAttention,
            groupedIntegerText(count, locale),
            true};
    }
    case PermissionsSeverity::supplementalOnly: {
        // Nothing required is blocked in this case, so this count covers all the blocked
        // locations. It also selects the wording of the message, which changes between "this area"
        // and "these areas" without showing the number.
        const std::int64_t count = blockedSupplementalCount(diagnostics);
        return {
            lookup.localizedString("permissions.hero.eyebrow.supplemental_only", "Coverage Note"),
            pluralText(lookup, "permissions.hero.title.supplemental_only",
                       "{count, plural, =1 {# supplemental protected location is still outside "
                       "the overview.} other {# supplemental protected locations are still "
                       "outside the overview.}}",
                       count),
            pluralText(lookup, "permissions.hero.message.supplemental_only",
                       "{count, plural, =1 {Core scan coverage already looks healthy. This "
                       "protected area stays outside the general picture until you explicitly "
                       "decide to include it.} other {Core scan coverage already looks healthy. "
                       "These protected areas stay outside the general picture until you "
                       "explicitly decide to include them.}}",
                       count),
            lookup.localizedString(
                "permissions.subtitle.workflow.supplemental",
                "Core access already looks healthy. Review optional protected areas only if "
                "you want them included in future scans."),
            lookup.localizedString("permissions.metric.limited_areas", "Limited Areas"),
            groupedIntegerText(count, locale),
            true};
    }
    case PermissionsSeverity::clear:
        // The metric stays visible with a localized zero and without focus, so the summary has the
        // same shape at every severity.
        return {readyEyebrow,
                lookup.localizedString("permissions.hero.title.ready",
                                       "Permissions look ready for scanning, cleanup and reports."),
                lookup.localizedString(
                    "permissions.hero.message.ready",
                    "Kelvane can already read the monitored locations. If you add a protected "
                    "folder later, return here and verify access before trusting totals."),
                readySubtitle,
                needsAttention,
                groupedIntegerText(0, locale),
                false};
    case PermissionsSeverity::notChecked:
        break;
    }
    // Serves notChecked. It differs from the clear case in title and message only, which ask for a
    // first check and make no statement about access.
    return {
        readyEyebrow,
        lookup.localizedString("permissions.hero.title.empty",
                               "Run access diagnostics before you trust scan and cleanup results."),
        lookup.localizedString(
            "permissions.hero.message.empty",
            "Kelvane checks access locally on your computer. Refresh diagnostics now, then "
            "grant access only to folders you want included in analysis."),
        readySubtitle,
        needsAttention,
        groupedIntegerText(0, locale),
        false};
}

std::optional<std::string> permissionsChangedPathsMessage(LocalizationLookup& lookup,
                                                          const std::vector<std::string>& paths) {
    // Returning early separates "no card" from a card with text, and keeps the code below from
    // building a sentence without a path.
    if (paths.empty())
        return std::nullopt;
    constexpr std::size_t named = 3;
    std::string joined;
    // The smaller of the two sizes bounds the loop, so a list of one or two paths is not read past
    // its end. The separator goes before every path but the first. Paths are named in the order
    // given, and repeated ones are not merged.
    for (std::size_t index = 0; index < std::min(named, paths.size()); ++index)
        joined += (index == 0 ? "" : " · ") + paths[index];
    const InterfaceLocale locale = lookup.interfaceLocale();
    if (paths.size() <= named)
        return formatString(
            lookup.localizedString("permissions.changed_paths.message",
                                   "Access changed for %@. Refresh to confirm the latest access "
                                   "state."),
            locale, joined);
    // Two steps build the text. pluralText chooses the form for the number of unnamed paths, then
    // formatString puts the joined names in place of %@. Five paths give three names and "2 more
    // changed paths". The subtraction is unsigned but cannot wrap, since shorter lists have
    // already returned.
    return formatString(
        pluralText(
            lookup, "permissions.changed_paths.message.more",
            "{count, plural, =1 {%@ and # more changed path. Refresh to confirm the latest "
            "access state.} other {%@ and # more changed paths. Refresh to confirm the latest "
            "access state.}}",
            static_cast<std::int64_t>(paths.size() - named)),
        locale, joined);
}

std::optional<PermissionsLatestScanNote>
permissionsLatestScanNote(LocalizationLookup& lookup, const std::optional<ScanSession>& session,
                          std::optional<Date> lastCheckedAt,
                          const std::vector<PermissionDiagnostic>& diagnostics) {
    // The order of the tests matters: session and lastCheckedAt are tested for a value before they
    // are dereferenced. A check made at the very moment the scan ended still counts as newer. The
    // empty test keeps a check without results from reaching the cleared note, as its number of
    // blocked areas would be 0 as well.
    if (!session || session->stats.inaccessibleItemsCount < 1 || !lastCheckedAt ||
        *lastCheckedAt < session->finishedAt || diagnostics.empty())
        return std::nullopt;
    const std::int64_t skipped = session->stats.inaccessibleItemsCount;
    // Required and supplemental areas are added together, because a scan's skipped entries may
    // come from either kind.
    const std::int64_t areas =
        blockedRequiredCount(diagnostics) + blockedSupplementalCount(diagnostics);
    // Nothing is blocked any more although the scan skipped something: 5 skips and 0 areas give
    // the cleared note, whose title counts the skips.
    if (areas == 0)
        return PermissionsLatestScanNote{
            pluralText(
                lookup, "permissions.latest_scan_note.title.cleared",
                "{count, plural, =1 {The latest scan skipped # entry, but access now looks "
                "clear} other {The latest scan skipped # entries, but access now looks clear}}",
                skipped),
            lookup.localizedString(
                "permissions.latest_scan_note.message.cleared",
                "Those skips came from the last analysis run. A newer permissions check no "
                "longer shows blocked areas, so rerun only if you want refreshed totals right "
                "now."),
            true};
    // With 2 skips and 2 areas there is no surplus of skips to explain, and the grouped message
    // about many skips in one area would not fit.
    if (areas >= skipped)
        return std::nullopt;
    // From here on there is at least one area and there are more skips than areas, such as 120
    // skips in 3 areas. The title is pluralized by the skips and the message by the areas, so the
    // two counts must not be exchanged.
    return PermissionsLatestScanNote{
        pluralText(
            lookup, "permissions.latest_scan_note.title.grouped",
            "{count, plural, =1 {The latest scan skipped # raw entry} other {The latest scan "
            "skipped # raw entries}}",
            skipped),
        pluralText(
            lookup, "permissions.latest_scan_note.message.grouped",
            "{count, plural, =1 {Permissions groups those scan skips into # protected area "
            "below. Many raw skips can belong to the same protected folder tree, so the "
            "numbers do not match one-to-one.} other {Permissions groups those scan skips into "
            "# protected areas below. Many raw skips can belong to the same protected folder "
            "tree, so the numbers do not match one-to-one.}}",
            areas),
        false};
}

// Sources are listed in the order given and without removing duplicates, so a caller that wants
// each name once passes each source once. An empty list still produces the surrounding phrase,
// with nothing in place of %@.
std::string grantedFolderSourcesText(LocalizationLookup& lookup,
                                     const std::vector<GrantedRootAccessSource>& sources) {
    std::string names;
    for (const GrantedRootAccessSource source : sources) {
        std::string name;
        switch (source) {
        case GrantedRootAccessSource::scan:
            name = lookup.localizedString("permissions.granted_folders.source.scan", "Scan");
            break;
        case GrantedRootAccessSource::permissions:
            name = lookup.localizedString("permissions.granted_folders.source.permissions",
                                          "Permissions");
            break;
        case GrantedRootAccessSource::appUninstaller:
            name = lookup.localizedString("permissions.granted_folders.source.app_uninstaller",
                                          "App Uninstaller");
            break;
        case GrantedRootAccessSource::devCleanup:
            name = lookup.localizedString("permissions.granted_folders.source.dev_cleanup",
                                          "Dev Cleanup");
            break;
        }
        // The separator depends on what has been collected so far, so the first name goes in
        // without one and no trailing one needs cutting off.
        names += (names.empty() ? "" : " · ") + name;
    }
    return formatString(
        lookup.localizedString("permissions.granted_folders.reused_by", "Reused by: %@"),
        lookup.interfaceLocale(), names);
}

// The list is taken by value and sorted in place, so a caller's own list keeps its order unless it
// is moved in. The empty braces select the default less-than comparison, applied to rootPath
// alone: "/Zoo" comes before "/apps", because uppercase letters have smaller byte values.
std::vector<GrantedRootAccess> grantedFoldersInPathOrder(std::vector<GrantedRootAccess> folders) {
    std::ranges::stable_sort(folders, {}, &GrantedRootAccess::rootPath);
    return folders;
}

} // namespace kelvane
