/*
 * Judges from one set of inputs what limited the coverage of the displayed scan, and picks the
 * Home screen's wording to match. The predicates mostly build on hasOpenSkippedEntries, and the
 * texts test them from the narrowest case to the widest: blocked paths, grouped protected areas,
 * open skips, then a default. That order matters, because the first two cases also count as open
 * skips and would be hidden behind them. Nothing is stored between calls, so texts shown together
 * should be made from the same inputs.
 */
#include "Kelvane/Home/HomeAttentionTexts.h"

#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Home/HomeLocalizedText.h"
#include "Support/StringFormat.h"

#include <algorithm>
#include <cstddef>

namespace kelvane {

namespace {

// `format` is the pattern already looked up, and `text` takes the place of its "%@".
std::string withText(LocalizationLookup& lookup, const std::string& format,
                     const std::string& text) {
    return formatString(format, lookup.interfaceLocale(), text);
}

bool hasSkippedEntries(const ScanSession& session) {
    return session.stats.inaccessibleItemsCount >= 1;
}

// False when no check was ever made. A check at the very moment the scan ended counts: with an end
// at 100, a check at 100 gives true and one at 99 gives false.
bool wasPermissionCheckedSince(const HomeTextInputs& inputs, const ScanSession& session) {
    return inputs.permissionsLastCheckedAt &&
           *inputs.permissionsLastCheckedAt >= session.finishedAt;
}

bool hasWarnings(const HomeTextInputs& inputs) {
    return !inputs.scanWarnings.empty();
}

// Asks accessAttention instead of reading the supplemental count, so its precedence holds here
// too: after a re-check with 1 blocked location and 4 grouped areas this is false, as the blocked
// one wins.
bool hasGroupedProtectedAreas(const HomeTextInputs& inputs) {
    const std::optional<HomeAccessAttention> attention = accessAttention(inputs);
    return attention && attention->kind == HomeAccessAttention::Kind::groupedProtectedAreas;
}

} // namespace

// A session that skipped nothing gives false, not true, so "not resolved" alone doesn't mean that
// something was skipped. With 5 skipped entries and a later check, both counts must be 0; a single
// supplemental location keeps the skips open.
bool isSkippedAccessResolvedSinceScan(const HomeTextInputs& inputs, const ScanSession& session) {
    return hasSkippedEntries(session) && wasPermissionCheckedSince(inputs, session) &&
           inputs.permissionsNeedingAttentionCount == 0 &&
           inputs.supplementalRestrictedPermissionCount == 0;
}

// True guarantees that `displayedSession` holds a value, which accessAttention relies on when it
// reads the session's count.
bool hasOpenSkippedEntries(const HomeTextInputs& inputs) {
    const std::optional<ScanSession>& session = inputs.displayedSession;
    return session && hasSkippedEntries(*session) &&
           !isSkippedAccessResolvedSinceScan(inputs, *session);
}

// Looks at the count whatever the time of the check, unlike the blockedPaths kind of
// accessAttention. With 3 skipped entries, 2 locations needing attention and a check older than
// the scan, this is true while the kind is still skippedEntries.
bool hasBlockedPathsAttention(const HomeTextInputs& inputs) {
    return hasOpenSkippedEntries(inputs) && inputs.permissionsNeedingAttentionCount > 0;
}

// Says only that a check took place, not what it found, so it can hold for skips that are already
// resolved. accessAttention therefore tests for open skips first.
bool hasPermissionRecheckSinceScan(const HomeTextInputs& inputs) {
    const std::optional<ScanSession>& session = inputs.displayedSession;
    return session && hasSkippedEntries(*session) && wasPermissionCheckedSince(inputs, *session) &&
           inputs.permissionDiagnosticsCount > 0;
}

// Resolved skips no longer count here: 3 skipped entries, a later check that found nothing and no
// warnings give false, whereas hasCoverageFindings stays true.
bool hasHomeAttention(const HomeTextInputs& inputs) {
    return hasOpenSkippedEntries(inputs) || hasWarnings(inputs);
}

// The live count is tested apart from the session, so a running scan can raise this before any
// session is displayed.
bool hasCoverageFindings(const HomeTextInputs& inputs) {
    const std::optional<ScanSession>& session = inputs.displayedSession;
    return inputs.liveInaccessibleItemsCount > 0 || (session && hasSkippedEntries(*session)) ||
           hasWarnings(inputs);
}

// Yields one kind at most. Take 12 skipped entries: a re-check with 2 blocked locations and 5
// grouped areas gives blockedPaths with 2; with 0 blocked it gives groupedProtectedAreas with 5;
// with no re-check it gives skippedEntries with 12.
std::optional<HomeAccessAttention> accessAttention(const HomeTextInputs& inputs) {
    if (!hasOpenSkippedEntries(inputs))
        return std::nullopt;
    // The permission counts replace the session's own only if a check since the scan backs them;
    // an older check can't speak for what this scan met.
    if (hasPermissionRecheckSinceScan(inputs)) {
        if (inputs.permissionsNeedingAttentionCount >= 1)
            return HomeAccessAttention{HomeAccessAttention::Kind::blockedPaths,
                                       inputs.permissionsNeedingAttentionCount};
        if (inputs.supplementalRestrictedPermissionCount >= 1)
            return HomeAccessAttention{HomeAccessAttention::Kind::groupedProtectedAreas,
                                       inputs.supplementalRestrictedPermissionCount};
    }
    // The session is present because open skips were established above. A re-check with both
    // counts at 0 has already returned as resolved, so with counts of 0 or more this is the case
    // of no later check, or of one without diagnostics.
    return HomeAccessAttention{HomeAccessAttention::Kind::skippedEntries,
                               inputs.displayedSession->stats.inaccessibleItemsCount};
}

std::vector<std::string> attentionHighlights(const HomeTextInputs& inputs,
                                             LocalizationLookup& lookup) {
    std::vector<std::string> chips;
    if (const std::optional<HomeAccessAttention> attention = accessAttention(inputs)) {
        switch (attention->kind) {
        case HomeAccessAttention::Kind::skippedEntries:
            // The number goes into the plural pattern itself, which selects "entry" or "entries".
            // The other chips put it at "%@" in a fixed wording that needs no plural.
            chips.push_back(
                pluralText(lookup, "home.attention.highlight.scan_skipped_entries",
                           "Scan skipped {count, plural, =1 {# entry} other {# entries}}",
                           {{"count", attention->count}}));
            break;
        case HomeAccessAttention::Kind::blockedPaths:
            chips.push_back(formatWithGroupedCount(
                lookup, lookup.localizedString("home.attention.highlight.blocked", "Blocked %@"),
                attention->count));
            break;
        case HomeAccessAttention::Kind::groupedProtectedAreas:
            chips.push_back(formatWithGroupedCount(
                lookup,
                lookup.localizedString("home.attention.highlight.grouped_protected_areas",
                                       "Protected areas %@"),
                attention->count));
            break;
        }
    }
    // Independent of the access chip, so a scan with both open skips and warnings shows two chips,
    // this one second.
    if (hasWarnings(inputs))
        chips.push_back(formatWithGroupedCount(
            lookup, lookup.localizedString("home.attention.highlight.warnings", "Warnings %@"),
            static_cast<std::int64_t>(inputs.scanWarnings.size())));
    return chips;
}

// The last title is also the answer when there is nothing to report, so it only fits where
// hasHomeAttention is true. As the blocked case needs no re-check, the title can speak of blocked
// paths while the chip still counts skipped entries.
std::string attentionTitle(const HomeTextInputs& inputs, LocalizationLookup& lookup) {
    if (hasBlockedPathsAttention(inputs))
        return lookup.localizedString("home.attention.title.blocked", "Blocked paths need review");
    if (hasGroupedProtectedAreas(inputs))
        return lookup.localizedString("home.attention.title.grouped_supplemental",
                                      "Some protected areas stay outside the overview");
    if (hasOpenSkippedEntries(inputs))
        return lookup.localizedString("home.attention.title.limited_access",
                                      "Some locations were skipped");
    return lookup.localizedString("home.attention.title.warning_only", "Scan warnings need review");
}

std::string attentionMessage(const HomeTextInputs& inputs, LocalizationLookup& lookup) {
    // Guards each use of back() below, which is undefined on an empty vector. The last warning in
    // the list is the one quoted as the latest.
    const bool warned = hasWarnings(inputs);
    if (hasBlockedPathsAttention(inputs)) {
        if (warned)
            return withText(
                lookup,
                lookup.localizedString(
                    "home.attention.message.blocked_with_warning",
                    "Some folders were skipped in the latest analysis. Open Permissions to "
                    "grant access before you trust cleanup totals or rerun another scan. "
                    "Latest warning: %@"),
                inputs.scanWarnings.back());
        return lookup.localizedString(
            "home.attention.message.blocked",
            "Some folders were skipped in the latest analysis. Open Permissions to "
            "grant access before you trust cleanup totals or rerun another scan.");
    }
    // Must precede the open-skips case, which holds here as well. Warnings aren't quoted in this
    // text; they show only in the warnings chip. The count equals the one accessAttention reports
    // for this kind.
    if (hasGroupedProtectedAreas(inputs))
        return pluralText(lookup, "home.attention.message.grouped_supplemental",
                          "The latest analysis is still usable. Permissions now groups the "
                          "skipped scan events into {count, plural, =1 {# optional protected "
                          "area} other {# optional protected areas}}, so review access only if "
                          "you want broader coverage on the next scan.",
                          inputs.supplementalRestrictedPermissionCount);
    if (hasOpenSkippedEntries(inputs)) {
        if (warned)
            return withText(
                lookup,
                lookup.localizedString(
                    "home.attention.message.limited_access_with_warning",
                    "The latest analysis is still usable, but the system skipped a few "
                    "locations. Open Permissions only if you want broader coverage on the "
                    "next scan. Latest warning: %@"),
                inputs.scanWarnings.back());
        return lookup.localizedString(
            "home.attention.message.limited_access",
            "The latest analysis is still usable, but the system skipped a few "
            "locations. Open Permissions only if you want broader coverage on the "
            "next scan.");
    }
    // With no access problem the warning is the whole message, passed on word for word without a
    // lookup.
    if (warned)
        return inputs.scanWarnings.back();
    return lookup.localizedString(
        "home.attention.message.warning_only",
        "Scanner reported a warning that deserves a quick review before your next "
        "action.");
}

// Grouped protected areas have no title of their own: they imply open skips and so share that
// title, while nextStepMessage does tell them apart. Warnings don't affect either text.
std::string nextStepTitle(const HomeTextInputs& inputs, LocalizationLookup& lookup) {
    if (hasBlockedPathsAttention(inputs))
        return lookup.localizedString("home.next_step.title.blocked",
                                      "Fix access issues, then continue the latest analysis");
    if (hasOpenSkippedEntries(inputs))
        return lookup.localizedString("home.next_step.title.limited_access",
                                      "Continue with the latest analysis");
    return lookup.localizedString("home.next_step.title.default",
                                  "Continue with the latest disk analysis");
}

std::string nextStepMessage(const HomeTextInputs& inputs, LocalizationLookup& lookup) {
    if (hasBlockedPathsAttention(inputs))
        return lookup.localizedString(
            "home.next_step.message.blocked",
            "Grant access in Permissions first. Continue in Disk Analysis stays "
            "available for review, and you can start a fresh scan after access is "
            "fixed.");
    // Tested before the open skips, which hold whenever this does and would otherwise take its
    // place.
    if (hasGroupedProtectedAreas(inputs))
        return pluralText(lookup, "home.next_step.message.grouped_supplemental",
                          "You can keep reviewing the current result now. Permissions currently "
                          "groups the skipped scan events into {count, plural, =1 {# optional "
                          "protected area} other {# optional protected areas}}, and they can "
                          "stay excluded unless you want them included next time.",
                          inputs.supplementalRestrictedPermissionCount);
    if (hasOpenSkippedEntries(inputs))
        return lookup.localizedString(
            "home.next_step.message.limited_access",
            "You can keep reviewing the current result now. Open Permissions only "
            "if you want the next scan to include more protected locations.");
    return lookup.localizedString(
        "home.next_step.message.default",
        "Open Disk Analysis to inspect the latest result, or launch a fresh scan "
        "only when you need a newer picture.");
}

// The count covers all profiles but only the first three are named, in the order given: A, B, C, D
// and E yield "5 detected cleanup profiles are ready: A, B, C".
std::string devProfilesSummary(const HomeTextInputs& inputs, LocalizationLookup& lookup) {
    const std::vector<std::string>& profiles = inputs.detectedProfiles;
    std::string names;
    // The explicit type lets std::min compare size() with the int literal, whose types differ. An
    // empty list skips the loop and leaves `names` empty.
    for (std::size_t index = 0; index < std::min<std::size_t>(profiles.size(), 3); ++index) {
        if (index > 0)
            names += ", ";
        names += profiles[index];
    }
    // Done in two steps: the plural form is settled first with "%@" left standing, then the names
    // go in. A "#" or a brace in a name is thus never read as part of the plural pattern.
    const std::string pattern =
        pluralText(lookup, "home.dev_profiles.summary",
                   "{count, plural, =1 {# detected cleanup profile is ready} other {# detected "
                   "cleanup profiles are ready}}: %@",
                   static_cast<std::int64_t>(profiles.size()));
    return formatString(pattern, lookup.interfaceLocale(), names);
}

std::string homeSubtitle(LocalizationLookup& lookup) {
    return lookup.localizedString(
        "home.subtitle.developer",
        "Resume the latest analysis, jump into cleanup workflows, and pivot into "
        "developer-heavy targets when they matter.");
}

std::string quickActionsTitle(LocalizationLookup& lookup) {
    return lookup.localizedString("home.quick_actions.title", "Other Workflows");
}

// The wording that mentions the review card "above" is used only when a profile was detected.
std::string quickActionsMessage(const HomeTextInputs& inputs, LocalizationLookup& lookup) {
    if (!inputs.detectedProfiles.empty())
        return lookup.localizedString(
            "home.quick_actions.message.secondary_only",
            "Dev Cleanup already has its own review card above. Keep these as "
            "secondary shortcuts once the main next step is done.");
    return lookup.localizedString(
        "home.quick_actions.message",
        "These stay available as shortcuts, but they should not compete with the "
        "main continuation path.");
}

} // namespace kelvane
