#pragma once

#include "Kelvane/ScanPipeline/DockScanProgressPresenter.h"
#include "Kelvane/ScanPipeline/LiveScanRuntime.h"
#include "Kelvane/ScanPipeline/ScanState.h"
#include "Support/InterfaceLocale.h"

#include <optional>

namespace kelvane {

/// Mirrors a new scan state on the dock tile, run on every write of the scan state. While
/// `isTrackingActive` is false it does nothing. Otherwise a running scan shows its progress (the
/// live runtime's scanned / estimated items when it has an estimate of at least 1, else the
/// progress's, else indeterminate) and keeps the tracking on; a cancelled, completed or failed
/// scan shows its outcome, and idle resets the tile, both turning the tracking off. Counts and
/// bytes in the details are written in `locale`. Returns the new tracking flag.
bool syncDockScanProgress(DockScanProgressPresenter& presenter, const ScanState& scanState,
                          const std::optional<LiveScanRuntime>& liveScanRuntime,
                          bool isTrackingActive, const InterfaceLocale& locale);

} // namespace kelvane
