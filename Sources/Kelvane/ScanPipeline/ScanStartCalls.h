#pragma once

#include "Kelvane/ScanPipeline/HomeScanStart.h"

#include <optional>
#include <string>

namespace kelvane {

class ScanSlice;

/// The custom folder the scan slice has stored, if any.
std::optional<std::string> storedCustomScanPath(const ScanSlice& scan);

/// The scan slice's start operations, as the scan start of Home and the Overview calls them.
HomeScanStartCalls scanStartCalls(ScanSlice& scan);

} // namespace kelvane
