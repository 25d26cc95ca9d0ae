#include "Kelvane/DiskAnalysis/LargestItems/LargestListPresenter.h"

#include "Kelvane/Cleanup/CleanupSlice.h"
#include "Kelvane/Cleanup/UndoOfferSummary.h"
#include "Kelvane/Core/ByteTotals.h"
#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/QmlValue.h"
#include "Kelvane/DiskAnalysis/LargestItems/LargestItemsColors.h"
#include "Kelvane/DiskAnalysis/LargestItems/QueryLatencyText.h"
#include "Kelvane/DiskAnalysis/StorageCleanupWorkspaceTab.h"
#include "Kelvane/Onboarding/CoachMarkSteps.h"
#include "Kelvane/Onboarding/OnboardingCoachMark.h"
#include "Kelvane/Onboarding/OnboardingSlice.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "Kelvane/Settings/SettingsSlice.h"
#include "Support/ByteCountFormatter.h"
#include "Support/StringFormat.h"

#include <algorithm>
#include <limits>

namespace kelvane {

namespace {

constexpr auto largestStep = GuidedOnboardingStepID::largest;
constexpr int tipCount = 2;

template <typename Enum>
int caseIndex(Enum value) {
    const auto cases = allCases<Enum>();
    return static_cast<int>(std::find(cases.begin(), cases.end(), value) - cases.begin());
}

template <typename Enum>
std::optional<Enum> caseAt(int index) {
    const auto cases = allCases<Enum>();
    if (index < 0 || index >= static_cast<int>(cases.size()))
        return std::nullopt;
    return cases[static_cast<std::size_t>(index)];
}

} // namespace

LargestListPresenter::LargestListPresenter(QObject* parent) : QObject(parent), tip_(this) {
    connect(&confirmation_, &CleanupConfirmationPresenter::pendingCleanupActionChanged, this,
            [this] { refreshCoachMark(); });
}

// ---- Inputs

void LargestListPresenter::sliceDidSet(const QObject*) {
    connections_.disconnectAll();
    confirmation_.setCleanup(cleanup_);
    followSlices();
    collectorChanged();
    listedNodesChanged();
    refreshHistory();
}

void LargestListPresenter::localizationDidSet(Localizer* localization) {
    confirmation_.setLocalization(localization);
    rows_.forgetTexts();
    refreshHistory();
    rowsChanged();
}

void LargestListPresenter::darkDidSet(bool) {
    rowsChanged();
}

void LargestListPresenter::setPageSizeOptions(const QList<int>& options) {
    if (options == pageSizeOptions_)
        return;
    pageSizeOptions_ = options;
    Q_EMIT pageSizeOptionsChanged();
    Q_EMIT outputsChanged();
}

void LargestListPresenter::layoutInputDidSet(qreal) {
    Q_EMIT layoutChanged();
}

void LargestListPresenter::followSlices() {
    if (!hasSlices())
        return;
    ScanSlice* scan = scan_;
    CleanupSlice* cleanup = cleanup_;
    const auto changed = [this] { stateChanged(); };
    // Editing a filter only clamps and persists it: the list waits for Apply.
    const auto filterChanged = [this] {
        scan_->normalizeLargestFilters();
        stateChanged();
    };
    connections_.add(connect(scan, &ScanSlice::largestSearchQueryChanged, this, filterChanged));
    connections_.add(connect(scan, &ScanSlice::largestMinimumSizeMBChanged, this, filterChanged));
    connections_.add(connect(scan, &ScanSlice::largestNodeTypeChanged, this, filterChanged));
    connections_.add(connect(scan, &ScanSlice::largestSortChanged, this, filterChanged));
    connections_.add(connect(scan, &ScanSlice::largestPageSizeChanged, this, filterChanged));
    connections_.followModel(scan->largestNodes(), this, [this] { scheduleListedNodesChange(); });
    connections_.followModel(cleanup->collectorNodes(), this, [this] { collectorChanged(); });
    connections_.followModel(cleanup->cleanupHistory(), this, [this] { refreshHistory(); });
    for (const auto signal :
         {&ScanSlice::largestIsLoadingChanged, &ScanSlice::largestHasMoreChanged,
          &ScanSlice::largestErrorMessageChanged, &ScanSlice::largestQueryLatencyMSChanged,
          &ScanSlice::largestScannedCandidatesChanged, &ScanSlice::largestListedFiltersChanged,
          &ScanSlice::latestSessionChanged})
        connections_.add(connect(scan, signal, this, changed));
    for (const auto signal :
         {&CleanupSlice::collectorTotalBytesChanged, &CleanupSlice::isCleanupRunningChanged,
          &CleanupSlice::undoMoveToastChanged, &CleanupSlice::undoCountdownSecondsChanged,
          &CleanupSlice::showUndoFallbackOpenTrashChanged})
        connections_.add(connect(cleanup, signal, this, changed));
    // Queued: the language is applied after the preference has been announced.
    connections_.add(connect(
        settings_, &SettingsSlice::appLanguagePreferenceChanged, this,
        [this] {
            rows_.forgetTexts();
            refreshHistory();
            rowsChanged();
        },
        Qt::QueuedConnection));
    connections_.add(connect(onboarding_, &OnboardingSlice::guidedOnboardingSnapshotChanged, this,
                             [this] { refreshCoachMark(); }));
}

void LargestListPresenter::stateChanged() {
    refreshCoachMark();
    Q_EMIT outputsChanged();
}

// Only what a row shows rebuilds the rows: a long list is not redone on every countdown tick.
void LargestListPresenter::rowsChanged() {
    refreshRows();
    stateChanged();
}

// A new page replaces the rows in several steps (removals, then inserts); the selection is pruned
// once against the list they end in, not against a list half replaced.
void LargestListPresenter::scheduleListedNodesChange() {
    if (listedNodesChangePending_)
        return;
    listedNodesChangePending_ = true;
    QMetaObject::invokeMethod(
        this, [this] { listedNodesChanged(); }, Qt::QueuedConnection);
}

// Selected paths that are no longer listed leave the selection.
void LargestListPresenter::listedNodesChanged() {
    listedNodesChangePending_ = false;
    std::unordered_set<std::string> kept;
    for (const FileNode& node : listedNodes())
        if (selectedPaths_.contains(node.path))
            kept.insert(node.path);
    selectedPaths_ = std::move(kept);
    rowsChanged();
}

void LargestListPresenter::collectorChanged() {
    collectedPaths_.clear();
    if (hasSlices())
        for (const FileNode& node : cleanup_->collectorNodes()->nodes())
            collectedPaths_.insert(node.path);
    rowsChanged();
}

void LargestListPresenter::refreshRows() {
    rows_.update({&listedNodes(), &collectedPaths_, &selectedPaths_,
                  scan_ == nullptr ? nullptr : &scan_->ownDataFolders(),
                  localization_ == nullptr ? nullptr : &localization_->lookup(), dark_});
}

void LargestListPresenter::refreshHistory() {
    if (hasSlices() && localization_ != nullptr)
        history_.update(cleanup_->cleanupHistory()->entries(), localization_->lookup());
    Q_EMIT outputsChanged();
}

void LargestListPresenter::setSelectedPaths(std::unordered_set<std::string> paths) {
    selectedPaths_ = std::move(paths);
    rowsChanged();
}

const std::vector<FileNode>& LargestListPresenter::listedNodes() const {
    static const std::vector<FileNode> none;
    return !hasSlices() ? none : scan_->largestNodes()->nodes();
}

const FileNode* LargestListPresenter::nodeAt(int row) const {
    const std::vector<FileNode>& nodes = listedNodes();
    const LargestNodeRow* shown =
        row >= 0 && row < rows_.count() ? &rows_.rows()[static_cast<std::size_t>(row)] : nullptr;
    if (shown == nullptr)
        return nullptr;
    const auto found = std::find_if(nodes.begin(), nodes.end(),
                                    [&](const FileNode& node) { return node.path == shown->path; });
    return found == nodes.end() ? nullptr : &*found;
}

// ---- Handlers and filters

void LargestListPresenter::appeared() {
    if (!hasSlices())
        return;
    ScanSlice& scan = *scan_;
    if (scan.latestSession() && scan.largestNodes()->count() == 0 && !scan.largestIsLoading())
        scan.applyLargestFilters();
}

void LargestListPresenter::apply() {
    if (hasSlices())
        scan_->applyLargestFilters();
}

void LargestListPresenter::reset() {
    if (hasSlices())
        scan_->resetLargestFilters();
}

void LargestListPresenter::loadMore() {
    if (hasSlices() && scan_->largestHasMore())
        scan_->reloadLargest(false);
}

void LargestListPresenter::cancelLoading() {
    if (hasSlices())
        scan_->cancelLargestReload();
}

void LargestListPresenter::selectNodeTypeIndex(int index) {
    if (const auto type = caseAt<LargestNodeType>(index); type && hasSlices())
        scan_->setLargestNodeType(*type);
}

void LargestListPresenter::selectSortIndex(int index) {
    if (const auto sort = caseAt<LargestSort>(index); sort && hasSlices())
        scan_->setLargestSort(*sort);
}

void LargestListPresenter::selectPageSizeIndex(int index) {
    if (index >= 0 && index < pageSizeOptions_.size() && hasSlices())
        scan_->setLargestPageSize(pageSizeOptions_[index]);
}

void LargestListPresenter::decreaseMinimumSize() {
    stepMinimumSize(-1);
}

void LargestListPresenter::increaseMinimumSize() {
    stepMinimumSize(1);
}

void LargestListPresenter::stepMinimumSize(int steps) {
    if (!hasSlices())
        return;
    ScanSlice& scan = *scan_;
    scan.setLargestMinimumSizeMB(std::clamp<qint64>(
        scan.largestMinimumSizeMB() + steps * minimumSizeStepValue, 0, minimumSizeMaximumValue));
}

bool LargestListPresenter::canDecreaseMinimumSize() const {
    return hasSlices() && scan_->largestMinimumSizeMB() > 0;
}

bool LargestListPresenter::canIncreaseMinimumSize() const {
    return hasSlices() && scan_->largestMinimumSizeMB() < minimumSizeMaximumValue;
}

// ---- Selection and rows

void LargestListPresenter::selectVisible() {
    std::unordered_set<std::string> all;
    for (const FileNode& node : listedNodes())
        all.insert(node.path);
    setSelectedPaths(std::move(all));
}

void LargestListPresenter::clearSelection() {
    setSelectedPaths({});
}

void LargestListPresenter::toggleSelection(int row) {
    const FileNode* node = nodeAt(row);
    if (node == nullptr)
        return;
    std::unordered_set<std::string> paths = selectedPaths_;
    if (!paths.erase(node->path))
        paths.insert(node->path);
    setSelectedPaths(std::move(paths));
}

void LargestListPresenter::toggleCollector(int row) {
    if (const FileNode* node = nodeAt(row); node != nullptr && hasSlices())
        cleanup_->toggleCollector(*node);
}

void LargestListPresenter::requestMoveToTrash(int row) {
    requestCleanup(CleanupActionKind::moveToTrash, row);
}

void LargestListPresenter::requestDeletion(int row) {
    requestCleanup(CleanupActionKind::deletePermanently, row);
}

void LargestListPresenter::requestCleanup(CleanupActionKind action, int row) {
    if (const FileNode* node = nodeAt(row))
        confirmation_.requestSingleCleanup(action, *node);
}

void LargestListPresenter::sendSelectedToCollector() {
    if (!hasSlices() || selectedPaths_.empty())
        return;
    CleanupSlice& cleanup = *cleanup_;
    const qint64 added =
        cleanup.addNodesToCollector(selectedNodes(), QString::fromLatin1(bulkSelectionSourceTag));
    setSelectedPaths({});
    if (localization_ == nullptr)
        return;
    LocalizationLookup& lookup = localization_->lookup();
    cleanup.setCleanupStatusMessage([&lookup, added = std::int64_t{added}] {
        return added > 0
                   ? pluralText(lookup, "largest.selection.status.added_to_collector",
                                "Added {count, plural, =1 {# item} other {# items}} to Collector.",
                                added)
                   : lookup.localizedString("largest.selection.status.already_in_collector",
                                            "Selected items are already in Collector.");
    });
}

std::vector<FileNode> LargestListPresenter::selectedNodes() const {
    std::vector<FileNode> selected;
    for (const FileNode& node : listedNodes())
        if (selectedPaths_.contains(node.path))
            selected.push_back(node);
    return selected;
}

std::int64_t LargestListPresenter::selectedBytes() const {
    return nonNegativeByteTotal(selectedNodes(), &FileNode::sizeInBytes);
}

// ---- Undo offer

void LargestListPresenter::undo() {
    if (hasSlices())
        cleanup_->undoLastMoveToTrash();
}

void LargestListPresenter::openTrash() {
    if (hasSlices())
        cleanup_->revealTrashInFinder();
}

void LargestListPresenter::dismissUndo() {
    if (hasSlices())
        cleanup_->clearUndoMoveToast();
}

// ---- Texts and looks

QString LargestListPresenter::text(const char* key, const char* english) const {
    return localization_ == nullptr ? QString()
                                    : qText(localization_->lookup().localizedString(key, english));
}

std::string LargestListPresenter::groupedText(std::int64_t value) const {
    return localization_ == nullptr
               ? std::to_string(value)
               : groupedIntegerText(value, localization_->lookup().interfaceLocale());
}

QString LargestListPresenter::byteText(std::int64_t bytes) const {
    return localization_ == nullptr
               ? QString()
               : qText(fileByteCountFormatter(bytes, localization_->lookup().interfaceLocale()));
}

std::int64_t LargestListPresenter::collectorCount() const {
    return !hasSlices() ? 0 : cleanup_->collectorNodes()->count();
}

QString LargestListPresenter::title() const {
    return text("largest.title", "Large Files");
}

QString LargestListPresenter::workspacePickerLabel() const {
    return text("largest.workspace_picker", "Workspace");
}

QStringList LargestListPresenter::workspaceTabTitles() const {
    QStringList titles;
    if (localization_ != nullptr)
        for (const StorageCleanupWorkspaceTab tab : allCases<StorageCleanupWorkspaceTab>())
            titles.append(qText(storageCleanupWorkspaceTabTitle(tab, localization_->lookup())));
    return titles;
}

QStringList LargestListPresenter::workspaceTabRawValues() {
    QStringList rawValues;
    for (const StorageCleanupWorkspaceTab tab : allCases<StorageCleanupWorkspaceTab>())
        rawValues.append(QString::fromUtf8(rawValue(tab)));
    return rawValues;
}

QString LargestListPresenter::subtitle() const {
    return text("largest.subtitle", "Review the heaviest files and folders from the current "
                                    "analysis before collecting anything for cleanup.");
}

QString LargestListPresenter::cleanupSemanticsTitle() const {
    return text("largest.cleanup_semantics.title", "Cleanup acts on the selected path");
}

QString LargestListPresenter::cleanupSemanticsMessage() const {
    return text("largest.cleanup_semantics.message",
                "Move to Trash and Delete Permanently affect the selected path itself, not a "
                "hidden \"contents only\" mode. For broad folders like Home or ~/Library, drill "
                "down first and choose a narrower target.");
}

QColor LargestListPresenter::orangeTint() const {
    return largestSystemColor(SystemColor::orange, dark_);
}

QString LargestListPresenter::filtersTitle() const {
    return text("largest.filters.title", "Filters");
}

QString LargestListPresenter::filtersMessage() const {
    return text("largest.filters.message",
                "Keep filters lightweight so the file list stays dominant.");
}

QString LargestListPresenter::searchPlaceholder() const {
    return text("largest.search.placeholder", "Search file name or full path");
}

QString LargestListPresenter::applyTitle() const {
    return text("largest.apply", "Apply");
}

QString LargestListPresenter::resetTitle() const {
    return text("largest.reset", "Reset");
}

// A query may be applied while another loads: the newer one supersedes it.
bool LargestListPresenter::canApply() const {
    return hasSlices() && scan_->latestSession().has_value();
}

bool LargestListPresenter::filtersPending() const {
    return hasSlices() && scan_->largestFiltersPending();
}

bool LargestListPresenter::canReset() const {
    return hasSlices();
}

QString LargestListPresenter::typePickerLabel() const {
    return text("largest.type_picker", "Type");
}

QStringList LargestListPresenter::nodeTypeTitles() const {
    return {text("largest.node_type.all", "All"), text("largest.node_type.files", "Files"),
            text("largest.node_type.directories", "Directories"),
            text("largest.node_type.symlinks", "Symlinks")};
}

int LargestListPresenter::nodeTypeIndex() const {
    return !hasSlices() ? 0 : caseIndex(scan_->largestNodeType());
}

QString LargestListPresenter::sortPickerLabel() const {
    return text("largest.sort_picker", "Sort");
}

QStringList LargestListPresenter::sortTitles() const {
    return {text("largest.sort.size_desc", "Size (largest first)"),
            text("largest.sort.name_asc", "Name (A → Z)"),
            text("largest.sort.modified_desc", "Modified (newest first)")};
}

int LargestListPresenter::sortIndex() const {
    return !hasSlices() ? 0 : caseIndex(scan_->largestSort());
}

QString LargestListPresenter::pagePickerLabel() const {
    return text("largest.page_picker", "Page");
}

QStringList LargestListPresenter::pageSizeTitles() const {
    QStringList titles;
    for (const int option : pageSizeOptions_)
        titles.append(qText(groupedText(option)));
    return titles;
}

int LargestListPresenter::pageSizeIndex() const {
    if (!hasSlices())
        return -1;
    const qint64 pageSize = scan_->largestPageSize();
    for (int index = 0; index < pageSizeOptions_.size(); ++index)
        if (pageSizeOptions_[index] == pageSize)
            return index;
    return -1;
}

QString LargestListPresenter::minimumSizeText() const {
    if (localization_ == nullptr || !hasSlices())
        return {};
    LocalizationLookup& lookup = localization_->lookup();
    return qText(formatString(lookup.localizedString("largest.min_size.value", "Min size: %@ MB"),
                              lookup.interfaceLocale(),
                              groupedText(scan_->largestMinimumSizeMB())));
}

QString LargestListPresenter::decreaseMinimumSizeName() const {
    return text("largest.min_size.decrease", "Decrease Minimum Size");
}

QString LargestListPresenter::increaseMinimumSizeName() const {
    return text("largest.min_size.increase", "Increase Minimum Size");
}

bool LargestListPresenter::usesWideSearchRow() const {
    return wideSearchRowImplicitWidth_ <= availableWidth_;
}

QString LargestListPresenter::loadedTitle() const {
    return text("largest.metric.loaded", "Loaded");
}

QString LargestListPresenter::loadedValue() const {
    return qText(groupedText(static_cast<std::int64_t>(listedNodes().size())));
}

QString LargestListPresenter::latencyTitle() const {
    return text("largest.metric.latency", "Latency");
}

QString LargestListPresenter::latencyValue() const {
    if (localization_ == nullptr || !hasSlices())
        return {};
    return qText(formatQueryLatency(scan_->largestQueryLatencyMS(), localization_->lookup()));
}

QString LargestListPresenter::candidatesTitle() const {
    return text("largest.metric.candidates", "Candidates");
}

QString LargestListPresenter::candidatesValue() const {
    return !hasSlices() ? QString() : qText(groupedText(scan_->largestScannedCandidates()));
}

QString LargestListPresenter::collectorMetricTitle() const {
    return text("largest.metric.collector", "Collector");
}

QString LargestListPresenter::collectorSummaryText() const {
    if (localization_ == nullptr || !hasSlices())
        return {};
    LocalizationLookup& lookup = localization_->lookup();
    return qText(formatString(
        pluralText(lookup, "collector.summary", "{count, plural, =1 {# item} other {# items}} · %@",
                   collectorCount()),
        lookup.interfaceLocale(), byteText(cleanup_->collectorTotalBytes()).toStdString()));
}

QColor LargestListPresenter::blueTint() const {
    return largestSystemColor(SystemColor::blue, dark_);
}

QColor LargestListPresenter::tealTint() const {
    return largestSystemColor(SystemColor::teal, dark_);
}

QColor LargestListPresenter::mintTint() const {
    return largestMintColor(dark_);
}

QColor LargestListPresenter::collectorMetricTint() const {
    return collectorCount() > 0 ? mintTint() : orangeTint();
}

QString LargestListPresenter::collectorMetricState() const {
    return collectorCount() > 0 ? QStringLiteral("focused") : QStringLiteral("normal");
}

bool LargestListPresenter::showsCollectorBridge() const {
    return selectedPaths_.empty() && collectorCount() > 0;
}

QString LargestListPresenter::collectorBridgeTitle() const {
    return text("largest.collector_bridge.title", "Collector bridges analysis to cleanup");
}

QString LargestListPresenter::collectorBridgeMessage() const {
    if (localization_ == nullptr)
        return {};
    LocalizationLookup& lookup = localization_->lookup();
    return qText(formatString(
        lookup.localizedString("largest.collector_bridge.message",
                               "%@ is already waiting in Collector. Each item is treated as the "
                               "selected path itself, so review broad folders carefully before "
                               "you apply cleanup below."),
        lookup.interfaceLocale(), collectorSummaryText().toStdString()));
}

QString LargestListPresenter::selectionSummaryText() const {
    if (localization_ == nullptr)
        return {};
    LocalizationLookup& lookup = localization_->lookup();
    return qText(
        formatString(pluralText(lookup, "largest.selection.summary",
                                "{count, plural, =1 {# item} other {# items}} selected · %@",
                                static_cast<std::int64_t>(selectedPaths_.size())),
                     lookup.interfaceLocale(), byteText(selectedBytes()).toStdString()));
}

QString LargestListPresenter::sendSelectedTitle() const {
    return text("largest.selection.add_to_collector", "Send Selected to Collector");
}

QString LargestListPresenter::clearSelectionTitle() const {
    return text("largest.selection.clear", "Clear Selection");
}

QColor LargestListPresenter::selectionBarFillColor() const {
    return withOpacity(largestSystemColor(SystemColor::accent, dark_), dark_ ? 0.22 : 0.12);
}

QColor LargestListPresenter::selectionBarBorderColor() const {
    return withOpacity(largestSystemColor(SystemColor::accent, dark_), 0.26);
}

QColor LargestListPresenter::selectionPillFillColor() const {
    return withOpacity(QColor(Qt::white), dark_ ? 0.12 : 0.38);
}

bool LargestListPresenter::usesWideSelectionBar() const {
    return wideSelectionBarImplicitWidth_ <= availableWidth_;
}

bool LargestListPresenter::showsUndoBanner() const {
    return hasSlices() && cleanup_->hasUndoMoveToastFrom(SidebarDestination::storageCleanup);
}

bool LargestListPresenter::showsUndoFallback() const {
    return !showsUndoBanner() && hasSlices() && cleanup_->showUndoFallbackOpenTrash();
}

QString LargestListPresenter::undoTitle() const {
    return text("largest.undo.moved_to_trash", "Moved to Trash");
}

QString LargestListPresenter::undoSummaryText() const {
    if (localization_ == nullptr || !showsUndoBanner())
        return {};
    return qText(undoOfferSummaryText(*cleanup_, localization_->lookup()));
}

QString LargestListPresenter::undoButtonTitle() const {
    return text("largest.undo.button", "Undo");
}

bool LargestListPresenter::canUndo() const {
    return hasSlices() && !cleanup_->isCleanupRunning();
}

QString LargestListPresenter::openTrashTitle() const {
    return text("largest.open_trash", "Open Trash");
}

QString LargestListPresenter::dismissTitle() const {
    return text("largest.dismiss", "Dismiss");
}

QString LargestListPresenter::undoFallbackText() const {
    return text("largest.undo.fallback.message", "Undo could not fully restore items.");
}

QColor LargestListPresenter::undoFillColor() const {
    return withOpacity(largestSystemColor(SystemColor::green, dark_), 0.12);
}

QColor LargestListPresenter::undoBorderColor() const {
    return withOpacity(largestSystemColor(SystemColor::green, dark_), 0.28);
}

QColor LargestListPresenter::undoFallbackFillColor() const {
    return withOpacity(orangeTint(), 0.12);
}

bool LargestListPresenter::showsErrorBanner() const {
    return hasSlices() && scan_->largestErrorMessage().has_value();
}

QString LargestListPresenter::errorText() const {
    return showsErrorBanner() ? *scan_->largestErrorMessage() : QString();
}

QColor LargestListPresenter::errorColor() const {
    return largestSystemColor(SystemColor::red, dark_);
}

QColor LargestListPresenter::errorFillColor() const {
    return withOpacity(errorColor(), 0.12);
}

QString LargestListPresenter::resultsTitle() const {
    return text("largest.results.title", "Largest Results");
}

QString LargestListPresenter::resultsMessage() const {
    const QString message = text("largest.results.message",
                                 "Review the list, multi-select what matters and send only the "
                                 "keepers to Collector.");
    if (!filtersPending())
        return message;
    return message + QLatin1Char(' ') +
           text("largest.filters.pending", "Filters changed: press Apply to update the list");
}

QString LargestListPresenter::rowCountText() const {
    if (localization_ == nullptr)
        return {};
    LocalizationLookup& lookup = localization_->lookup();
    return qText(pluralText(lookup, "largest.rows.count",
                            "{count, plural, =1 {# row} other {# rows}}",
                            static_cast<std::int64_t>(listedNodes().size())));
}

QString LargestListPresenter::selectVisibleTitle() const {
    return text("largest.selection.select_visible", "Select Visible");
}

QString LargestListPresenter::clearShortTitle() const {
    return text("largest.selection.clear_short", "Clear");
}

bool LargestListPresenter::canSelectVisible() const {
    return !listedNodes().empty();
}

LargestListPresenter::Footer LargestListPresenter::footer() const {
    if (!hasSlices())
        return Footer::none;
    const ScanSlice& scan = *scan_;
    if (scan.largestIsLoading())
        return Footer::loading;
    if (scan.largestHasMore())
        return Footer::loadMore;
    return listedNodes().empty() ? Footer::none : Footer::endOfResults;
}

QString LargestListPresenter::loadingText() const {
    return text("largest.loading", "Loading…");
}

QString LargestListPresenter::cancelLoadingTitle() const {
    return text("largest.loading.cancel", "Cancel");
}

QString LargestListPresenter::loadMoreTitle() const {
    return text("largest.load_more", "Load more results");
}

QString LargestListPresenter::endOfResultsText() const {
    return text("largest.end_of_results", "End of results");
}

bool LargestListPresenter::showsEmptyState() const {
    return listedNodes().empty() && (!hasSlices() || !scan_->largestIsLoading());
}

QString LargestListPresenter::emptyTitle() const {
    if (!hasSlices() || !scan_->latestSession())
        return text("largest.empty.no_snapshot.title", "No scan snapshot");
    return text("largest.empty.no_match.title", "No items match filters");
}

QString LargestListPresenter::emptyMessage() const {
    if (!hasSlices() || !scan_->latestSession())
        return text("largest.empty.no_snapshot.message",
                    "Run a scan first, then open Large Files.");
    return text("largest.empty.no_match.message", "Adjust min size, type or query and run again.");
}

QString LargestListPresenter::moveToTrashTitle() const {
    return text("largest.row.move_to_trash", "Move to Trash…");
}

QString LargestListPresenter::deletePermanentlyTitle() const {
    return text("largest.row.delete_permanently", "Delete Permanently…");
}

QString LargestListPresenter::inCollectorText() const {
    return text("largest.row.in_collector", "In Collector");
}

QColor LargestListPresenter::inCollectorFillColor() const {
    return withOpacity(mintTint(), 0.16);
}

bool LargestListPresenter::showsHistory() const {
    return history_.count() > 0;
}

QString LargestListPresenter::historyTitle() const {
    return text("largest.cleanup_history.title", "Cleanup History");
}

// ---- Tips

bool LargestListPresenter::isStepSeen(GuidedOnboardingStepID step) const {
    return hasSlices() && onboarding_->guidedOnboardingSnapshot().seenStepIDs.contains(step);
}

LargestListPresenter::CoachMarkVariant LargestListPresenter::coachMarkVariant() const {
    if (!hasSlices() || localization_ == nullptr)
        return CoachMarkVariant::none;
    const GuidedOnboardingSnapshot& onboarding = onboarding_->guidedOnboardingSnapshot();
    if (!onboarding.isTipsEnabled || confirmation_.isPresented() || isStepSeen(largestStep))
        return CoachMarkVariant::none;
    const auto& active = onboarding.activeCoachMarkID;
    if (active == GuidedOnboardingCoachMarkID::largestSelection)
        return CoachMarkVariant::selection;
    if (active == GuidedOnboardingCoachMarkID::largestFilters ||
        (!active && isStepSeen(GuidedOnboardingStepID::storageCleanupWorkflow)))
        return CoachMarkVariant::filters;
    return CoachMarkVariant::none;
}

bool LargestListPresenter::collectorBridgeTipFollows() const {
    return collectorCount() > 0 && !isStepSeen(GuidedOnboardingStepID::collector);
}

OnboardingCoachMarkTip* LargestListPresenter::coachMarkTip() const {
    return coachMarkVariant() == CoachMarkVariant::none
               ? nullptr
               : const_cast<OnboardingCoachMarkTip*>(&tip_);
}

void LargestListPresenter::refreshCoachMark() {
    const CoachMarkVariant variant = coachMarkVariant();
    if (variant != CoachMarkVariant::none) {
        const bool isFilters = variant == CoachMarkVariant::filters;
        const GuidedOnboardingCoachMarkID id = isFilters
                                                   ? GuidedOnboardingCoachMarkID::largestFilters
                                                   : GuidedOnboardingCoachMarkID::largestSelection;
        OnboardingCoachMarkContent content;
        content.id = id;
        content.anchorID = OnboardingCoachMarkAnchorID(id);
        content.title =
            (isFilters
                 ? text("largest.onboarding.filters.title", "Filter before selecting")
                 : text("largest.onboarding.selection.title", "Selected path means whole path"))
                .toStdString();
        content.body =
            (isFilters ? text("largest.onboarding.filters.body",
                              "Use size, type and search to reduce the list before you pick "
                              "cleanup targets.")
                       : text("largest.onboarding.selection.body",
                              "Add to Collector, Move to Trash and Delete Permanently act on the "
                              "selected path itself. Drill down for broad folders."))
                .toStdString();
        content.progressText = coachMarkProgressText(isFilters ? 1 : 2, tipCount);
        if (tip_.content() != content)
            tip_.setContent(content);
        OnboardingCoachMarkActionSet actions = makeCoachMarkActionSet(
            isFilters || collectorBridgeTipFollows(), localization_->lookup());
        if (actions != shownActions_) {
            tip_.setActions(actions);
            shownActions_ = std::move(actions);
        }
    }
    Q_EMIT coachMarkChanged();
}

void LargestListPresenter::skipCoachMark() {
    finishCoachMark();
}

void LargestListPresenter::finishCoachMark() {
    if (hasSlices())
        finishCoachMarkStep(*onboarding_, largestStep);
}

void LargestListPresenter::advanceCoachMark() {
    if (!hasSlices())
        return;
    OnboardingSlice& onboarding = *onboarding_;
    switch (coachMarkVariant()) {
    case CoachMarkVariant::filters:
        onboarding.setActiveCoachMark(GuidedOnboardingCoachMarkID::largestSelection);
        return;
    case CoachMarkVariant::selection:
        if (collectorBridgeTipFollows()) {
            onboarding.markOnboardingStepSeen(largestStep);
            onboarding.setActiveCoachMark(GuidedOnboardingCoachMarkID::collectorBridge);
            return;
        }
        break;
    case CoachMarkVariant::none:
        break;
    }
    finishCoachMark();
}

} // namespace kelvane
