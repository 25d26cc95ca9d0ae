#include "Kelvane/Reports/ReportsSlice.h"

#include "Kelvane/App/LocalizationLookup.h"

#include <algorithm>

namespace kelvane {

ReportsSlice::ReportsSlice(LocalizationLookup& localization, QObject* parent)
    : QObject(parent), reportsStatusMessage_(QString::fromStdString(localization.localizedString(
                           "reports.status.idle", "Reports are idle."))),
      duplicateReportStatusMessage_(QString::fromStdString(localization.localizedString(
          "reports.duplicates.status.idle", "Duplicate evidence is idle."))) {}

std::optional<SnapshotSession>
ReportsSlice::reportSnapshotWithID(const std::optional<UUID>& id) const {
    if (!id)
        return std::nullopt;
    const std::vector<SnapshotSession>& snapshots = reportSnapshots_.snapshots();
    const auto found = std::ranges::find(snapshots, *id, &SnapshotSession::id);
    if (found == snapshots.end())
        return std::nullopt;
    return *found;
}

} // namespace kelvane
