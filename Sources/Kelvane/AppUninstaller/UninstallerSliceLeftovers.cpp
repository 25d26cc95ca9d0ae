/*
 * Finds files left behind by removed applications, either with a full inventory scan or with a
 * manual search for one name or bundle ID. Both run the engine in the background and post to the
 * main thread, where a request ID check discards results that have been superseded. The scan
 * merges partial plans into removedAppInventoryPlans_ as they arrive and replaces the list at the
 * end, while a manual search adds its plan to the same list. The summary figures come from the
 * list as filtered by the search text, with each path counted once. Neither starts while the
 * Library folder is blocked; a permission message is prepared instead.
 */
#include "AppUninstaller/AppUninstallerProviding.h"
#include "Kelvane/AppUninstaller/AppUninstallerStatusTexts.h"
#include "Kelvane/AppUninstaller/UninstallerSlice.h"
#include "Kelvane/Core/GrantFolderNames.h"
#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/MainThread.h"
#include "Platform/AccessProbe.h"
#include "Support/ByteCountFormatter.h"
#include "Support/Paths.h"
#include "Support/StringFormat.h"
#include "Support/Unicode.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <unordered_set>

namespace kelvane {
namespace {

// Turns an ID that is no longer listed into no value, which lets callers chain fallbacks with a
// plain test.
std::optional<std::string> idOfPlanIn(const std::vector<AppUninstallPlan>& plans,
                                      const std::optional<std::string>& id) {
    if (!id)
        return std::nullopt;
    const bool listed =
        std::any_of(plans.begin(), plans.end(),
                    [&id](const AppUninstallPlan& plan) { return plan.app.id() == *id; });
    return listed ? id : std::nullopt;
}

// Builds the text a search runs against, including the path of each candidate, so a plan can be
// found by the name of a leftover file. The spaces keep a token from matching across two fields,
// as tokens hold no whitespace themselves. Lowercasing matches the tokens from searchQueryTokens,
// which are lowercase already.
std::string planMatchText(const AppUninstallPlan& plan) {
    std::string text = plan.app.displayName + " " + plan.app.bundleID.value_or("") + " " +
                       plan.app.sourceRootPath + " ";
    // The text already ends in a space, so the first path gets no separator of its own.
    for (std::size_t index = 0; index < plan.candidates.size(); ++index)
        text += (index == 0 ? "" : " ") + plan.candidates[index].path;
    return unicode::lowercased(text);
}

// Cuts at commas, semicolons and newlines and keeps empty pieces: "a,b;;c" gives "a", "b", "" and
// "c", and an empty query gives one empty piece. removedAppSearchAliases trims the pieces and
// drops the empty ones.
std::vector<std::string> splitAliasQuery(std::string_view query) {
    std::vector<std::string> segments;
    std::string segment;
    for (const char character : query) {
        if (character == ',' || character == ';' || character == '\n') {
            segments.push_back(std::move(segment));
            // A moved-from string has an unspecified value, so it is cleared before being filled
            // again.
            segment.clear();
        } else {
            segment += character;
        }
    }
    // The last piece has no separator after it and would be lost without this.
    segments.push_back(std::move(segment));
    return segments;
}

// A manual search and the leftovers scan list the same app as two plans of their own, often
// with the same files: the summary counts each file once, so that it never shows more space than
// the files take.
std::vector<const UninstallCandidate*>
distinctCandidates(const std::vector<AppUninstallPlan>& plans) {
    // Both the returned pointers and the views in seen refer into plans, so the caller must keep
    // plans alive and unchanged while using the result. For a path listed twice the first plan
    // wins, and its size, risk and access status are the ones that count.
    std::vector<const UninstallCandidate*> candidates;
    std::unordered_set<std::string_view> seen;
    for (const AppUninstallPlan& plan : plans)
        for (const UninstallCandidate& candidate : plan.candidates)
            if (seen.insert(candidate.path).second)
                candidates.push_back(&candidate);
    return candidates;
}

int accessibleDistinctCandidateCount(const std::vector<AppUninstallPlan>& plans, RiskLevel risk) {
    // Duplicates are removed before the risk is tested. A path listed as safe in the first plan
    // and as caution in a later one is therefore counted as safe only, not in both figures.
    const std::vector<const UninstallCandidate*> candidates = distinctCandidates(plans);
    return static_cast<int>(
        std::count_if(candidates.begin(), candidates.end(), [risk](const UninstallCandidate* item) {
            return item->accessStatus == PermissionAccessStatus::accessible && item->risk == risk;
        }));
}

} // namespace

// ---- Removed-app leftovers inventory

void UninstallerSlice::scanRemovedAppLeftovers() {
    // The worker ignores its stop token, so an earlier scan may still report after this. Its
    // results are turned away because the request ID changes below in either branch.
    cancelTask(removedAppInventoryTask_);
    // The scan judges evidence against every installed application: while the installed list is
    // being read it waits, and the end of that read starts it.
    if (isAppInventoryRefreshing()) {
        // With no request ID, reports from an earlier scan fail their check. The refreshing flag
        // stays set although no task runs: it shows the scan as pending and is what
        // finishInventoryPhase1 tests before starting it.
        setRemovedAppInventoryRequestID(std::nullopt);
        setIsRemovedAppInventoryRefreshing(true);
        return;
    }
    const UUID requestID = UUID::random();
    setRemovedAppInventoryRequestID(requestID);
    // Has to be read before the selection is cleared below. It travels with the request so that
    // the callbacks can restore the choice once its plan turns up again.
    const std::optional<std::string> previousSelection = selectedRemovedAppInventoryID_;
    setIsRemovedAppInventoryRefreshing(true);
    // The progress callbacks merge into this list, so it has to start empty, or plans of the
    // previous scan would stay among the new ones until the end.
    setRemovedAppInventoryPlans({});
    setSelectedRemovedAppInventoryID(std::nullopt);
    setRemovedAppInventoryScanCompletedCount(0);
    setRemovedAppInventoryScanTotalCount(0);
    const bool inRemovedAppMode =
        appUninstallTargetMode_ == AppUninstallTargetMode::removedAppLeftovers;
    // The current plan, the review state and the status are shared with the installed view, so a
    // scan running behind that view must not clear them.
    if (inRemovedAppMode) {
        setCurrentAppUninstallPlan(std::nullopt);
        clearAppUninstallPlanReviewState();
        setAppUninstallStatusMessage([=, this] {
            return QString::fromStdString(
                localizedText("app_uninstaller.status.scanning_removed_leftovers_inventory",
                              "Scanning for leftover files from removed apps..."));
        });
        updateAppUninstallAccessState();
    }
    // No task will follow on this path, so the refreshing flag is taken back here. Otherwise the
    // scan would look as if it were still running.
    if (const auto missing = removedAppMissingLibraryAccessPath()) {
        setIsRemovedAppInventoryRefreshing(false);
        if (inRemovedAppMode) {
            setAppUninstallStatusMessage([=, this] {
                return QString::fromStdString(libraryAccessPermissionStep(*missing).message);
            });
            updateAppUninstallAccessState();
        }
        return;
    }
    // Granted roots need no opening around the engine call: the application is not sandboxed.
    removedAppInventoryTask_ = runInBackground(
        [this, engine = appUninstaller_, apps = installedApps_, context = appInventoryContext_,
         requestID, previousSelection](std::stop_token) {
            // Runs on the worker in the middle of the engine call. The plans are copied into the
            // posted lambda because it runs later, when the reference passed in may no longer be
            // valid.
            const RemovedAppInventoryProgress progress =
                [this, requestID, previousSelection](const std::vector<AppUninstallPlan>& plans,
                                                     std::size_t completed, std::size_t total) {
                    postToMain(this, [this, plans, completed, total, requestID, previousSelection] {
                        applyRemovedAppInventoryProgress(plans, static_cast<int>(completed),
                                                         static_cast<int>(total), requestID,
                                                         previousSelection);
                    });
                };
            std::vector<AppUninstallPlan> plans =
                engine->removedAppLeftoversInventory(apps, std::nullopt, context.get(), progress);
            postToMain(this, [this, plans = std::move(plans), requestID, previousSelection] {
                finishRemovedAppInventoryScan(plans, requestID, previousSelection);
            });
        });
}

void UninstallerSlice::applyRemovedAppInventoryProgress(
    const std::vector<AppUninstallPlan>& plans, int completed, int total, const UUID& requestID,
    const std::optional<std::string>& previousSelection) {
    // A report from a superseded scan must not mix its plans or counters into the current one.
    if (removedAppInventoryRequestID_ != requestID)
        return;
    setRemovedAppInventoryScanCompletedCount(completed);
    setRemovedAppInventoryScanTotalCount(total);
    // Merging by ID works both for new plans and for a plan reported again with more files, which
    // replaces its earlier entry.
    for (const AppUninstallPlan& plan : plans)
        upsertRemovedAppInventoryPlan(plan);
    // In installed mode the list and the counters still move on, but the selection, the plan and
    // the status belong to the other view.
    if (appUninstallTargetMode_ != AppUninstallTargetMode::removedAppLeftovers)
        return;

    // The current selection comes first, then the one from before the scan, then the first plan
    // passing the search. Say B was selected before and the first report holds only A: A is chosen
    // and stays chosen when B arrives. finishRemovedAppInventoryScan then looks for B first and
    // returns to it.
    std::optional<std::string> choice =
        idOfPlanIn(removedAppInventoryPlans_, selectedRemovedAppInventoryID_);
    if (!choice)
        choice = idOfPlanIn(removedAppInventoryPlans_, previousSelection);
    if (!choice) {
        const std::vector<AppUninstallPlan> filtered = filteredRemovedAppInventoryPlans();
        if (!filtered.empty())
            choice = filtered.front().app.id();
    }
    if (!choice) {
        updateAppUninstallAccessState();
    } else if (selectedRemovedAppInventoryID_ != choice) {
        // Passing false keeps the review state, which should not be reset by progress alone.
        selectRemovedAppInventoryPlan(*choice, false);
    } else {
        // The ID has not changed, but this report may have replaced the plan behind it, so the
        // plan is set again. The iterator can be used without a check because choice was found in
        // this same list just above.
        const auto listed = std::find_if(
            removedAppInventoryPlans_.begin(), removedAppInventoryPlans_.end(),
            [&choice](const AppUninstallPlan& plan) { return plan.app.id() == *choice; });
        setCurrentAppUninstallPlan(*listed);
        recordAppUninstallPlanFootprint(*listed);
        updateAppUninstallAccessState();
    }
    // Comes last because selectRemovedAppInventoryPlan sets a status of its own, and while the
    // scan runs the number found so far should be shown instead.
    setAppUninstallStatusMessage(
        [this, found = static_cast<std::int64_t>(removedAppInventoryPlans_.size())] {
            return QString::fromStdString(removedAppsFoundSoFarStatusText(localization_, found));
        });
}

void UninstallerSlice::finishRemovedAppInventoryScan(
    std::vector<AppUninstallPlan> plans, const UUID& requestID,
    const std::optional<std::string>& previousSelection) {
    if (removedAppInventoryRequestID_ != requestID)
        return;
    removedAppInventoryTask_.reset();
    setIsRemovedAppInventoryRefreshing(false);
    setRemovedAppInventoryLastRefreshedAt(now_());
    setRemovedAppInventoryScanCompletedCount(0);
    setRemovedAppInventoryScanTotalCount(0);
    // The engine's list replaces the merged one directly, without passing through
    // upsertRemovedAppInventoryPlan, so it has to be sorted here.
    std::stable_sort(plans.begin(), plans.end(), removedAppInventoryPlanPrecedes);
    setRemovedAppInventoryPlans(std::move(plans));

    // Looked up in the list that was just set, so a selection whose plan is gone falls through to
    // the first plan matching the search.
    std::optional<std::string> choice = idOfPlanIn(removedAppInventoryPlans_, previousSelection);
    if (!choice) {
        const std::vector<AppUninstallPlan> filtered = filteredRemovedAppInventoryPlans();
        if (!filtered.empty())
            choice = filtered.front().app.id();
    }
    // Recorded in either mode, so the leftovers view has its selection when the user switches to
    // it. What follows changes the shared plan and status and is limited to leftovers mode.
    setSelectedRemovedAppInventoryID(choice);
    if (appUninstallTargetMode_ != AppUninstallTargetMode::removedAppLeftovers)
        return;
    if (choice) {
        selectRemovedAppInventoryPlan(*choice, false);
        return;
    }
    setCurrentAppUninstallPlan(std::nullopt);
    clearAppUninstallPlanReviewState();
    setAppUninstallStatusMessage([=, this] {
        return QString::fromStdString(
            localizedText("app_uninstaller.status.no_removed_leftovers_detected",
                          "No leftover files from removed apps were detected."));
    });
    updateAppUninstallAccessState();
}

// Keeps the order of the full list, so the first plan returned is the largest match, which callers
// use as the default choice. Without tokens the whole list is returned.
std::vector<AppUninstallPlan> UninstallerSlice::filteredRemovedAppInventoryPlans() const {
    const std::vector<std::string> tokens = searchQueryTokens(removedAppInventorySearchQuery_);
    if (tokens.empty())
        return removedAppInventoryPlans_;
    std::vector<AppUninstallPlan> filtered;
    for (const AppUninstallPlan& plan : removedAppInventoryPlans_)
        if (removedAppInventoryPlanMatches(plan, tokens))
            filtered.push_back(plan);
    return filtered;
}

std::int64_t UninstallerSlice::removedAppLeftoversTotalBytes() const {
    constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();
    const std::vector<AppUninstallPlan> plans = filteredRemovedAppInventoryPlans();
    std::int64_t total = 0;
    for (const UninstallCandidate* candidate : distinctCandidates(plans)) {
        // A negative estimate counts as zero, so it cannot lower the total.
        const std::int64_t bytes = std::max<std::int64_t>(candidate->estimatedBytes, 0);
        // Comparing with the room left avoids an overflowing addition. With 10 bytes of room and a
        // file of 25, the total stops at the largest value instead of wrapping around.
        total = bytes > largest - total ? largest : total + bytes;
    }
    return total;
}

// Counts within the plans that pass the search, as the byte total does, so the figures of the
// summary describe the same rows.
int UninstallerSlice::removedAppLeftoversSafeCount() const {
    return accessibleDistinctCandidateCount(filteredRemovedAppInventoryPlans(), RiskLevel::safe);
}

// Files with caution risk are the ones counted for review. A file that is not accessible appears
// in neither of the two counts, though its bytes are still part of the total.
int UninstallerSlice::removedAppLeftoversReviewCount() const {
    return accessibleDistinctCandidateCount(filteredRemovedAppInventoryPlans(), RiskLevel::caution);
}

// Makes a listed plan the current one and switches to leftovers mode if needed. An unknown ID
// changes nothing. The scan callbacks pass false for resetReview so that the review state survives
// their updates.
void UninstallerSlice::selectRemovedAppInventoryPlan(const std::string& id, bool resetReview) {
    const auto found =
        std::find_if(removedAppInventoryPlans_.begin(), removedAppInventoryPlans_.end(),
                     [&id](const AppUninstallPlan& plan) { return plan.app.id() == id; });
    if (found == removedAppInventoryPlans_.end())
        return;
    // Copied because found points into removedAppInventoryPlans_ and would dangle if anything
    // triggered by the setters below replaced that list.
    const AppUninstallPlan plan = *found;
    setSelectedRemovedAppInventoryID(id);
    if (appUninstallTargetMode_ != AppUninstallTargetMode::removedAppLeftovers)
        setAppUninstallTargetMode(AppUninstallTargetMode::removedAppLeftovers);
    if (resetReview)
        clearAppUninstallPlanReviewState();
    setCurrentAppUninstallPlan(plan);
    recordAppUninstallPlanFootprint(plan);
    // Only the two numbers are captured, so the text can be produced again later without keeping
    // the plan alive or depending on the current one.
    setAppUninstallStatusMessage([this, count = static_cast<std::int64_t>(plan.candidates.size()),
                                  bytes = plan.totalEstimatedBytes()] {
        return QString::fromStdString(removedAppReadyStatusText(localization_, count, bytes));
    });
    updateAppUninstallAccessState();
}

// Stores the larger of the plan total and the bundle size under the bundle path: a plan of 300
// with a bundle of 500 stores 500. If neither is positive the entry is removed, which
// appInventoryFootprint reads as zero.
void UninstallerSlice::recordAppUninstallPlanFootprint(const AppUninstallPlan& plan) {
    const std::int64_t value = std::max(plan.totalEstimatedBytes(), plan.app.bundleSizeBytes);
    AppFootprintBytesByID footprints = appInventoryEstimatedFootprintBytesByID_;
    if (value < 1)
        footprints.erase(plan.app.bundlePath);
    else
        footprints[plan.app.bundlePath] = value;
    // The changed copy goes back through the setter rather than being edited in place, and the
    // revision grows even when the stored value is the same as before.
    setAppInventoryEstimatedFootprintBytesByID(std::move(footprints));
    setAppInventoryDisplayRevision(appInventoryDisplayRevision_ + 1);
}

// Holds at most one entry per ID when adding: a plan with a known ID takes the place of the old
// one, any other is appended.
void UninstallerSlice::upsertRemovedAppInventoryPlan(AppUninstallPlan plan) {
    std::vector<AppUninstallPlan> plans = removedAppInventoryPlans_;
    const auto found =
        std::find_if(plans.begin(), plans.end(), [&plan](const AppUninstallPlan& listed) {
            return listed.app.id() == plan.app.id();
        });
    if (found != plans.end())
        *found = std::move(plan);
    else
        plans.push_back(std::move(plan));
    // Needed after a replacement as well as an addition, since the new plan may have a different
    // total and belong elsewhere in the list.
    std::stable_sort(plans.begin(), plans.end(), removedAppInventoryPlanPrecedes);
    setRemovedAppInventoryPlans(std::move(plans));
}

// The order depends on the system locale as well as on the totals, so it can need renewing even
// though no plan was added or replaced.
void UninstallerSlice::sortRemovedAppInventoryPlans() {
    std::vector<AppUninstallPlan> plans = removedAppInventoryPlans_;
    std::stable_sort(plans.begin(), plans.end(), removedAppInventoryPlanPrecedes);
    setRemovedAppInventoryPlans(std::move(plans));
}

// Larger totals come first and equal totals go by name: B with 900, A with 900 and C with 100 end
// up as A, B, C. Plans equal in both compare as equivalent, and the stable sorts leave them in
// their existing order.
bool UninstallerSlice::removedAppInventoryPlanPrecedes(const AppUninstallPlan& a,
                                                       const AppUninstallPlan& b) {
    const std::int64_t totalA = a.totalEstimatedBytes();
    const std::int64_t totalB = b.totalEstimatedBytes();
    if (totalA != totalB)
        return totalA > totalB;
    return unicode::localizedCaseInsensitiveCompare(a.app.displayName, b.app.displayName,
                                                    unicode::systemLocaleIdentifier()) < 0;
}

// Each token has to occur somewhere, but not in the same field, so one may match the name and
// another a file path. Tokens must be lowercase already, because only the plan text is lowercased
// here.
bool UninstallerSlice::removedAppInventoryPlanMatches(const AppUninstallPlan& plan,
                                                      const std::vector<std::string>& tokens) {
    const std::string text = planMatchText(plan);
    return std::all_of(tokens.begin(), tokens.end(), [&text](const std::string& token) {
        return text.find(token) != std::string::npos;
    });
}

std::optional<std::string> UninstallerSlice::removedAppMissingLibraryAccessPath() const {
    // Nothing is sandboxed here: the Library folder counts as granted unless reading it is
    // refused. A missing folder is scanned and yields nothing.
    const std::string library = joinedPath(home_, "Library");
    if (AccessProbe().folderAccess(library) == FolderAccess::blocked)
        return library;
    return std::nullopt;
}

PermissionActionStep UninstallerSlice::libraryAccessPermissionStep(const std::string& path) const {
    const std::string folder = grantPromptFolderName(path);
    const InterfaceLocale locale = localization_.interfaceLocale();
    const std::string title = localizedText("app_uninstaller.removed_app.library_access.title",
                                            "Grant Library access for leftover discovery");
    // The folder name is passed twice because the text has two placeholders.
    const std::string message = formatString(
        localizedText("app_uninstaller.removed_app.library_access.message",
                      "1. Click Choose %@.\n2. In the system dialog, confirm %@ so Kelvane can "
                      "scan caches, settings, and app data left behind by removed apps."),
        locale, folder, folder);
    const std::string cta = formatString(
        localizedText("app_uninstaller.access.action.choose_folder", "Choose %@"), locale, folder);
    // The values are positional, so they must stay in the order PermissionActionStep expects. The
    // first action opens the folder choice with cta as its label, and the second checks access
    // again under its own label.
    return {PermissionGrantMechanism::chooseFolder,
            title,
            message,
            {path},
            path,
            cta,
            PermissionGrantMechanism::recheck,
            localizedText("app_uninstaller.access.action.recheck", "Re-check Access"),
            true};
}

// ---- Removed-app manual search

void UninstallerSlice::searchRemovedAppLeftovers(bool resetReview) {
    // The previous search is ended before anything else, because the paths below for empty fields
    // and for a blocked Library return without starting a new one.
    cancelTask(appUninstallPlanTask_);
    endAppUninstallPlanSpinner("removed-app search restarted");
    // Trimming first makes a field holding only spaces count as empty in the test below.
    const std::string displayName(
        unicode::trimmedWhitespaceAndNewlines(removedAppSearchDisplayName_.toStdString()));
    const std::string bundleID(
        unicode::trimmedWhitespaceAndNewlines(removedAppSearchBundleID_.toStdString()));
    if (displayName.empty() && bundleID.empty()) {
        endAppUninstallPlanSpinner("removed-app search empty");
        setCurrentAppUninstallPlan(std::nullopt);
        clearAppUninstallPlanReviewState();
        setAppUninstallStatusMessage([=, this] {
            return QString::fromStdString(localizedText(
                "app_uninstaller.status.enter_removed_app",
                "Scan for removed app leftovers, or use Manual Search if the app is not detected "
                "automatically."));
        });
        updateAppUninstallAccessState();
        return;
    }
    setAppUninstallTargetMode(AppUninstallTargetMode::removedAppLeftovers);
    // Checked after the mode switch, so the permission message appears in the leftovers view, and
    // before the review reset, so a blocked search leaves the review state as it was.
    if (const auto missing = removedAppMissingLibraryAccessPath()) {
        setAppUninstallStatusMessage([=, this] {
            return QString::fromStdString(libraryAccessPermissionStep(*missing).message);
        });
        updateAppUninstallAccessState();
        return;
    }
    if (resetReview)
        clearAppUninstallPlanReviewState();
    const UUID requestID = UUID::random();
    // The same ID marks the spinner and the result, and finishRemovedAppSearch compares it before
    // applying the plan.
    setAppUninstallPlanRequestID(requestID);
    // At least one of the two is not empty here, so the label always has text.
    const std::string label = displayName.empty() ? bundleID : displayName;
    beginAppUninstallPlanSpinner(requestID, label, std::nullopt);
    setAppUninstallStatusMessage([=, this] {
        return QString::fromStdString(
            formatString(localizedText("app_uninstaller.status.searching_removed_app_leftovers",
                                       "Searching leftovers for %@..."),
                         localization_.interfaceLocale(), label));
    });

    // The search text is captured by value, so typing during the search does not affect it. An
    // empty bundle ID is passed as no value, which lets the engine tell a missing ID from a given
    // one.
    appUninstallPlanTask_ =
        runInBackground([this, engine = appUninstaller_, context = appInventoryContext_,
                         aliases = removedAppSearchAliases(), displayName,
                         bundleID = bundleID.empty() ? std::nullopt : std::optional(bundleID),
                         requestID](std::stop_token stop) {
            AppUninstallPlan plan = engine->buildRemovedAppPlan(displayName, bundleID, std::nullopt,
                                                                aliases, context.get());
            // The engine is not given the token, so a cancelled search still runs to its end and
            // is dropped here. One cancelled after posting can only be stopped by the request ID
            // check.
            if (stop.stop_requested())
                return;
            postToMain(this, [this, plan = std::move(plan), requestID]() mutable {
                finishRemovedAppSearch(std::move(plan), requestID);
            });
        });
}

// Keeps the order typed and the first spelling of names that differ only in case: "Foo, foo; Bar"
// gives "Foo" and "Bar".
std::vector<std::string> UninstallerSlice::removedAppSearchAliases() const {
    std::vector<std::string> aliases;
    for (const std::string& segment : splitAliasQuery(removedAppSearchAliasQuery_.toStdString())) {
        const std::string alias(unicode::trimmedWhitespaceAndNewlines(segment));
        if (alias.empty())
            continue;
        const bool seen =
            std::any_of(aliases.begin(), aliases.end(), [&alias](const std::string& kept) {
                return unicode::caseInsensitiveCompare(kept, alias) == 0;
            });
        if (!seen)
            aliases.push_back(alias);
    }
    return aliases;
}

void UninstallerSlice::finishRemovedAppSearch(AppUninstallPlan plan, const UUID& requestID) {
    if (appUninstallPlanRequestID_ != requestID)
        return;
    appUninstallPlanTask_.reset();
    setCurrentAppUninstallPlan(plan);
    recordAppUninstallPlanFootprint(plan);
    // Exclusions survive a repeated search only for files the new plan still lists. With a and b
    // excluded and a plan of b and c, just b stays excluded, so no old path lingers unseen.
    std::set<std::string> excluded;
    for (const UninstallCandidate& candidate : plan.candidates)
        if (appUninstallExcludedPaths_.contains(candidate.path))
            excluded.insert(candidate.path);
    setAppUninstallExcludedPaths(std::move(excluded));

    // Both figures are taken now because the plan is moved into the list below, while the status
    // and the log still need them.
    const std::size_t candidateCount = plan.candidates.size();
    const std::int64_t totalBytes = plan.totalEstimatedBytes();
    // An empty result becomes the current plan but is not added to the list, where it would be a
    // row with nothing to remove.
    if (candidateCount == 0) {
        setAppUninstallStatusMessage([=, this] {
            return QString::fromStdString(
                localizedText("app_uninstaller.status.no_removed_app_leftovers",
                              "No removable leftovers found for this removed app search."));
        });
    } else {
        // Copied before the plan is moved away on the next line.
        const std::string id = plan.app.id();
        upsertRemovedAppInventoryPlan(std::move(plan));
        setSelectedRemovedAppInventoryID(id);
        setAppUninstallStatusMessage([=, this] {
            return QString::fromStdString(planReadyStatusText(
                localization_, static_cast<std::int64_t>(candidateCount), totalBytes));
        });
    }
    endAppUninstallPlanSpinner(
        "removed-app plan ready, candidates=" + std::to_string(candidateCount) +
        ", bytes=" + std::to_string(totalBytes));
    updateAppUninstallAccessState();
}

} // namespace kelvane
