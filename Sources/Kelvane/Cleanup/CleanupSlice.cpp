#include "Kelvane/Cleanup/CleanupSlice.h"

#include "Kelvane/App/ByteTotals.h"
#include "Kelvane/App/LocalizationLookup.h"

#include <utility>

namespace kelvane {

CleanupSlice::CleanupSlice(LocalizationLookup& localization, AnalyticsTracker track,
                           QObject* parent)
    : QObject(parent), cleanupStatusMessage_(QString::fromStdString(localization.localizedString(
                           "collector.status.empty", "Collector is empty."))),
      localization_(localization), track_(std::move(track)) {
    connect(&collectorNodes_, &FileNodeListModel::rowsInserted, this,
            &CleanupSlice::updateCollectorTotalBytes);
    connect(&collectorNodes_, &FileNodeListModel::rowsRemoved, this,
            &CleanupSlice::updateCollectorTotalBytes);
    connect(&collectorNodes_, &FileNodeListModel::dataChanged, this,
            &CleanupSlice::updateCollectorTotalBytes);
}

void CleanupSlice::updateCollectorTotalBytes() {
    const qint64 total = nonNegativeByteTotal(collectorNodes_.nodes(), &FileNode::sizeInBytes);
    if (total == collectorTotalBytes_)
        return;
    collectorTotalBytes_ = total;
    Q_EMIT collectorTotalBytesChanged();
}

} // namespace kelvane

namespace kelvane {
// PLACEHOLDER: replaced by the collector share.
qint64 CleanupSlice::addNodesToCollector(const std::vector<FileNode>&, const QString&) {
    return 0;
}
void CleanupSlice::toggleCollector(const FileNode&) {}
void CleanupSlice::removeFromCollector(const QString&) {}
void CleanupSlice::clearCollector() {}
} // namespace kelvane
