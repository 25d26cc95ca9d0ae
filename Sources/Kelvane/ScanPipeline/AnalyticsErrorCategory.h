#pragma once

#include <exception>
#include <string>

namespace kelvane {

/// A short failure category for analytics: "cancelled" for a cancellation; for an error that
/// carries an errno (std::system_error of the generic or system category, FileSystemError)
/// "permission_denied" (EPERM, EACCES), "missing_path" (ENOENT), "resource_busy" (EBUSY),
/// "path_exists" (EEXIST) or else "posix"; "generic" for anything else, a null error included.
/// No error of this system names a platform error domain, so there are no domain rows.
std::string analyticsErrorCategory(const std::exception_ptr& error);

} // namespace kelvane
