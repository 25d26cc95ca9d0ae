// The Large Files filters panel: the staged filters, their pickers and the query they run.

#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/QmlValue.h"
#include "Kelvane/DiskAnalysis/LargestItems/LargestListPresenter.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "Support/StringFormat.h"

#include <algorithm>

namespace kelvane {

namespace {

// Gives the position of a value in allCases, which is the index a picker shows as selected. A
// value that is not in the list gives the number of cases, one past the last index, and not -1.
template <typename Enum>
int caseIndex(Enum value) {
    const auto cases = allCases<Enum>();
    return static_cast<int>(std::find(cases.begin(), cases.end(), value) - cases.begin());
}

// The way back from caseIndex: a picker index becomes a case, and an index below 0 or past the
// last case becomes nullopt, so the callers can ignore it.
template <typename Enum>
std::optional<Enum> caseAt(int index) {
    const auto cases = allCases<Enum>();
    if (index < 0 || index >= static_cast<int>(cases.size()))
        return std::nullopt;
    return cases[static_cast<std::size_t>(index)];
}

} // namespace

// ---- Handlers and filters

void LargestListPresenter::appeared() {
    // hasSlices is true only once all four slices are set, so until then the handlers here do
    // nothing, even those that use the scan alone.
    if (!hasSlices())
        return;
    ScanSlice& scan = *scan_;
    // Rows already listed are kept when the tab is shown again. A query that found nothing leaves
    // the list empty, so it runs again at the next appearance. The loading check keeps a second
    // query from starting over one under way.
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
    // largestHasMore is tested at the call itself, so a request that arrives after the last page
    // does nothing.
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
    // The index counts within pageSizeOptions_: with the default options, 1 stores 120 and 5 is
    // ignored.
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
    // The sum is clamped, not refused, so a step near a limit lands on it: 100 down gives 0, and
    // 999,936 up gives 1,000,000. The upper limit is no multiple of 128, so stepping down from it
    // gives 999,872 and the values then run on a shifted grid.
    scan.setLargestMinimumSizeMB(std::clamp<qint64>(
        scan.largestMinimumSizeMB() + steps * minimumSizeStepValue, 0, minimumSizeMaximumValue));
}

bool LargestListPresenter::canDecreaseMinimumSize() const {
    // Any value above 0 can still go down, even one smaller than a step.
    return hasSlices() && scan_->largestMinimumSizeMB() > 0;
}

bool LargestListPresenter::canIncreaseMinimumSize() const {
    return hasSlices() && scan_->largestMinimumSizeMB() < minimumSizeMaximumValue;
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
    // Needs no scan session, unlike canApply.
    return hasSlices();
}

QString LargestListPresenter::typePickerLabel() const {
    return text("largest.type_picker", "Type");
}

QStringList LargestListPresenter::nodeTypeTitles() const {
    // A title's position is the index that selectNodeTypeIndex hands to caseAt, so the titles must
    // keep the order and number of the cases in allCases. Otherwise a picked title would set
    // another type.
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
    // Bound to the order of allCases for LargestSort in the same way, through selectSortIndex and
    // sortIndex.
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
    // With duplicate options the first match wins.
    for (int index = 0; index < pageSizeOptions_.size(); ++index)
        if (pageSizeOptions_[index] == pageSize)
            return index;
    return -1;
}

QString LargestListPresenter::minimumSizeText() const {
    if (localization_ == nullptr || !hasSlices())
        return {};
    LocalizationLookup& lookup = localization_->lookup();
    // The number goes in as text that groupedText has already formatted, which is why the
    // placeholder is %@ and not a numeric one.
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
    // An exact fit counts as wide: 600 in 600 is wide, 601 is not. Before QML has measured
    // anything both widths are 0, so the wide form is chosen.
    return wideSearchRowImplicitWidth_ <= availableWidth_;
}

} // namespace kelvane
