#pragma once

#include "Kelvane/Reports/ReportsScreenTexts.h"

#include <optional>
#include <string>
#include <vector>

#ifndef Q_MOC_RUN
#include "ReportsEngine/DuplicateReport.h"
#endif

namespace kelvane {

class LocalizationLookup;

/// The duplicate evidence header's status: "Loading" while a refresh runs, else the group count
/// of a loaded report, else none.
std::optional<std::string> duplicateEvidenceStatusText(const DuplicateReport* report,
                                                       bool isRefreshing,
                                                       LocalizationLookup& lookup);
/// Groups, Logical Reclaimable, Estimated Physical (tinted by the estimate's confidence) and
/// Ignored.
std::vector<ReportsCard> duplicateEvidenceMetrics(const DuplicateReport& report,
                                                  LocalizationLookup& lookup);
/// The latest-versus-previous line, or the latest-only text without a previous scan.
std::string duplicateDeltaMessage(const DuplicateReport& report, LocalizationLookup& lookup);
/// The first five locations: the folder as title, its counts as subject, its bytes as value.
std::vector<ReportsCard> duplicateTopLocations(const DuplicateReport& report,
                                               LocalizationLookup& lookup);
/// "+3", "0", "-2" with the locale's grouping.
std::string signedCountText(std::int64_t value, const InterfaceLocale& locale);

} // namespace kelvane
