/*
 * Presents the snapshots to QML as a flat list. setSnapshots sorts the records and passes them to
 * rows_, which holds them and identifies each by its id; rowCount and data then read from there.
 * Each role maps straight to one field, converted by toQmlValue.
 */
#include "Kelvane/Reports/SnapshotSessionListModel.h"

#include "Kelvane/Core/QmlValue.h"
#include "Kelvane/Core/ViewModelOrderings.h"

#include <algorithm>

namespace kelvane {

SnapshotSessionListModel::SnapshotSessionListModel(QObject* parent)
    : RecordListModel(QMetaEnum::fromType<Role>(), parent), rows_(*this, &SnapshotSession::id) {}

void SnapshotSessionListModel::setSnapshots(std::vector<SnapshotSession> snapshots) {
    // Sorting comes before the replacement, so rows_ receives the final order at once; equal
    // snapshots keep the order they were given in.
    std::ranges::stable_sort(snapshots, reportSnapshotOrder);
    rows_.replace(std::move(snapshots));
}

int SnapshotSessionListModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a row, and rows of a flat list have no children.
    return parent.isValid() ? 0 : rows_.count();
}

QVariant SnapshotSessionListModel::data(const QModelIndex& index, int role) const {
    const SnapshotSession* snapshot = rows_.at(index.row());
    if (snapshot == nullptr)
        return {};
    // With no default label, the compiler can warn when a new role is not handled; an unknown role
    // number falls through to the empty value.
    switch (static_cast<Role>(role)) {
    case Role::id:
        return toQmlValue(snapshot->id);
    case Role::sourceScanSessionID:
        return toQmlValue(snapshot->sourceScanSessionID);
    case Role::rootPath:
        return toQmlValue(snapshot->rootPath);
    case Role::label:
        return toQmlValue(snapshot->label);
    case Role::capturedAt:
        return toQmlValue(snapshot->capturedAt);
    case Role::scannedItemsCount:
        return toQmlValue(snapshot->scannedItemsCount);
    case Role::discoveredBytes:
        return toQmlValue(snapshot->discoveredBytes);
    case Role::footprintEntriesCount:
        return toQmlValue(snapshot->footprintEntriesCount);
    }
    return {};
}

} // namespace kelvane
