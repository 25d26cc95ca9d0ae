/*
 * Builds the uninstaller's counted status lines in two passes. The plural pattern is resolved
 * first, which writes the counts and picks the word forms, and formatString then fills each "%@"
 * left in the result with byte text or a verb. The file holds no state: each call reads wording
 * and locale from the lookup it is given, so a line follows the language in force at that moment.
 * English patterns passed here are the defaults for their keys.
 */
#include "Kelvane/AppUninstaller/AppUninstallerStatusTexts.h"

#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Support/ByteCountFormatter.h"
#include "Support/StringFormat.h"

#include <string_view>

namespace kelvane {

namespace {

std::string bytesText(LocalizationLookup& lookup, std::int64_t bytes) {
    return fileByteCountFormatter(bytes, lookup.interfaceLocale());
}

// The verb is translated on its own and put into a sentence later, in place of the first "%@" of
// both removal patterns. An action other than moveToTrash reads as "Deleted".
std::string removalVerb(LocalizationLookup& lookup, CleanupActionKind action) {
    return action == CleanupActionKind::moveToTrash
               ? lookup.localizedString("cleanup.result.verb.moved_to_trash", "Moved to Trash")
               : lookup.localizedString("cleanup.result.verb.deleted", "Deleted");
}

/// A plural pattern over the candidate count whose "%@" is the bytes they take.
std::string candidatesDetectedText(LocalizationLookup& lookup, std::string_view key,
                                   std::string_view englishPattern, std::int64_t candidates,
                                   std::int64_t bytes) {
    // With 3 candidates the plan-ready pattern first becomes "Plan ready: 3 candidates, %@
    // detected."; the byte text, say "12 KB", then replaces the "%@". The plural pass has to come
    // first, because its output is the pattern for the second.
    return formatString(pluralText(lookup, key, englishPattern, candidates),
                        lookup.interfaceLocale(), bytesText(lookup, bytes));
}

} // namespace

std::string planReadyStatusText(LocalizationLookup& lookup, std::int64_t candidates,
                                std::int64_t bytes) {
    return candidatesDetectedText(lookup, "app_uninstaller.status.plan_ready",
                                  "Plan ready: {count, plural, =1 {# candidate} other {# "
                                  "candidates}}, %@ detected.",
                                  candidates, bytes);
}

std::string removedAppReadyStatusText(LocalizationLookup& lookup, std::int64_t candidates,
                                      std::int64_t bytes) {
    return candidatesDetectedText(lookup, "app_uninstaller.status.removed_leftovers_selected",
                                  "Removed app ready: {count, plural, =1 {# candidate} other {# "
                                  "candidates}}, %@ detected.",
                                  candidates, bytes);
}

std::string removedAppsFoundSoFarStatusText(LocalizationLookup& lookup, std::int64_t apps) {
    // This pattern has no "%@", so the plural pass alone gives the finished line.
    return pluralText(lookup,
                      "app_uninstaller.status.scanning_removed_leftovers_inventory_progress",
                      "Scanning for leftover files from removed apps... {count, plural, =1 {# app "
                      "found so far.} other {# apps found so far.}}",
                      apps);
}

std::string dryRunSummaryStatusText(LocalizationLookup& lookup, std::int64_t checked,
                                    std::int64_t attempted, std::int64_t reclaimableBytes) {
    // The branch "other {#}" has a single form, so "done" is printed as a plain number, while the
    // noun follows "total": 2 checked of 3 gives "2 / 3 candidates", and 0 of 1 gives "0 / 1
    // candidate".
    return formatString(pluralText(lookup, "app_uninstaller.status.dry_run_summary",
                                   "Dry run: {done, plural, other {#}} / {total, plural, =1 {# "
                                   "candidate} other {# candidates}} · %@ reclaimable.",
                                   {{"done", checked}, {"total", attempted}}),
                        lookup.interfaceLocale(), bytesText(lookup, reclaimableBytes));
}

std::string removalSummaryStatusText(LocalizationLookup& lookup, CleanupActionKind action,
                                     std::int64_t removed, std::int64_t attempted,
                                     std::int64_t freedBytes, std::int64_t remainingLeftovers) {
    // Files left behind select the longer pattern, which alone takes "remaining"; zero leftovers
    // give the short summary.
    const std::string pattern =
        remainingLeftovers > 0
            ? pluralText(
                  lookup, "app_uninstaller.status.partial_success",
                  "%@ removed {done, plural, other {#}} / {total, plural, =1 {# "
                  "candidate} other {# candidates}} · %@. {remaining, plural, =1 {# file "
                  "remains as a leftover for follow-up cleanup.} other {# files remain as "
                  "leftovers for follow-up cleanup.}}",
                  {{"done", removed}, {"total", attempted}, {"remaining", remainingLeftovers}})
            : pluralText(lookup, "app_uninstaller.status.removal_summary",
                         "%@ {done, plural, other {#}} / {total, plural, =1 {# candidate} other "
                         "{# candidates}} · %@.",
                         {{"done", removed}, {"total", attempted}});
    // Both patterns hold two "%@", filled in argument order: the verb first, then the freed bytes.
    // Swapping the arguments would swap them in the sentence.
    return formatString(pattern, lookup.interfaceLocale(), removalVerb(lookup, action),
                        bytesText(lookup, freedBytes));
}

} // namespace kelvane
