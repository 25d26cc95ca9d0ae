/*
 * Reads a small file into memory in chunks, giving up as soon as it proves too large.
 */
#include "AppUninstaller/SmallFileReading.h"

#include "Support/FileDescriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kelvane {

std::optional<std::string> readSmallRegularFile(const std::string& path, std::size_t maximumBytes) {
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!file)
        return std::nullopt;
    struct stat status {};
    // Checked on the open descriptor, so the file examined is the one read, even if the path is
    // replaced meanwhile.
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    std::string content;
    char buffer[16 * 1024];
    while (true) {
        const ssize_t count = ::read(file.get(), buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return std::nullopt;
        if (count == 0)
            return content;
        // Tested before appending and on bytes actually read, so a growing file is caught too;
        // exactly the maximum is accepted.
        if (content.size() + static_cast<std::size_t>(count) > maximumBytes)
            return std::nullopt;
        content.append(buffer, static_cast<std::size_t>(count));
    }
}

} // namespace kelvane
