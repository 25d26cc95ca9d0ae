// The Large Files results header, footer row and empty state.

#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/QmlValue.h"
#include "Kelvane/DiskAnalysis/LargestItems/LargestListPresenter.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"

namespace kelvane {

QString LargestListPresenter::resultsTitle() const {
    return text("largest.results.title", "Largest Results");
}

// The base message is shown in every case. While filters are pending, the reminder is added after
// one space, as the rows still come from the filters applied before.
QString LargestListPresenter::resultsMessage() const {
    const QString message = text("largest.results.message",
                                 "Review the list, multi-select what matters and send only the "
                                 "keepers to Collector.");
    if (!filtersPending())
        return message;
    return message + QLatin1Char(' ') +
           text("largest.filters.pending", "Filters changed: press Apply to update the list");
}

// The count goes through plural rules instead of plain joining, so one row reads "1 row" and none
// reads "0 rows" in English.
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

// The order of the tests decides which footer wins. Loading comes first, so no load-more button is
// offered during a running query. The has-more test comes before the look at the rows, so an empty
// list can still offer loadMore. The end marker needs at least one row; with none, the empty state
// speaks instead.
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

// An empty list shows the empty state unless a query is running, so it does not flash up before
// results arrive. The hasSlices() test must stay ahead of scan_, because the short circuit keeps
// the pointer from being read too early.
bool LargestListPresenter::showsEmptyState() const {
    return listedNodes().empty() && (!hasSlices() || !scan_->largestIsLoading());
}

// Tells two causes of an empty list apart: no session to search, or a session whose items the
// filters exclude. Missing slices count as no session. emptyMessage() repeats this condition, and
// the two must match or the title and advice would contradict each other.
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

} // namespace kelvane
