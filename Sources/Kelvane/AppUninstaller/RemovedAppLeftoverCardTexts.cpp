/*
 * Builds the texts of a removed-app leftover card from its uninstall plan and decides whether a
 * manual search can start. The plan's candidates fall into removable, review and unavailable
 * groups, worded Safe, Review and Blocked. candidateTotals sums these groups anew on each call,
 * and the status, size and breakdown texts draw on the result, so nothing is cached between calls.
 * The size and breakdown texts share isUnknownSize, which keeps them in agreement on when a size
 * reads as unknown.
 */
#include "Kelvane/AppUninstaller/RemovedAppLeftoverCardTexts.h"

#include "Kelvane/AppUninstaller/AppUninstallCandidatePartition.h"
#include "Kelvane/AppUninstaller/AppUninstallerText.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace kelvane {

namespace {

/// The counts and bytes of the plan's three groups.
struct CandidateTotals {
    int removable = 0;
    int review = 0;
    int unavailable = 0;
    std::int64_t removableBytes = 0;
    std::int64_t reviewBytes = 0;
    std::int64_t unavailableBytes = 0;
};

CandidateTotals candidateTotals(const AppUninstallPlan& plan) {
    const auto removable = removableCandidates(plan);
    const auto review = reviewCandidates(plan);
    const auto unavailable = unavailableCandidates(plan);
    // The values fill CandidateTotals by position: three counts, then three byte sums, each in the
    // order removable, review, unavailable. Reordering the struct's fields without this list would
    // mix up the groups without a compile error.
    return {static_cast<int>(removable.size()),   static_cast<int>(review.size()),
            static_cast<int>(unavailable.size()), totalEstimatedBytes(removable),
            totalEstimatedBytes(review),          totalEstimatedBytes(unavailable)};
}

std::string safeWord(const AppUninstallerText& text) {
    return text.keyed("app_uninstaller.removed_app.status.safe", "Safe");
}
std::string reviewWord(const AppUninstallerText& text) {
    return text.keyed("app_uninstaller.removed_app.status.review", "Review");
}
std::string blockedWord(const AppUninstallerText& text) {
    return text.keyed("app_uninstaller.removed_app.status.blocked", "Blocked");
}
std::string unknownText(const AppUninstallerText& text) {
    return text.keyed("app_uninstaller.size_unknown", "Unknown");
}

// A zero total alone is not unknown: at least one unavailable candidate must also still be
// present. If those are all gone, the size is a plain zero.
bool isUnknownSize(const AppUninstallPlan& plan, const CandidateTotals& totals) {
    return plan.totalEstimatedBytes() == 0 && totals.unavailable > 0 &&
           stillPresentUnavailableCount(plan) > 0;
}

std::string trimmedSearchField(const std::string& text) {
    // The unsigned char parameter matters: std::isspace is undefined for negative values, which
    // the bytes of non-ASCII UTF-8 text can be where char is signed.
    const auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
    const auto first = std::ranges::find_if_not(text, isSpace);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), isSpace).base();
    // For " ab " the iterators stand at 1 and 3, giving "ab". In a blank text first reaches the
    // end and last the beginning, so the check prevents building a string from a reversed range.
    return first < last ? std::string(first, last) : std::string();
}

} // namespace

bool isAutoDetectedRemovedAppPlan(const AppUninstallPlan& plan) {
    // The match is on the exact text of the source root, so that constant acts as an identifier
    // and must stay the same as what the scan writes into its plans.
    return plan.app.sourceRootPath == removedAppScanSourceRoot;
}

std::string removedAppSourceBadgeText(const AppUninstallPlan& plan,
                                      const AppUninstallerText& text) {
    return isAutoDetectedRemovedAppPlan(plan)
               ? text.keyed("app_uninstaller.removed_app.card.source.auto", "Auto")
               : text.keyed("app_uninstaller.removed_app.card.source.search", "Search");
}

std::string removedAppLeftoverMetaText(const AppUninstallPlan& plan,
                                       const AppUninstallerText& text) {
    const CandidateTotals totals = candidateTotals(plan);
    // One review candidate outweighs any number of removable ones: 1 and 5 give "Review", 0 and 5
    // give "Safe". With neither, even for a plan without candidates, the word is "Blocked".
    const std::string status = totals.review > 0      ? reviewWord(text)
                               : totals.removable > 0 ? safeWord(text)
                                                      : blockedWord(text);
    return text.plural("app_uninstaller.removed_app.card.files_count",
                       "{count, plural, =1 {# file detected} other {# files detected}}",
                       static_cast<std::int64_t>(plan.candidates.size())) +
           " • " + status;
}

std::string removedAppPlanSizeText(const AppUninstallPlan& plan, const AppUninstallerText& text) {
    const std::int64_t total = plan.totalEstimatedBytes();
    if (total >= 1)
        return text.bytes(total);
    // Reached only for a total below 1, so the candidates are grouped just when zero and unknown
    // must be told apart.
    return isUnknownSize(plan, candidateTotals(plan)) ? unknownText(text) : text.bytes(0);
}

std::string removedAppStatusBreakdownText(const AppUninstallPlan& plan,
                                          const AppUninstallerText& text) {
    const CandidateTotals totals = candidateTotals(plan);
    std::vector<std::string> parts;
    if (totals.removableBytes >= 1)
        parts.push_back(safeWord(text) + " " + text.bytes(totals.removableBytes));
    if (totals.reviewBytes >= 1)
        parts.push_back(reviewWord(text) + " " + text.bytes(totals.reviewBytes));
    if (totals.unavailableBytes >= 1)
        parts.push_back(blockedWord(text) + " " + text.bytes(totals.unavailableBytes));
    else if (isUnknownSize(plan, totals))
        parts.push_back(blockedWord(text) + " " + unknownText(text));
    // Keeps the line from being empty when no group holds bytes and the size is not unknown; a
    // plan with a zero total then reads as Safe with zero bytes.
    if (parts.empty())
        parts.push_back(safeWord(text) + " " + text.bytes(plan.totalEstimatedBytes()));
    return partsKeptWhole(parts);
}

// Fields holding only whitespace count as empty, so a name of two spaces needs a bundle ID beside
// it.
bool canSearchRemovedApp(const std::string& displayName, const std::string& bundleID) {
    return !trimmedSearchField(displayName).empty() || !trimmedSearchField(bundleID).empty();
}

} // namespace kelvane
