/*
 * Builds a size record keyed by the standardised path; the clamp turns a measurement of -1 into 0,
 * so a record built here holds no negative size.
 */
#include "AppUninstaller/PersistedInventoryPathSizeRecord.h"

#include "Support/Paths.h"

#include <algorithm>

namespace kelvane {

PersistedInventoryPathSizeRecord::PersistedInventoryPathSizeRecord(std::string_view measuredPath,
                                                                   std::int64_t measuredBytes,
                                                                   Date measuredAt)
    : path(standardizedFilePath(measuredPath)), bytes(std::max<std::int64_t>(0, measuredBytes)),
      updatedAt(measuredAt) {}

} // namespace kelvane
