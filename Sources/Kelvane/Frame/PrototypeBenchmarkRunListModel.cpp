/*
 * Serves benchmark runs to Qt views as a flat list. `setRuns` and `append` hand the records to
 * `rows_`, which holds them, and `rowCount` and `data` read from it. `data` finds the run by row
 * and then picks one field by role, converted with `toQmlValue`.
 */
#include "Kelvane/Frame/PrototypeBenchmarkRunListModel.h"

#include "Kelvane/Core/QmlValue.h"

namespace kelvane {

// The base class gets the names and values of `Role` through its meta enum, while `rows_` gets the
// model itself and the member that identifies a record.
PrototypeBenchmarkRunListModel::PrototypeBenchmarkRunListModel(QObject* parent)
    : RecordListModel(QMetaEnum::fromType<Role>(), parent),
      rows_(*this, &PrototypeBenchmarkRun::id) {}

void PrototypeBenchmarkRunListModel::setRuns(std::vector<PrototypeBenchmarkRun> runs) {
    rows_.replace(std::move(runs));
}

void PrototypeBenchmarkRunListModel::append(PrototypeBenchmarkRun run) {
    rows_.append(std::move(run));
}

int PrototypeBenchmarkRunListModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a row of this list, and rows have no children.
    return parent.isValid() ? 0 : rows_.count();
}

QVariant PrototypeBenchmarkRunListModel::data(const QModelIndex& index, int role) const {
    const PrototypeBenchmarkRun* run = rows_.at(index.row());
    // An index without a record yields an invalid QVariant instead of a dereferenced null.
    if (run == nullptr)
        return {};
    // There is no default case: roles outside the enum, such as Qt::DisplayRole, fall through to
    // the empty value below. A new role needs its own case here.
    switch (static_cast<Role>(role)) {
    case Role::id:
        return toQmlValue(run->id);
    case Role::prototype:
        return toQmlValue(run->prototype);
    case Role::iteration:
        return toQmlValue(run->iteration);
    case Role::rootPath:
        return toQmlValue(run->rootPath);
    case Role::scannedItemsCount:
        return toQmlValue(run->scannedItemsCount);
    case Role::inaccessibleItemsCount:
        return toQmlValue(run->inaccessibleItemsCount);
    case Role::discoveredBytes:
        return toQmlValue(run->discoveredBytes);
    case Role::ttfrSeconds:
        return toQmlValue(run->ttfrSeconds);
    case Role::totalSeconds:
        return toQmlValue(run->totalSeconds);
    case Role::throughputItemsPerSecond:
        return toQmlValue(run->throughputItemsPerSecond);
    case Role::cpuTimeSeconds:
        return toQmlValue(run->cpuTimeSeconds);
    case Role::averageCPUPercent:
        return toQmlValue(run->averageCPUPercent);
    case Role::peakResidentMemoryMB:
        return toQmlValue(run->peakResidentMemoryMB);
    case Role::mainThreadWorstStallMS:
        return toQmlValue(run->mainThreadWorstStallMS);
    case Role::mainThreadAverageStallMS:
        return toQmlValue(run->mainThreadAverageStallMS);
    case Role::energyImpact:
        return toQmlValue(run->energyImpact);
    }
    return {};
}

} // namespace kelvane
