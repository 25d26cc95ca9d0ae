#include "Kelvane/Reports/ReportsSlice.h"

#include "Kelvane/App/LocalizationLookup.h"

namespace kelvane {

ReportsSlice::ReportsSlice(LocalizationLookup& localization, QObject* parent)
    : QObject(parent), reportsStatusMessage_(QString::fromStdString(localization.localizedString(
                           "reports.status.idle", "Reports are idle."))),
      duplicateReportStatusMessage_(QString::fromStdString(localization.localizedString(
          "reports.duplicates.status.idle", "Duplicate evidence is idle."))) {}

} // namespace kelvane
