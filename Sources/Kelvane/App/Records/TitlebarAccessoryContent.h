#pragma once

#include "Kelvane/App/Records/DevCleanupReclaimableStatus.h"
#include "Kelvane/App/Records/SystemDiskSpaceStatus.h"

#include <variant>

namespace kelvane {

/// What the titlebar accessory shows: the system disk, or what dev clean-up can free. Values of
/// different kinds are never equal.
using TitlebarAccessoryContent = std::variant<SystemDiskSpaceStatus, DevCleanupReclaimableStatus>;

} // namespace kelvane
