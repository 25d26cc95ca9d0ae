/*
 * Builds the texts for failed file-system calls: a full technical one for what(), and a plainer
 * one for a full disk or quota.
 */
#include "Support/FileSystemError.h"

#include "Support/Paths.h"

#include <fmt/format.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace kelvane {

std::string systemMessage(int errorNumber) {
    // The returned pointer is used, not the buffer, because this variant may return a static
    // string and leave the buffer untouched.
    std::array<char, 256> buffer{};
    // The GNU strerror_r, unlike strerror, is safe to call from several threads at once.
    return ::strerror_r(errorNumber, buffer.data(), buffer.size());
}

// The message is formatted first, as the base is initialized before the members that move the
// strings away.
FileSystemError::FileSystemError(std::string operation, std::string path, int errorNumber)
    : KelvaneError(fmt::format("{} of '{}' failed: {} (errno {})", operation, path,
                               systemMessage(errorNumber), errorNumber)),
      operation_(std::move(operation)), path_(std::move(path)), errorNumber_(errorNumber) {}

std::string FileSystemError::localizedDescription() const {
    if (errorNumber_ != ENOSPC && errorNumber_ != EDQUOT)
        return what();
    return fmt::format("There is not enough free space in {} ({})", parentPath(path_),
                       systemMessage(errorNumber_));
}

} // namespace kelvane
