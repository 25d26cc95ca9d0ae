#pragma once

#include <string>

namespace kelvane {

/// Checks that `root` (standardised first) names a directory itself, not through a symbolic
/// link. Throws DuplicateScanError: rootDoesNotExist when nothing is there, rootIsNotDirectory
/// for anything else than a directory, unableToEnumerateRoot with the C library's text for any
/// other failure of `lstat`.
void validateDuplicateScanRoot(const std::string& root);

} // namespace kelvane
