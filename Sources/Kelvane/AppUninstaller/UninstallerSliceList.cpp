/*
 * Works out what the installed list shows, from filtering and sorting to the sizes in each row.
 * filteredInstalledApps is the common base: it applies the search and folder filters, looks up the
 * footprints if the sort needs them, and sorts. installedAppRows turns that result into rows,
 * which refreshInstalledAppList hands to the list object. refreshInstalledAppListOnChange connects
 * the change signals of the inputs, so a change to one of them rebuilds the rows. The methods that
 * compute are const and can be called without altering the slice.
 */
#include "Kelvane/AppUninstaller/InstalledAppRow.h"
#include "Kelvane/AppUninstaller/UninstallerSlice.h"
#include "Support/SaturatingArithmetic.h"
#include "Support/Unicode.h"

#include <QRegularExpression>
#include <algorithm>

namespace kelvane {

namespace {

// Returns an ordering rather than a bool, so callers can tell equal from less and move on to the
// next sort key.
std::weak_ordering collated(std::string_view a, std::string_view b) {
    return unicode::localizedCaseInsensitiveCompare(a, b, unicode::systemLocaleIdentifier());
}

/// A bundle found below an added folder counts as coming from it, not only one directly inside.
bool isInsideAnyRoot(const std::string& folder, const std::set<std::string>& roots) {
    // The character after the root has to be a separator: "/Apps" accepts "/Apps/Games" but not
    // "/AppsOld". A root that ends in a slash brings its own separator. The size test comes first
    // and keeps the index in range.
    return std::ranges::any_of(roots, [&](const std::string& root) {
        return folder == root || (folder.size() > root.size() && folder.starts_with(root) &&
                                  (root.ends_with('/') || folder[root.size()] == '/'));
    });
}

} // namespace

// Splits at runs of whitespace and lowercases: "  Foo  BAR " gives "foo" and "bar". A blank query
// gives no tokens, which callers treat as no search. The expression is static so that it is
// compiled once.
std::vector<std::string> UninstallerSlice::searchQueryTokens(const QString& query) {
    static const QRegularExpression whitespace(QStringLiteral("\\s+"));
    std::vector<std::string> tokens;
    for (const QString& token : query.trimmed().toLower().split(whitespace, Qt::SkipEmptyParts))
        tokens.push_back(token.toStdString());
    return tokens;
}

bool UninstallerSlice::installedAppMatchesInventoryFilters(
    const InstalledAppDescriptor& app, const std::set<std::string>& selectedRoots,
    const std::vector<std::string>& tokens) const {
    // The folder filter has no effect while no folder has been added, as it would otherwise empty
    // the list. hasActiveAppInventoryFilters follows the same rule.
    if (appInventoryShowOnlyAdditionalRoots() && !selectedRoots.empty() &&
        !isInsideAnyRoot(app.sourceRootPath, selectedRoots))
        return false;
    if (tokens.empty())
        return true;
    const std::string text = unicode::lowercased(app.displayName + " " + app.bundleID.value_or("") +
                                                 " " + app.bundlePath + " " + app.sourceRootPath);
    return std::ranges::all_of(
        tokens, [&](const std::string& token) { return text.find(token) != std::string::npos; });
}

bool UninstallerSlice::installedAppInventoryPrecedes(
    const InstalledAppDescriptor& a, const InstalledAppDescriptor& b,
    const AppFootprintBytesByID& footprints) const {
    // The bundle path settles the order of copies that share a name, so they do not swap places
    // between refreshes.
    const auto byNameThenPath = [&] {
        if (const std::weak_ordering names = collated(a.displayName, b.displayName); names != 0)
            return names < 0;
        return collated(a.bundlePath, b.bundlePath) < 0;
    };
    switch (appInventorySort()) {
    case AppInventorySort::nameAscending:
        return byNameThenPath();
    case AppInventorySort::footprintDescending: {
        const auto footprintOf = [&](const InstalledAppDescriptor& app) {
            const auto found = footprints.find(app.bundlePath);
            return found == footprints.end() ? std::int64_t{0} : found->second;
        };
        // Sizes descend and ties go to the name, so 500 for B, 500 for A and 200 for C are listed
        // as A, B, C. An app without an entry in footprints counts as zero and sorts last.
        if (footprintOf(a) != footprintOf(b))
            return footprintOf(a) > footprintOf(b);
        return byNameThenPath();
    }
    case AppInventorySort::sourceRootAscending:
        if (const std::weak_ordering roots = collated(a.sourceRootPath, b.sourceRootPath);
            roots != 0)
            return roots < 0;
        return byNameThenPath();
    }
    // Reached only if the sort holds a value outside the cases above. Treating apps as equal then
    // leaves the stable sort with the inventory order.
    return false;
}

std::vector<InstalledAppDescriptor> UninstallerSlice::filteredInstalledApps() const {
    const std::vector<std::string> tokens = searchQueryTokens(appInventorySearchQuery());
    const std::set<std::string> selectedRoots(appInventorySelectedPaths_.begin(),
                                              appInventorySelectedPaths_.end());
    std::vector<InstalledAppDescriptor> kept;
    for (const InstalledAppDescriptor& app : installedApps_) {
        if (installedAppMatchesInventoryFilters(app, selectedRoots, tokens))
            kept.push_back(app);
    }
    // Computed once per app before sorting, because a lookup inside the comparison would repeat
    // the work for each pair. The other orders do not read the map, so it stays empty for them.
    AppFootprintBytesByID footprints;
    if (appInventorySort() == AppInventorySort::footprintDescending) {
        for (const InstalledAppDescriptor& app : kept)
            footprints[app.bundlePath] = appInventoryFootprint(app).totalBytes;
    }
    std::ranges::stable_sort(kept, [&](const auto& a, const auto& b) {
        return installedAppInventoryPrecedes(a, b, footprints);
    });
    return kept;
}

bool UninstallerSlice::hasActiveAppInventoryFilters() const {
    return !searchQueryTokens(appInventorySearchQuery()).empty() ||
           (appInventoryShowOnlyAdditionalRoots() && !appInventorySelectedPaths_.empty());
}

// Combines up to three sources: the bundle size, the stored estimate and, for the app whose plan
// is current, the plan itself. Negative inputs count as zero.
AppInventoryFootprint
UninstallerSlice::appInventoryFootprint(const InstalledAppDescriptor& app) const {
    const std::int64_t bundle = atLeastZero(app.bundleSizeBytes);
    const auto found = appInventoryEstimatedFootprintBytesByID_.find(app.bundlePath);
    const std::int64_t estimate =
        found == appInventoryEstimatedFootprintBytesByID_.end() ? 0 : atLeastZero(found->second);
    AppInventoryFootprint footprint;
    bool estimateBased = true;
    if (currentAppUninstallPlan_ && currentAppUninstallPlan_->app.bundlePath == app.bundlePath) {
        const std::int64_t planTotal = atLeastZero(currentAppUninstallPlan_->totalEstimatedBytes());
        for (const UninstallCandidate& candidate : currentAppUninstallPlan_->candidates) {
            if (candidate.category != UninstallCandidateCategory::appBundle)
                footprint.dataBytes += atLeastZero(candidate.estimatedBytes);
        }
        // The largest source wins, so opening a plan does not make an app look smaller: plan 300,
        // bundle 100 and estimate 250 give 300. The data share is summed from the candidates other
        // than the bundle.
        footprint.totalBytes = std::max({planTotal, bundle, estimate});
        // A plan with a total of its own replaces the estimate, so the figure is no longer marked
        // as one. A plan totalling zero says nothing about the size, and the estimate still
        // decides.
        estimateBased = planTotal == 0;
    } else if (app.bundleSizeBytes > estimate) {
        footprint.totalBytes = bundle;
    } else {
        // With a bundle of 100 and an estimate of 250, the total is 250 and the data share is the
        // remaining 150.
        footprint.totalBytes = estimate;
        footprint.dataBytes = atLeastZero(estimate - bundle);
    }
    footprint.bundleBytes = bundle;
    // An app whose size is already known keeps showing it while sizing runs, and only those still
    // at zero are marked as calculating.
    footprint.isCalculating = isAppInventoryLoadingSizes() && footprint.totalBytes == 0;
    footprint.isEstimate = estimateBased && estimate > bundle;
    return footprint;
}

// There is no value unless sizing runs and has a total, which also rules out a division by zero.
// With 3 of 12 done it gives 0.25, and the clamp holds the result within 0 and 1 if the counters
// disagree.
std::optional<double> UninstallerSlice::appInventorySizingProgress() const {
    if (!isAppInventoryLoadingSizes() || appInventorySizeHydrationTotalCount() < 1)
        return std::nullopt;
    return std::clamp(static_cast<double>(appInventorySizeHydrationCompletedCount()) /
                          static_cast<double>(appInventorySizeHydrationTotalCount()),
                      0.0, 1.0);
}

std::optional<AppUninstallPlan> UninstallerSlice::focusedRemovedAppInventoryPlan() const {
    // The selected plan is returned even when the search hides it. The first plan passing the
    // search is the fallback when there is no selection or its plan is no longer listed.
    if (selectedRemovedAppInventoryID_) {
        const auto found = std::ranges::find(
            removedAppInventoryPlans_, *selectedRemovedAppInventoryID_,
            [](const AppUninstallPlan& plan) -> const std::string& { return plan.app.bundlePath; });
        if (found != removedAppInventoryPlans_.end())
            return *found;
    }
    const std::vector<AppUninstallPlan> filtered = filteredRemovedAppInventoryPlans();
    if (filtered.empty())
        return std::nullopt;
    return filtered.front();
}

std::vector<InstalledAppRow> UninstallerSlice::installedAppRows() const {
    std::vector<InstalledAppRow> rows;
    std::set<std::string> listed;
    for (const InstalledAppDescriptor& app : filteredInstalledApps()) {
        // A row is identified by its bundle path, so the list shows each bundle once.
        if (!listed.insert(app.bundlePath).second)
            continue;
        const AppInventoryFootprint footprint = appInventoryFootprint(app);
        // The values are positional and must stay in the order of the fields of InstalledAppRow.
        // The last one marks the selected row, which is why a change of selection rebuilds the
        // list as well.
        rows.push_back({app.bundlePath, app.displayName, app.bundleID, app.version,
                        app.sourceRootPath, footprint.totalBytes, footprint.bundleBytes,
                        footprint.dataBytes, footprint.isCalculating, footprint.isEstimate,
                        selectedInstalledAppID_ == app.bundlePath});
    }
    return rows;
}

void UninstallerSlice::refreshInstalledAppList() {
    installedAppList_.setRows(installedAppRows());
}

void UninstallerSlice::refreshInstalledAppListOnChange() {
    const auto refresh = [this] { refreshInstalledAppList(); };
    // Each signal stands for something the rows are computed from. If the rows come to depend on
    // another property, its signal belongs here too, or the list stays outdated until one of the
    // others fires.
    for (const auto signal : {&UninstallerSlice::installedAppsChanged,
                              &UninstallerSlice::appInventoryEstimatedFootprintBytesByIDChanged,
                              &UninstallerSlice::appInventorySearchQueryChanged,
                              &UninstallerSlice::appInventorySortChanged,
                              &UninstallerSlice::appInventoryShowOnlyAdditionalRootsChanged,
                              &UninstallerSlice::appInventorySelectedPathsChanged,
                              &UninstallerSlice::selectedInstalledAppIDChanged,
                              &UninstallerSlice::currentAppUninstallPlanChanged,
                              &UninstallerSlice::isAppInventoryLoadingSizesChanged})
        connect(this, signal, this, refresh);
}

} // namespace kelvane
