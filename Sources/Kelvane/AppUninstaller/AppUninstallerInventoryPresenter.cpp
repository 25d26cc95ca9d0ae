/*
 * Turns the state of an uninstaller slice and a localizer into the rows, texts and flags that QML
 * shows for installed apps and for files left by removed ones. A change signal from the slice
 * leads to refresh(), which caches the filtered leftover plans, rebuilds both row lists and then
 * emits outputsChanged, so QML reads the getters again. The getters compute their answer on demand
 * from the slice, the cached plans or the rows. User actions go the other way: a row or sort index
 * is checked, mapped to an id, path or case and passed to the slice.
 */
#include "Kelvane/AppUninstaller/AppUninstallerInventoryPresenter.h"

#include "Kelvane/AppUninstaller/AppUninstallerPermissionTexts.h"
#include "Kelvane/AppUninstaller/AppUninstallerText.h"
#include "Kelvane/AppUninstaller/InstalledAppRowTexts.h"
#include "Kelvane/AppUninstaller/RemovedAppLeftoverCardTexts.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Support/RawEnum.h"

#include <algorithm>

namespace kelvane {

namespace {

// For display only: fromStdString reads the bytes as UTF-8 and replaces invalid ones, so the
// result cannot be turned back into the path or id it came from. Actions therefore use the
// std::string kept in the rows or in the slice.
QString qText(const std::string& text) {
    return QString::fromStdString(text);
}

// Serves both row lists; the row type needs a bool member named isSelected.
template <typename Row>
int selectedRowOf(const std::vector<Row>& rows) {
    // The member pointer is itself the test, so the first row with the flag set wins, and no such
    // row gives -1.
    const auto found = std::ranges::find_if(rows, &Row::isSelected);
    return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
}

/// The row `step` rows from `selected` within `count` rows; from no selection a step down
/// lands on the first row and a step up on the last.
int steppedRow(int selected, int step, int count) {
    // With 5 rows, row 4 selected and step 1, the target 5 is clamped back to 4. With nothing
    // selected the size of the step does not matter: step 3 lands on row 0 and step -3 on row 4.
    const int target = selected < 0 ? (step > 0 ? 0 : count - 1) : selected + step;
    return std::clamp(target, 0, count - 1);
}

} // namespace

// Starts without slice or localizer, so both lists stay empty until the two have been set.
AppUninstallerInventoryPresenter::AppUninstallerInventoryPresenter(QObject* parent)
    : QObject(parent) {}

// Runs when the slice is set. The old connections go first; otherwise a replaced slice would go on
// triggering refreshes here.
void AppUninstallerInventoryPresenter::followSlice() {
    connections_.disconnectAll();
    if (uninstaller_ != nullptr) {
        using S = UninstallerSlice;
        // These signals cover the slice state that the rows and getters read. A getter that starts
        // to read other slice state needs its signal added here, or QML keeps showing the old
        // value. The braced list deduces a single member pointer type, so the signals in it must
        // share one signature.
        for (auto changed :
             {&S::appInventorySelectedPathsChanged, &S::isAppInventoryLoadingSizesChanged,
              &S::appInventorySizeHydrationCompletedCountChanged,
              &S::appInventorySizeHydrationTotalCountChanged, &S::isAppInventoryRefreshingChanged,
              &S::appInventorySortChanged, &S::removedAppInventoryPlansChanged,
              &S::removedAppInventorySearchQueryChanged, &S::selectedRemovedAppInventoryIDChanged,
              &S::isRemovedAppInventoryRefreshingChanged, &S::removedAppSearchDisplayNameChanged,
              &S::removedAppSearchBundleIDChanged, &S::isAppUninstallPlanBuildingChanged,
              &S::isAppUninstallAccessRefreshingChanged, &S::appUninstallTargetModeChanged,
              &S::appUninstallAccessDiagnosticsChanged, &S::currentAppUninstallPlanChanged,
              &S::appUninstallLastPermissionDeniedPathsChanged})
            connections_.add(
                connect(uninstaller_, changed, this, &AppUninstallerInventoryPresenter::refresh));
        // The installed apps sit in a list model of their own, so its changes are followed apart
        // from the slice's signals.
        connections_.followModel(uninstaller_->installedAppList(), this, [this] { refresh(); });
    }
    // The connections report later changes only, so the state the slice already has is read once
    // here.
    refresh();
}

// The single path by which outputs are renewed, reached from both property hooks and from the
// followed signals. It needs both dependencies, so they may be set in either order: the one that
// comes second brings the first real fill.
void AppUninstallerInventoryPresenter::refresh() {
    if (uninstaller_ == nullptr || localization_ == nullptr)
        return;
    // Cached before the cards are built, because refreshRemovedCards() reads this copy. The
    // removed count, the first summary tile and removedContent() use it too, so they agree with
    // the cards on display.
    filteredRemovedPlans_ = uninstaller_->filteredRemovedAppInventoryPlans();
    refreshInstalledRows();
    refreshRemovedCards();
    // Emitted last, so that a binding woken by it finds the new rows, counts and selected row
    // numbers.
    Q_EMIT outputsChanged();
}

// Rebuilds the whole list from the slice's model, with texts already localized. Called from
// refresh(), which has checked both pointers.
void AppUninstallerInventoryPresenter::refreshInstalledRows() {
    const AppUninstallerText words(localization_->lookup());
    std::vector<InstalledAppRowDisplay> rows;
    // The row id doubles as the bundle path. It stays a std::string, and selectInstalledRow()
    // later hands the same bytes back to the slice. The order of the model is kept, so row numbers
    // match it.
    for (const InstalledAppRow& row : uninstaller_->installedAppList()->rows())
        rows.push_back({
            .id = row.id,
            .displayName = row.displayName,
            .detailsText = installedAppDetailsText(row, words),
            .bundlePath = row.id,
            .sizeText = words.bytes(row.totalBytes),
            .breakdownText = installedAppSizeBreakdownText(row.bundleBytes, row.dataBytes, words),
            .calculatingText =
                words.keyed("app_uninstaller.inventory.calculating_size", "Calculating…"),
            .estimatedBadgeText =
                words.keyed("app_uninstaller.inventory.estimated_badge", "Estimated"),
            .isCalculating = row.isCalculating,
            .isEstimated = row.isEstimate,
            .isSelected = row.isSelected,
        });
    installedRows_.setRows(std::move(rows));
}

// Builds one card per cached plan, in the same order, and relies on refresh() for the pointer
// checks and for a current filteredRemovedPlans_.
void AppUninstallerInventoryPresenter::refreshRemovedCards() {
    const AppUninstallerText words(localization_->lookup());
    const std::optional<std::string>& selected = uninstaller_->selectedRemovedAppInventoryID();
    std::vector<RemovedAppCardDisplay> cards;
    for (const AppUninstallPlan& plan : filteredRemovedPlans_)
        cards.push_back({
            .id = plan.app.bundlePath,
            .displayName = plan.app.displayName,
            .bundleIDText = plan.app.bundleID ? *plan.app.bundleID
                                              : words.keyed("app_uninstaller.bundle_id_unavailable",
                                                            "Bundle ID unavailable"),
            .badgeText = removedAppSourceBadgeText(plan, words),
            .metaText = removedAppLeftoverMetaText(plan, words),
            .sizeText = removedAppPlanSizeText(plan, words),
            .breakdownText = removedAppStatusBreakdownText(plan, words),
            .isAutoDetected = isAutoDetectedRemovedAppPlan(plan),
            .isSelected = selected && *selected == plan.app.bundlePath,
        });
    removedCards_.setRows(std::move(cards));
}

QString AppUninstallerInventoryPresenter::text(std::string_view key,
                                               std::string_view english) const {
    // An empty string without a localizer spares the fixed labels a check of their own.
    if (localization_ == nullptr)
        return {};
    return qText(localization_->lookup().localizedString(key, english));
}

// ---- Installed apps

QString AppUninstallerInventoryPresenter::installedSubtitle() const {
    return text("app_uninstaller.inventory.subtitle",
                "Pick an app to see how much space belongs to the bundle versus detected "
                "app-owned data.");
}

QString AppUninstallerInventoryPresenter::installedSearchPlaceholder() const {
    return text("app_uninstaller.search.placeholder", "Search by app name, bundle ID, or path");
}

// The titles follow the order of allCases, which sortIndex() and selectSort() use as well. That
// shared order is what ties a position in the menu to its sort case, so none of the three may
// reorder or filter on its own.
QStringList AppUninstallerInventoryPresenter::sortTitles() const {
    if (localization_ == nullptr)
        return {};
    const AppUninstallerText words(localization_->lookup());
    QStringList titles;
    for (AppInventorySort sort : allCases<AppInventorySort>())
        titles.append(qText(appInventorySortTitle(sort, words)));
    return titles;
}

int AppUninstallerInventoryPresenter::sortIndex() const {
    if (uninstaller_ == nullptr)
        return 0;
    const auto cases = allCases<AppInventorySort>();
    for (std::size_t index = 0; index < cases.size(); ++index)
        if (cases[index] == uninstaller_->appInventorySort())
            return static_cast<int>(index);
    // Without a match the first case is reported, the same answer as without a slice.
    return 0;
}

// The reverse of sortIndex(). An index outside the cases is ignored, such as the -1 a Qt Quick
// combo box uses for no current item.
void AppUninstallerInventoryPresenter::selectSort(int index) {
    const auto cases = allCases<AppInventorySort>();
    // The lower bound is tested before the cast to std::size_t, which would turn a negative index
    // into a huge one.
    if (uninstaller_ != nullptr && index >= 0 && index < static_cast<int>(cases.size()))
        uninstaller_->setAppInventorySort(cases[static_cast<std::size_t>(index)]);
}

// The switch narrows the list to added folders, so it is offered once there is at least one.
bool AppUninstallerInventoryPresenter::showsAddedFoldersSwitch() const {
    return uninstaller_ != nullptr && !uninstaller_->appInventorySelectedPaths().empty();
}

QString AppUninstallerInventoryPresenter::addedFoldersTitle() const {
    return text("app_uninstaller.filter.custom_roots_only", "Only folders you added");
}

bool AppUninstallerInventoryPresenter::isLoadingSizes() const {
    return uninstaller_ != nullptr && uninstaller_->isAppInventoryLoadingSizes();
}

QString AppUninstallerInventoryPresenter::sizingBadgeText() const {
    return text("app_uninstaller.inventory.sizing.badge", "Sizing app footprints");
}

QString AppUninstallerInventoryPresenter::sizingProgressText() const {
    if (uninstaller_ == nullptr || localization_ == nullptr)
        return {};
    return qText(
        inventorySizingProgressText(uninstaller_->appInventorySizeHydrationCompletedCount(),
                                    uninstaller_->appInventorySizeHydrationTotalCount(),
                                    AppUninstallerText(localization_->lookup())));
}

QString AppUninstallerInventoryPresenter::sizingCounterText() const {
    if (uninstaller_ == nullptr || localization_ == nullptr)
        return {};
    return qText(inventorySizingCounterText(uninstaller_->appInventorySizeHydrationCompletedCount(),
                                            uninstaller_->appInventorySizeHydrationTotalCount(),
                                            AppUninstallerText(localization_->lookup())));
}

double AppUninstallerInventoryPresenter::sizingProgress() const {
    if (uninstaller_ == nullptr)
        return -1;
    // The slice gives no value while there is no progress to state; -1 passes that on as a plain
    // double, the same as for a missing slice.
    return uninstaller_->appInventorySizingProgress().value_or(-1);
}

QString AppUninstallerInventoryPresenter::installedCountText() const {
    if (localization_ == nullptr)
        return {};
    // Counts the rows built by the last refresh, not the slice's model, so the number matches the
    // list on display.
    return qText(
        inventoryCountText(installedRows_.rowCount(), AppUninstallerText(localization_->lookup())));
}

QString AppUninstallerInventoryPresenter::installedEmptyTitle() const {
    return text("app_uninstaller.empty.no_apps.title", "No apps found");
}

QString AppUninstallerInventoryPresenter::installedEmptyMessage() const {
    // An empty list during a refresh may still fill, so the advice to change the search is held
    // back until the refresh is over.
    if (uninstaller_ != nullptr && uninstaller_->isAppInventoryRefreshing())
        return text("app_uninstaller.empty.no_apps.message_refreshing",
                    "The app list is still refreshing.");
    return text("app_uninstaller.empty.no_apps.message_adjust_filters",
                "Try another search, or add a folder that contains .app bundles.");
}

int AppUninstallerInventoryPresenter::selectedInstalledRow() const {
    return selectedRowOf(installedRows_.rows());
}

// Steps from the selected row and goes through selectInstalledRow(). Unlike
// moveRemovedSelection(), it selects again when the clamped target is the row already selected, as
// with a step down on the last row.
void AppUninstallerInventoryPresenter::moveInstalledSelection(int step) {
    const int count = installedRows_.rowCount();
    if (count > 0 && step != 0)
        selectInstalledRow(steppedRow(selectedInstalledRow(), step, count));
}

// The row number refers to the rows of the last refresh, whose id goes to the slice.
void AppUninstallerInventoryPresenter::selectInstalledRow(int row) {
    if (uninstaller_ == nullptr || row < 0 || row >= installedRows_.rowCount())
        return;
    uninstaller_->selectInstalledAppForUninstall(
        installedRows_.rows()[static_cast<std::size_t>(row)].id);
}

// ---- Extra search folders and the removed-app summary tiles

QStringList AppUninstallerInventoryPresenter::extraFolders() const {
    // Keeps the order of the slice's paths, so a row in this list is the index that
    // removeExtraFolder() expects.
    QStringList folders;
    if (uninstaller_ != nullptr)
        for (const std::string& path : uninstaller_->appInventorySelectedPaths())
            folders.append(qText(path));
    return folders;
}

QString AppUninstallerInventoryPresenter::extraFoldersCountText() const {
    if (uninstaller_ == nullptr || localization_ == nullptr)
        return {};
    return qText(
        AppUninstallerText(localization_->lookup())
            .count(static_cast<std::int64_t>(uninstaller_->appInventorySelectedPaths().size())));
}

void AppUninstallerInventoryPresenter::removeExtraFolder(int row) {
    if (uninstaller_ == nullptr || row < 0)
        return;
    // The path is looked up by index in the slice's own list rather than taken from the displayed
    // text, which may have lost invalid bytes.
    const std::vector<std::string>& paths = uninstaller_->appInventorySelectedPaths();
    // Hands over a copy, so the argument does not depend on the list while its entry is being
    // removed.
    if (row < static_cast<int>(paths.size()))
        uninstaller_->removeAppInventorySearchRoot(
            std::string(paths[static_cast<std::size_t>(row)]));
}

// Titles and values are paired by position, so a tile added or moved here must be changed the same
// way in summaryTileValues().
QStringList AppUninstallerInventoryPresenter::summaryTileTitles() const {
    return {text("app_uninstaller.removed_app.summary.apps", "Apps"), reclaimableTitle(),
            text("app_uninstaller.removed_app.summary.safe_items", "Safe"),
            text("app_uninstaller.removed_app.summary.review_items", "Review")};
}

QStringList AppUninstallerInventoryPresenter::summaryTileValues() const {
    // Gives an empty list rather than four empty texts, so a reader must not assume that there is
    // a value for each title.
    if (uninstaller_ == nullptr || localization_ == nullptr)
        return {};
    const AppUninstallerText words(localization_->lookup());
    // The first value counts the cached plans; the other three are asked from the slice at the
    // time of the call.
    return {qText(words.count(static_cast<std::int64_t>(filteredRemovedPlans_.size()))),
            reclaimableText(), qText(words.count(uninstaller_->removedAppLeftoversSafeCount())),
            qText(words.count(uninstaller_->removedAppLeftoversReviewCount()))};
}

// ---- Removed-app leftovers

QString AppUninstallerInventoryPresenter::removedTitle() const {
    return text("app_uninstaller.section.removed_inventory.title", "Remaining Files");
}

QString AppUninstallerInventoryPresenter::removedSubtitle() const {
    return text("app_uninstaller.section.removed_inventory.subtitle",
                "Kelvane groups leftover files from already removed apps so you can review them "
                "app-by-app.");
}

QString AppUninstallerInventoryPresenter::removedSearchPlaceholder() const {
    return text("app_uninstaller.removed_app.inventory.search.placeholder",
                "Search remaining files by app name, bundle ID, or path");
}

bool AppUninstallerInventoryPresenter::isScanningLeftovers() const {
    return uninstaller_ != nullptr && uninstaller_->isRemovedAppInventoryRefreshing();
}

QString AppUninstallerInventoryPresenter::scanningText() const {
    return text("app_uninstaller.removed_app.inline_scanning", "Scanning…");
}

// Hidden during a scan, when the total can still change, and when there is not even one byte to
// reclaim.
bool AppUninstallerInventoryPresenter::showsReclaimable() const {
    return uninstaller_ != nullptr && !isScanningLeftovers() &&
           uninstaller_->removedAppLeftoversTotalBytes() >= 1;
}

QString AppUninstallerInventoryPresenter::reclaimableTitle() const {
    return text("app_uninstaller.removed_app.summary.reclaimable", "Reclaimable");
}

QString AppUninstallerInventoryPresenter::reclaimableText() const {
    if (uninstaller_ == nullptr || localization_ == nullptr)
        return {};
    return qText(AppUninstallerText(localization_->lookup())
                     .bytes(uninstaller_->removedAppLeftoversTotalBytes()));
}

QString AppUninstallerInventoryPresenter::removedCountText() const {
    if (localization_ == nullptr)
        return {};
    return qText(inventoryCountText(static_cast<std::int64_t>(filteredRemovedPlans_.size()),
                                    AppUninstallerText(localization_->lookup())));
}

// Works out the step anew on each call from the slice's permission plan and target mode. A step in
// hand also proves that the slice is set, which is why the prompt methods use uninstaller_ without
// a check of their own once they have one.
std::optional<PermissionActionStep> AppUninstallerInventoryPresenter::promptStep() const {
    if (uninstaller_ == nullptr)
        return std::nullopt;
    return removedScanStep(uninstaller_->appUninstallPermissionActionPlan(),
                           uninstaller_->appUninstallTargetMode());
}

std::string AppUninstallerInventoryPresenter::promptFolderLabel() const {
    const std::optional<PermissionActionStep> step = promptStep();
    if (!step || !step->recommendedRootPath)
        return "~";
    return abbreviatedHomePath(*step->recommendedRootPath, uninstaller_->home());
}

// The order of the tests is the priority. Cards already found stay visible while a scan goes on:
// two plans during a scan give "list". With no plans, a running scan hides a pending permission
// step, and "empty" is left for when none of the three applies. The filtered plans count here, so
// a filter that matches nothing also leaves "list".
QString AppUninstallerInventoryPresenter::removedContent() const {
    if (!filteredRemovedPlans_.empty())
        return QStringLiteral("list");
    if (isScanningLeftovers())
        return QStringLiteral("scanning");
    if (promptStep())
        return QStringLiteral("prompt");
    return QStringLiteral("empty");
}

QString AppUninstallerInventoryPresenter::removedStateTitle() const {
    const QString content = removedContent();
    if (content == QLatin1String("scanning"))
        return text("app_uninstaller.removed_app.empty.scanning.title", "Scanning Remaining Files");
    if (content == QLatin1String("prompt")) {
        const AppUninstallerText words(localization_->lookup());
        // The folder fills the %@ of the localized pattern: with "~" the English title reads
        // "Choose ~ to scan leftover files".
        const std::string folder = promptFolderLabel();
        return qText(words.format(words.keyed("app_uninstaller.removed_app.empty.prompt.title",
                                              "Choose %@ to scan leftover files"),
                                  folder));
    }
    // Both "empty" and "list" end here, as the state title has no text of its own for a filled
    // list.
    return text("app_uninstaller.removed_app.empty.title", "No Remaining Files Detected");
}

// Branches on the same content as removedStateTitle(), so title and message describe the same
// state.
QString AppUninstallerInventoryPresenter::removedStateMessage() const {
    const QString content = removedContent();
    if (content == QLatin1String("scanning"))
        return text("app_uninstaller.removed_app.empty.scanning.message",
                    "Kelvane is checking common Library locations for orphaned app data.");
    if (content == QLatin1String("prompt")) {
        const AppUninstallerText words(localization_->lookup());
        const std::string folder = promptFolderLabel();
        return qText(words.format(
            words.keyed("app_uninstaller.removed_app.empty.prompt.message",
                        "Kelvane needs explicit access to %@ before it can inspect caches, "
                        "settings, and app data left behind by removed apps."),
            folder));
    }
    return text("app_uninstaller.removed_app.empty.message",
                "Run a scan again or use Manual Search if you know the app name or bundle ID.");
}

QString AppUninstallerInventoryPresenter::promptPrimaryTitle() const {
    const std::optional<PermissionActionStep> step = promptStep();
    if (!step)
        return {};
    // The flag true asks for the title of the step's primary mechanism; promptSecondaryTitle()
    // passes false for the other one.
    return qText(permissionStepButtonTitle(*step, true, uninstaller_->home(),
                                           AppUninstallerText(localization_->lookup())));
}

// Only a recheck is held back while an access refresh is running, since it would ask for what is
// already under way. Other mechanisms stay enabled during the refresh, and without a step the
// answer is false.
bool AppUninstallerInventoryPresenter::promptPrimaryEnabled() const {
    const std::optional<PermissionActionStep> step = promptStep();
    return step && !(step->mechanism == PermissionGrantMechanism::recheck &&
                     uninstaller_->isAppUninstallAccessRefreshing());
}

bool AppUninstallerInventoryPresenter::showsPromptSecondary() const {
    const std::optional<PermissionActionStep> step = promptStep();
    return step && step->secondaryMechanism;
}

QString AppUninstallerInventoryPresenter::promptSecondaryTitle() const {
    if (!showsPromptSecondary())
        return {};
    // The step can be dereferenced because showsPromptSecondary() has just found one with a
    // secondary mechanism, and nothing in between changes the slice.
    return qText(permissionStepButtonTitle(*promptStep(), false, uninstaller_->home(),
                                           AppUninstallerText(localization_->lookup())));
}

// The same rule as for the primary button, applied to the secondary mechanism; a step without one
// gives false.
bool AppUninstallerInventoryPresenter::promptSecondaryEnabled() const {
    const std::optional<PermissionActionStep> step = promptStep();
    return step && step->secondaryMechanism &&
           !(*step->secondaryMechanism == PermissionGrantMechanism::recheck &&
             uninstaller_->isAppUninstallAccessRefreshing());
}

// Acts on the step that holds at the time of the call, not on one remembered from when the button
// was drawn. If the need for it has gone, nothing happens. The context comes from the same plan
// and mode that promptStep() reads.
void AppUninstallerInventoryPresenter::performPromptPrimary() {
    if (const std::optional<PermissionActionStep> step = promptStep())
        uninstaller_->performPermissionStep(
            *step, permissionWorkflowContext(uninstaller_->appUninstallPermissionActionPlan(),
                                             uninstaller_->appUninstallTargetMode()));
}

void AppUninstallerInventoryPresenter::performPromptSecondary() {
    const std::optional<PermissionActionStep> step = promptStep();
    if (!step)
        return;
    // The secondary mechanism is first turned into a step of its own, so the slice runs it through
    // the same call as a primary one. If there is none, nothing is done.
    if (const std::optional<PermissionActionStep> secondary = secondaryPermissionStep(*step))
        uninstaller_->performPermissionStep(
            *secondary, permissionWorkflowContext(uninstaller_->appUninstallPermissionActionPlan(),
                                                  uninstaller_->appUninstallTargetMode()));
}

int AppUninstallerInventoryPresenter::selectedRemovedRow() const {
    return selectedRowOf(removedCards_.rows());
}

// At either end of the list the clamped target equals the selected card and the call does nothing:
// with 3 cards, card 2 selected and step 1, the target is 2 again.
void AppUninstallerInventoryPresenter::moveRemovedSelection(int step) {
    const int count = removedCards_.rowCount();
    const int selected = selectedRemovedRow();
    const int target = steppedRow(selected, step, count);
    // Selecting the selected card again would clear its review state.
    if (count > 0 && step != 0 && target != selected)
        selectRemovedCard(target);
}

// The row refers to the cards of the last refresh; the card's id, which is the plan's bundle path,
// tells the slice which plan is meant.
void AppUninstallerInventoryPresenter::selectRemovedCard(int row) {
    if (uninstaller_ == nullptr || row < 0 || row >= removedCards_.rowCount())
        return;
    uninstaller_->selectRemovedAppInventoryPlan(
        removedCards_.rows()[static_cast<std::size_t>(row)].id, true);
}

// ---- Manual search

QString AppUninstallerInventoryPresenter::manualSearchTitle() const {
    return text("app_uninstaller.removed_app.manual.title", "Manual Search");
}

QString AppUninstallerInventoryPresenter::namePlaceholder() const {
    return text("app_uninstaller.removed_app.name.placeholder", "App name");
}

QString AppUninstallerInventoryPresenter::bundleIDPlaceholder() const {
    return text("app_uninstaller.removed_app.bundle_id.placeholder", "Bundle ID (optional)");
}

QString AppUninstallerInventoryPresenter::aliasesPlaceholder() const {
    return text("app_uninstaller.removed_app.aliases.placeholder",
                "Extra aliases, comma separated");
}

QString AppUninstallerInventoryPresenter::aliasesHint() const {
    return text("app_uninstaller.removed_app.aliases.hint",
                "Use Manual Search if the app was not detected automatically or if you want to "
                "refine the match with vendor folders or Steam install names.");
}

QString AppUninstallerInventoryPresenter::findLeftoversTitle() const {
    return text("app_uninstaller.removed_app.action.search", "Find Leftovers");
}

// Needs a slice that is not building a plan and a name and bundle ID that canSearchRemovedApp()
// accepts. The aliases play no part in the decision.
bool AppUninstallerInventoryPresenter::canFindLeftovers() const {
    return uninstaller_ != nullptr && !uninstaller_->isAppUninstallPlanBuilding() &&
           canSearchRemovedApp(uninstaller_->removedAppSearchDisplayName().toStdString(),
                               uninstaller_->removedAppSearchBundleID().toStdString());
}

void AppUninstallerInventoryPresenter::findLeftovers() {
    // Tests again at the time of the call, since QML can invoke this whatever the state of the
    // button; while a plan is being built the call does nothing.
    if (canFindLeftovers())
        uninstaller_->searchRemovedAppLeftovers(true);
}

} // namespace kelvane
