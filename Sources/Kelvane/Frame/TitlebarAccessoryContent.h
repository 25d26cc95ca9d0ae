#pragma once

#include "Kelvane/Core/Records/DevCleanupReclaimableStatus.h"
#include "Platform/SystemDiskSpaceStatus.h"

#include <variant>

namespace kelvane {

/// What the titlebar accessory shows: the system disk, or what dev clean-up can free. Values of
/// different kinds are never equal.
using TitlebarAccessoryContent = std::variant<SystemDiskSpaceStatus, DevCleanupReclaimableStatus>;

} // namespace kelvane
