/*
 * Turns the scan's disk map and the workspace's drawing state into the texts, tints and flags that
 * the tab's QML binds to. Changes in the scan slice, the workspace or the localization reach
 * refresh(), which rebuilds the breadcrumb rows, starts or stops the loading timer and then emits
 * the notify signals. The text getters cache nothing: they compute from the current dependencies
 * when read, so a new source of data also needs a connection that leads to one of those signals.
 * Dependencies may be set in either order and may be null, in which case many texts are empty.
 */
#include "Kelvane/DiskAnalysis/DiskMapTabPresenter.h"

#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DesignSystem/ComponentPresenter.h"
#include "Kelvane/DiskAnalysis/DiskMapDisplayModel.h"
#include "Kelvane/DiskAnalysis/DiskMapSystemColors.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "Kelvane/ScanPipeline/ScanTelemetryFormatting.h"
#include "QueryEngine/DiskMapNode.h"
#include "Support/ByteCountFormatter.h"
#include "Support/StringFormat.h"

#include <algorithm>
#include <cmath>

namespace kelvane {
namespace {

// The elapsed time is cut to whole seconds, so a shorter interval would mostly re-read the same
// text.
constexpr std::chrono::milliseconds loadingTick{1000};

} // namespace

// The comparison is strict: 959.5 is compact, while exactly 960 keeps the details beside the map.
bool isCompactDiskMapTab(double tabWidth) {
    return tabWidth < diskMapCompactBreakpoint;
}

// The limits take over below a tab height of 480 and above 1040: 400 gives 240, 800 gives 400 and
// 1200 gives 520. The initial tab height of 0 therefore still yields a map of 240.
double diskMapMapHeight(double tabHeight) {
    return std::clamp(tabHeight * 0.5, 240.0, 520.0);
}

// Counts in whole tenths, so that the figure can be printed as two integers around the separator
// in the pattern. 12.34 becomes 123 tenths and prints as 12.3; 80 is first cut to 50 and prints as
// 50.0.
std::string diskMapGroupingLegendText(LocalizationLookup& lookup,
                                      double minimumVisibleSharePercent) {
    // Anything at or below 0.2, zero and negatives included, becomes 2 tenths, so the legend never
    // announces a threshold of 0.0%.
    const std::int64_t tenths = minimumVisibleSharePercent <= 0.2
                                    ? 2
                                    : std::llround(std::min(minimumVisibleSharePercent, 50.0) * 10);
    return formatString(lookup.localizedString("disk_map.legend.grouped_below_threshold",
                                               "Items smaller than %d.%d%% of this folder are "
                                               "grouped"),
                        lookup.interfaceLocale(), tenths / 10, tenths % 10);
}

// One argument follows the pattern, so a translation stored under this key has to make do with a
// single placeholder, as the fallback does, although the key shows two.
std::string diskMapThresholdCaption(LocalizationLookup& lookup, std::int64_t minimumBytes) {
    const InterfaceLocale locale = lookup.interfaceLocale();
    // One figure from the file-style formatter; the key keeps the caption's first wording, which
    // gave the threshold twice.
    return formatString(
        lookup.localizedString(
            "For current folder, items smaller than %@ MB (%@) are grouped or hidden.",
            "For current folder, items smaller than %@ are grouped or hidden."),
        locale, fileByteCountFormatter(minimumBytes, locale));
}

std::string diskMapLoadingPrimaryText(LocalizationLookup& lookup, std::string_view message,
                                      std::optional<Date> startedAt, Date now) {
    // Trimming first makes a message of nothing but blanks count as empty and take the fallback
    // below. The size is passed along because a string_view need not end in a null byte.
    std::string text = QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size()))
                           .trimmed()
                           .toStdString();
    if (text.empty())
        text = lookup.localizedString("disk_map.loading.primary", "Loading Disk Map…");
    if (startedAt) {
        // 12.7 seconds give 12. A start that lies after now, as after a clock change, would be
        // negative and is shown as zero.
        const double elapsed = std::max(std::floor(now.secondsSince(*startedAt)), 0.0);
        text += " · " + formatElapsedDuration(elapsed, lookup);
    }
    return text;
}

// These connections have the presenter at both ends and last as long as it does. Those to the scan
// and the workspace are made anew in scanDidSet and workspaceDidSet whenever the object is
// replaced.
DiskMapTabPresenter::DiskMapTabPresenter(QObject* parent) : QObject(parent) {
    connect(this, &DiskMapTabPresenter::localizationChanged, this, &DiskMapTabPresenter::refresh);
    // The colour scheme affects nothing but the tints, so the breadcrumbs and the timer need no
    // refresh.
    connect(this, &DiskMapTabPresenter::darkChanged, this, &DiskMapTabPresenter::contentChanged);
    loadingTimer_.setInterval(loadingTick);
    // Signals the loading text alone, so a tick makes QML re-read one property and not the whole
    // tab.
    connect(&loadingTimer_, &QTimer::timeout, this, &DiskMapTabPresenter::loadingTextChanged);
}

// Runs when the scan property is set. The old connections go first, otherwise a former slice would
// keep refreshing a tab that no longer shows it.
void DiskMapTabPresenter::scanDidSet(ScanSlice* scan) {
    scanConnections_.disconnectAll();
    if (scan != nullptr) {
        // The signals can share one loop because their member pointers have the same type; a
        // signal with other parameters would need its own connect call.
        for (auto changed :
             {&ScanSlice::diskMapRootNodeChanged, &ScanSlice::diskMapCurrentPathChanged,
              &ScanSlice::diskMapIndexByPathChanged, &ScanSlice::isScanPostProcessingChanged,
              &ScanSlice::scanPostProcessingMessageChanged,
              &ScanSlice::scanPostProcessingStartedAtChanged})
            scanConnections_.add(connect(scan, changed, this, &DiskMapTabPresenter::refresh));
    }
    // Needed for a null scan too, because the former slice's breadcrumbs would otherwise stay on
    // show.
    refresh();
}

void DiskMapTabPresenter::workspaceDidSet(DiskMapWorkspaceView* workspace) {
    // Disconnecting a handle that was never connected, as on the first call, does nothing.
    disconnect(workspaceLayoutConnection_);
    disconnect(workspaceSettingsConnection_);
    disconnect(workspaceModeConnection_);
    if (workspace != nullptr) {
        // Layout changes move the element count and the loading state, settings move the threshold
        // texts, and the mode moves the elements title and the empty symbol.
        workspaceLayoutConnection_ = connect(workspace, &DiskMapWorkspaceView::layoutChanged, this,
                                             &DiskMapTabPresenter::refresh);
        workspaceSettingsConnection_ = connect(workspace, &DiskMapWorkspaceView::settingsChanged,
                                               this, &DiskMapTabPresenter::refresh);
        workspaceModeConnection_ =
            connect(workspace, &DiskMapWorkspaceView::visualizationModeChanged, this,
                    &DiskMapTabPresenter::refresh);
    }
    refresh();
}

// Brings the breadcrumbs and the timer up to date before the signals go out, so bindings that
// re-read on a signal meet a consistent state. Without a scan the crumb list is set to empty.
void DiskMapTabPresenter::refresh() {
    std::vector<DiskMapBreadcrumb> crumbs;
    if (scan() != nullptr) {
        // The last crumb is found by comparing node addresses, so two folders of the same name are
        // not confused. back() is read inside the loop alone, which an empty path never enters.
        const std::vector<const DiskMapNode*> nodes = scan()->diskMapPathNodes();
        for (const DiskMapNode* node : nodes)
            crumbs.push_back(
                {node->path, QString::fromStdString(node->name), node == nodes.back()});
    }
    breadcrumbs_.setCrumbs(std::move(crumbs));
    followLoadingState();
    Q_EMIT contentChanged();
    Q_EMIT loadingTextChanged();
}

// Matches the timer to the loading state and can be called any number of times.
void DiskMapTabPresenter::followLoadingState() {
    const bool loading = workspace() != nullptr && workspace()->isAwaitingDiskMapPostProcessing();
    // Starting an active QTimer begins its interval again. Without the isActive() test, refreshes
    // arriving more than once a second would keep pushing the tick back and the elapsed time would
    // stand still.
    if (loading && !loadingTimer_.isActive())
        loadingTimer_.start();
    else if (!loading)
        loadingTimer_.stop();
}

const DiskMapNode* DiskMapTabPresenter::currentNode() const {
    if (scan() == nullptr)
        return nullptr;
    const ScanSlice* scan = scan_;
    if (const DiskMapNode* current = scan->currentDiskMapNode())
        return current;
    // The pointer is borrowed from the tree the slice holds, so use it at once and do not keep it
    // past a change of tree.
    return scan->diskMapRootNode().get();
}

QString DiskMapTabPresenter::title() const {
    return localizedText(localization(), "disk_map.title", "Disk Map");
}

QString DiskMapTabPresenter::pickerLabel() const {
    return localizedText(localization(), "disk_map.visualization.picker", "Visualization");
}

QString DiskMapTabPresenter::sunburstOptionText() const {
    return localizedText(localization(), "disk_map.visualization.sunburst", "Sunburst");
}

QString DiskMapTabPresenter::treemapOptionText() const {
    return localizedText(localization(), "disk_map.visualization.treemap", "Treemap");
}

QString DiskMapTabPresenter::subtitle() const {
    return localizedText(localization(), "disk_map.subtitle",
                         "Inspect disk structure and add only specific items to the cleanup list.");
}

bool DiskMapTabPresenter::showsThresholdCaption() const {
    return currentNode() != nullptr;
}

// The size comes from the node, the share from the workspace and the wording from the
// localization, so the caption stays empty until all three are there.
QString DiskMapTabPresenter::thresholdCaption() const {
    const DiskMapNode* node = currentNode();
    if (node == nullptr || workspace() == nullptr || localization() == nullptr)
        return {};
    return QString::fromStdString(
        diskMapThresholdCaption(localization()->lookup(), workspace()->minimumVisibleBytes(*node)));
}

// rootPathText relies on this test before it dereferences the scan and its root.
bool DiskMapTabPresenter::hasRoot() const {
    return scan() != nullptr && scan()->diskMapRootNode() != nullptr;
}

QString DiskMapTabPresenter::currentFolderMetricTitle() const {
    return localizedText(localization(), "disk_map.metric.current", "Current Folder");
}

QString DiskMapTabPresenter::currentFolderMetricValue() const {
    const DiskMapNode* node = currentNode();
    return node != nullptr ? QString::fromStdString(node->name) : QString();
}

QColor DiskMapTabPresenter::currentFolderMetricTint() const {
    return diskMapSystemColor(SystemColor::indigo, dark());
}

QString DiskMapTabPresenter::itemsMetricTitle() const {
    return localizedText(localization(), "disk_map.metric.children", "Items");
}

QString DiskMapTabPresenter::itemsMetricValue() const {
    // Asked before the count is read, because the placeholder folder shown during post-processing
    // has no children and would appear as zero items.
    if (workspace() != nullptr && workspace()->isAwaitingDiskMapPostProcessing())
        return localizedText(localization(), "common.loading_short", "Loading…");
    // Takes the slice's own current node without falling back to the root, unlike the other cards;
    // with no current node the card shows 0.
    const DiskMapNode* current = scan() != nullptr ? scan()->currentDiskMapNode() : nullptr;
    if (localization() == nullptr)
        return {};
    LocalizationLookup& lookup = localization()->lookup();
    return QString::fromStdString(current != nullptr
                                      ? diskMapChildCountText(*current, lookup)
                                      : groupedIntegerText(0, lookup.interfaceLocale()));
}

QColor DiskMapTabPresenter::itemsMetricTint() const {
    return diskMapSystemColor(SystemColor::teal, dark());
}

QString DiskMapTabPresenter::totalSizeMetricTitle() const {
    return localizedText(localization(), "disk_map.metric.total_size", "Total Size");
}

// This is the size of the folder shown, so it changes as the user moves through the map.
QString DiskMapTabPresenter::totalSizeMetricValue() const {
    const DiskMapNode* node = currentNode();
    return node != nullptr ? byteCountText(localization(), node->sizeInBytes) : QString();
}

QColor DiskMapTabPresenter::totalSizeMetricTint() const {
    return diskMapMintColor(dark());
}

// Without a workspace the title is the sunburst's, which agrees with the circle that emptySymbol
// returns then.
QString DiskMapTabPresenter::elementsMetricTitle() const {
    if (workspace() != nullptr &&
        workspace()->visualizationMode() == DiskMapWorkspaceView::VisualizationMode::treemap)
        return localizedText(localization(), "disk_map.metric.tiles", "Blocks");
    return localizedText(localization(), "disk_map.metric.segments", "Segments");
}

QString DiskMapTabPresenter::elementsMetricValue() const {
    if (workspace() == nullptr || localization() == nullptr)
        return {};
    // The awaiting state implies that nothing is drawn yet, so the text stands in for a count of
    // zero.
    if (workspace()->isAwaitingDiskMapPostProcessing())
        return localizedText(localization(), "common.loading_short", "Loading…");
    return QString::fromStdString(groupedIntegerText(workspace()->renderedElementCount(),
                                                     localization()->lookup().interfaceLocale()));
}

QColor DiskMapTabPresenter::elementsMetricTint() const {
    return diskMapSystemColor(SystemColor::blue, dark());
}

QString DiskMapTabPresenter::rootPathText() const {
    if (!hasRoot() || localization() == nullptr)
        return {};
    LocalizationLookup& lookup = localization()->lookup();
    return QString::fromStdString(
        formatString(lookup.localizedString("disk_map.root_path.value", "Root: %@"),
                     lookup.interfaceLocale(), scan()->diskMapRootNode()->path));
}

QString DiskMapTabPresenter::noSnapshotTitle() const {
    return localizedText(localization(), "No scan snapshot", "No scan snapshot");
}

QString DiskMapTabPresenter::noSnapshotMessage() const {
    return localizedText(localization(), "disk_map.empty.no_snapshot.message",
                         "Run a scan first to build Disk Map.");
}

QString DiskMapTabPresenter::emptyTitle() const {
    return localizedText(localization(), "disk_map.empty.no_children.title", "No items here");
}

QString DiskMapTabPresenter::emptyMessage() const {
    return localizedText(localization(), "disk_map.empty.no_children.message",
                         "Choose another folder in the path.");
}

QString DiskMapTabPresenter::emptySymbol() const {
    return workspace() != nullptr && workspace()->visualizationMode() ==
                                         DiskMapWorkspaceView::VisualizationMode::treemap
               ? QStringLiteral("square.dashed")
               : QStringLiteral("circle.dashed");
}

QString DiskMapTabPresenter::legendHoverText() const {
    return localizedText(localization(), "disk_map.legend.hover_preview", "Hover to preview");
}

QString DiskMapTabPresenter::legendSelectText() const {
    return localizedText(localization(), "disk_map.legend.single_click_selects",
                         "Single-click selects an item");
}

QString DiskMapTabPresenter::legendOpenText() const {
    return localizedText(localization(), "disk_map.legend.double_click_opens_folder",
                         "Double-click opens folder");
}

QString DiskMapTabPresenter::legendThresholdText() const {
    if (localization() == nullptr)
        return {};
    LocalizationLookup& lookup = localization()->lookup();
    // Without a workspace the figure is the lowest one diskMapGroupingLegendText can print, 0.2%.
    const double percent = workspace() != nullptr ? workspace()->minimumVisibleSharePercent() : 0.2;
    return QString::fromStdString(diskMapGroupingLegendText(lookup, percent));
}

QString DiskMapTabPresenter::loadingPrimaryText() const {
    if (localization() == nullptr)
        return {};
    const ScanSlice* scan = scan_;
    // The slice supplies both the start and the current time, so the two belong together. Without
    // a slice there is no start time, and the value of now goes unused.
    return QString::fromStdString(diskMapLoadingPrimaryText(
        localization()->lookup(),
        scan != nullptr ? scan->scanPostProcessingMessage().toStdString() : std::string(),
        scan != nullptr ? scan->scanPostProcessingStartedAt() : std::nullopt,
        scan != nullptr ? scan->now() : Date::now()));
}

QString DiskMapTabPresenter::loadingSecondaryText() const {
    return localizedText(localization(), "disk_map.loading.secondary",
                         "Reading items and building the view…");
}

// The row number maps to a folder through the same records the view displays. A number outside
// them, such as one from a row that has since gone, is ignored.
void DiskMapTabPresenter::navigateBreadcrumb(int index) {
    const std::vector<DiskMapBreadcrumb>& crumbs = breadcrumbs_.crumbs();
    if (scan() == nullptr || index < 0 || index >= static_cast<int>(crumbs.size()))
        return;
    // The breadcrumbs are not changed here: they follow when the slice announces its new path and
    // refresh() runs.
    scan()->selectDiskMapBreadcrumb(crumbs[static_cast<std::size_t>(index)].path);
}

} // namespace kelvane
