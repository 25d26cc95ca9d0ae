#pragma once

#include <string>
#include <string_view>
#include <vector>

// Kelvane's own data, cache and configuration folders use the user's disk like any other, so a
// scan counts them in every total and lists them; but they are no finding of the user's, so
// their rows say whose they are and the Overview never offers them as a lead.

namespace kelvane {

class LocalizationLookup;

/// Whether `path` is one of `ownDataFolders` or lies inside one.
bool isOwnScanData(std::string_view path, const std::vector<std::string>& ownDataFolders);

/// "Kelvane's own scan data": the label of such a row.
std::string ownScanDataLabel(LocalizationLookup& lookup);

} // namespace kelvane
