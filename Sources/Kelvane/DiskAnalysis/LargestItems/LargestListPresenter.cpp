// The Large Files tab itself: its inputs, title, error banner, row menu and cleanup history.

#include "Kelvane/DiskAnalysis/LargestItems/LargestListPresenter.h"

#include "Kelvane/Cleanup/CleanupSlice.h"
#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/QmlValue.h"
#include "Kelvane/DiskAnalysis/LargestItems/LargestItemsColors.h"
#include "Kelvane/DiskAnalysis/StorageCleanupWorkspaceTab.h"
#include "Kelvane/Onboarding/OnboardingSlice.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "Kelvane/SettingsSlice/SettingsSlice.h"
#include "Support/ByteCountFormatter.h"

#include <algorithm>

namespace kelvane {

// The coach mark depends on whether a confirmation is pending. This connection is not added to
// connections_, so it survives the disconnectAll() in sliceDidSet().
LargestListPresenter::LargestListPresenter(QObject* parent) : QObject(parent), tip_(this) {
    connect(&confirmation_, &CleanupConfirmationPresenter::pendingCleanupActionChanged, this,
            [this] { refreshCoachMark(); });
}

// ---- Inputs

void LargestListPresenter::sliceDidSet(const QObject*) {
    // Old connections go first; otherwise a replaced slice would keep calling in, and an unchanged
    // one would be connected twice. The refreshes afterwards bring over what the slices already
    // hold, since no signal will announce it. While the slices are incomplete, the collected paths
    // and the selection end up empty.
    connections_.disconnectAll();
    confirmation_.setCleanup(cleanup_);
    followSlices();
    collectorChanged();
    listedNodesChanged();
    refreshHistory();
}

void LargestListPresenter::localizationDidSet(Localizer* localization) {
    confirmation_.setLocalization(localization);
    // Has to come before rowsChanged(), which rebuilds the rows, so that texts kept from the
    // previous language are not used again.
    rows_.forgetTexts();
    refreshHistory();
    rowsChanged();
}

void LargestListPresenter::darkDidSet(bool) {
    // dark_ is one of the inputs refreshRows() passes on, so a switch of appearance needs new rows
    // and not just new outputs.
    rowsChanged();
}

void LargestListPresenter::setPageSizeOptions(const QList<int>& options) {
    // Setting an equal list announces nothing, which keeps QML bindings from being evaluated again
    // for no change.
    if (options == pageSizeOptions_)
        return;
    pageSizeOptions_ = options;
    Q_EMIT pageSizeOptionsChanged();
    Q_EMIT outputsChanged();
}

void LargestListPresenter::layoutInputDidSet(qreal) {
    // Layout inputs affect neither rows nor texts, so only layoutChanged is emitted.
    Q_EMIT layoutChanged();
}

// Connects each slice signal to the cheapest refresh that covers it: stateChanged() for outputs
// alone, rowsChanged() where row content is affected, and refreshCoachMark() for the onboarding
// snapshot. It does nothing until the slices are there; the next sliceDidSet() tries again. A new
// connection belongs in connections_, or it will outlast the slice it was made for.
void LargestListPresenter::followSlices() {
    if (!hasSlices())
        return;
    ScanSlice* scan = scan_;
    CleanupSlice* cleanup = cleanup_;
    const auto changed = [this] { stateChanged(); };
    // Editing a filter only clamps and persists it: the list waits for Apply.
    const auto filterChanged = [this] {
        // Clamped before stateChanged(), so that whoever reads the filters on outputsChanged sees
        // the clamped values.
        scan_->normalizeLargestFilters();
        stateChanged();
    };
    connections_.add(connect(scan, &ScanSlice::largestSearchQueryChanged, this, filterChanged));
    connections_.add(connect(scan, &ScanSlice::largestMinimumSizeMBChanged, this, filterChanged));
    connections_.add(connect(scan, &ScanSlice::largestNodeTypeChanged, this, filterChanged));
    connections_.add(connect(scan, &ScanSlice::largestSortChanged, this, filterChanged));
    connections_.add(connect(scan, &ScanSlice::largestPageSizeChanged, this, filterChanged));
    // Only the listed nodes go through the queued path. The collector and the history are read
    // again in full on each change, with no selection to lose in between.
    connections_.followModel(scan->largestNodes(), this, [this] { scheduleListedNodesChange(); });
    connections_.followModel(cleanup->collectorNodes(), this, [this] { collectorChanged(); });
    connections_.followModel(cleanup->cleanupHistory(), this, [this] { refreshHistory(); });
    // The braced list deduces one pointer type, so a signal added here must belong to ScanSlice
    // and have the same signature as the others. CleanupSlice needs its own loop for that reason.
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
            // The same refreshes as in localizationDidSet(), because here the Localizer object
            // stays the same and only its language changes.
            rows_.forgetTexts();
            refreshHistory();
            rowsChanged();
        },
        Qt::QueuedConnection));
    connections_.add(connect(onboarding_, &OnboardingSlice::guidedOnboardingSnapshotChanged, this,
                             [this] { refreshCoachMark(); }));
}

void LargestListPresenter::stateChanged() {
    // Runs before the signal so that listeners find the coach mark already up to date.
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
    // Collapses a burst into one call: 20 removals and 20 inserts in one turn of the event loop
    // queue a single listedNodesChanged().
    if (listedNodesChangePending_)
        return;
    listedNodesChangePending_ = true;
    QMetaObject::invokeMethod(
        this, [this] { listedNodesChanged(); }, Qt::QueuedConnection);
}

// Selected paths that are no longer listed leave the selection.
void LargestListPresenter::listedNodesChanged() {
    // Cleared before the work starts, so a change that arrives during the refresh can queue
    // another one.
    listedNodesChangePending_ = false;
    std::unordered_set<std::string> kept;
    // Keeps the overlap of selection and list: with /a and /b selected and /b and /c listed, only
    // /b stays selected. The rows are rebuilt even when nothing was dropped, because the nodes
    // themselves have changed.
    for (const FileNode& node : listedNodes())
        if (selectedPaths_.contains(node.path))
            kept.insert(node.path);
    selectedPaths_ = std::move(kept);
    rowsChanged();
}

void LargestListPresenter::collectorChanged() {
    // Rebuilt from nothing each time, so paths taken out of the collector disappear and missing
    // slices leave the set empty.
    collectedPaths_.clear();
    if (hasSlices())
        for (const FileNode& node : cleanup_->collectorNodes()->nodes())
            collectedPaths_.insert(node.path);
    rowsChanged();
}

// Hands over addresses instead of copies. That works for the nodes because listedNodes() returns a
// reference to a lasting vector, never a temporary. A missing scan slice or localization is passed
// as null.
void LargestListPresenter::refreshRows() {
    rows_.update({&listedNodes(), &collectedPaths_, &selectedPaths_,
                  scan_ == nullptr ? nullptr : &scan_->ownDataFolders(),
                  localization_ == nullptr ? nullptr : &localization_->lookup(), dark_});
}

// Without slices or localization the former history rows stay as they are, but outputsChanged is
// still emitted.
void LargestListPresenter::refreshHistory() {
    if (hasSlices() && localization_ != nullptr)
        history_.update(cleanup_->cleanupHistory()->entries(), localization_->lookup());
    Q_EMIT outputsChanged();
}

// Takes the set as given, without checking it against the list. Paths that are not listed stay
// until the next listedNodesChanged() removes them.
void LargestListPresenter::setSelectedPaths(std::unordered_set<std::string> paths) {
    selectedPaths_ = std::move(paths);
    rowsChanged();
}

const std::vector<FileNode>& LargestListPresenter::listedNodes() const {
    // Static, so the returned reference stays valid when there are no slices.
    static const std::vector<FileNode> none;
    return !hasSlices() ? none : scan_->largestNodes()->nodes();
}

// Translates a visible row into its node by path, not by index. Between a change of the nodes and
// the queued refresh, rows_ still shows the old list, so row 4 may belong to a node that has moved
// or gone; if it is gone, the result is null. The pointer leads into the slice's vector and must
// not be kept across a change of the list.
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

// ---- Texts and looks

QString LargestListPresenter::text(const char* key, const char* english) const {
    return localization_ == nullptr ? QString()
                                    : qText(localization_->lookup().localizedString(key, english));
}

// Unlike text() and byteText(), which return an empty string without a localization, this still
// gives plain digits: 12345 becomes "12345".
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

// Follows the same allCases order as workspaceTabRawValues(), so a title and a raw value at one
// index belong to the same tab. Without a localization this list is empty while the raw values are
// still complete.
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

// Depends on dark_; a change reaches QML through the outputsChanged that darkDidSet() sets off.
QColor LargestListPresenter::orangeTint() const {
    return largestSystemColor(SystemColor::orange, dark_);
}

bool LargestListPresenter::showsErrorBanner() const {
    // hasSlices() is tested first because it guards the use of scan_.
    return hasSlices() && scan_->largestErrorMessage().has_value();
}

QString LargestListPresenter::errorText() const {
    // showsErrorBanner() has already established that the optional holds a message, which makes
    // the dereference valid.
    return showsErrorBanner() ? *scan_->largestErrorMessage() : QString();
}

QColor LargestListPresenter::errorColor() const {
    return largestSystemColor(SystemColor::red, dark_);
}

QColor LargestListPresenter::errorFillColor() const {
    // Derived from errorColor(), so the fill follows the light or dark variant along with the
    // text.
    return withOpacity(errorColor(), 0.12);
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
    // Counts the rows built by refreshHistory(), not the slice's entries, so the section appears
    // only once there are formatted rows to show.
    return history_.count() > 0;
}

QString LargestListPresenter::historyTitle() const {
    return text("largest.cleanup_history.title", "Cleanup History");
}

} // namespace kelvane
