// The Large Files metrics strip: loaded rows, query latency, candidates and the collector.

#include "Kelvane/Cleanup/CleanupSlice.h"
#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/QmlValue.h"
#include "Kelvane/DiskAnalysis/LargestItems/LargestItemsColors.h"
#include "Kelvane/DiskAnalysis/LargestItems/LargestListPresenter.h"
#include "Kelvane/DiskAnalysis/LargestItems/QueryLatencyText.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "Support/StringFormat.h"

namespace kelvane {

QString LargestListPresenter::loadedTitle() const {
    return text("largest.metric.loaded", "Loaded");
}

// Counts the rows listed at this moment, so the figure grows as further pages are appended. It
// does not depend on the slices and gives 0 for an empty list.
QString LargestListPresenter::loadedValue() const {
    return qText(groupedText(static_cast<std::int64_t>(listedNodes().size())));
}

QString LargestListPresenter::latencyTitle() const {
    return text("largest.metric.latency", "Latency");
}

// The lookup supplies the wording and scan_ the duration, so the value stays empty until both the
// localization and the slices are set.
QString LargestListPresenter::latencyValue() const {
    if (localization_ == nullptr || !hasSlices())
        return {};
    return qText(formatQueryLatency(scan_->largestQueryLatencyMS(), localization_->lookup()));
}

QString LargestListPresenter::candidatesTitle() const {
    return text("largest.metric.candidates", "Candidates");
}

// Tests hasSlices() before touching scan_. The tile is therefore blank without slices, which
// differs from a scan that reports 0 candidates.
QString LargestListPresenter::candidatesValue() const {
    return !hasSlices() ? QString() : qText(groupedText(scan_->largestScannedCandidates()));
}

QString LargestListPresenter::collectorMetricTitle() const {
    return text("largest.metric.collector", "Collector");
}

// Formats in two passes. pluralText() picks the variant for the count, and its result, which still
// holds %@, becomes the format into which formatString() puts the byte total. In English, 1 gives
// "1 item · …" and 3 gives "3 items · …". collectorBridgeMessage() embeds this text.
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

// Uses the same test as collectorMetricState(), so mint goes with "focused" and orange with
// "normal". Change both together.
QColor LargestListPresenter::collectorMetricTint() const {
    return collectorCount() > 0 ? mintTint() : orangeTint();
}

QString LargestListPresenter::collectorMetricState() const {
    return collectorCount() > 0 ? QStringLiteral("focused") : QStringLiteral("normal");
}

} // namespace kelvane
