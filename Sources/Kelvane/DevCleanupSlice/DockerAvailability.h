#pragma once

namespace kelvane {

/// Whether Docker could answer at all: a missing tool or a daemon that is not running stops
/// every Docker step until the user fixes it, whatever else went wrong.
enum class DockerAvailability { available, toolMissing, daemonUnreachable };

} // namespace kelvane
