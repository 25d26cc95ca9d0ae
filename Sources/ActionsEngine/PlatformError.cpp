/*
 * Builds an error in the POSIX domain from an errno value; userInfo carries a file path entry only
 * when a path was given.
 */
#include "ActionsEngine/PlatformError.h"

#include "Support/FileSystemError.h"

namespace kelvane {

PlatformError PlatformError::fromErrno(int errorNumber, std::string_view path) {
    PlatformError error{std::string(posixErrorDomain), errorNumber, systemMessage(errorNumber), {}};
    if (!path.empty())
        error.userInfo.emplace(filePathKey, DiagnosticValue{DiagnosticPath{std::string(path)}});
    return error;
}

} // namespace kelvane
