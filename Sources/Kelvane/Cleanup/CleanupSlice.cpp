#include "Kelvane/Cleanup/CleanupSlice.h"

#include "Kelvane/App/ByteTotals.h"
#include "Kelvane/App/LocalizationLookup.h"

namespace kelvane {

CleanupSlice::CleanupSlice(LocalizationLookup& localization, QObject* parent)
    : QObject(parent), cleanupStatusMessage_(QString::fromStdString(localization.localizedString(
                           "collector.status.empty", "Collector is empty."))) {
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
