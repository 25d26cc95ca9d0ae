/*
 * Replaces a file by renaming another over it, and falls back to copying when the two lie on
 * different file systems. moveFileReplacing tries the rename first and then synchronises the
 * destination's folder. Only EXDEV leads to copyAcrossFileSystems, which reads through
 * ReadableFile, writes a temporary sibling and removes the source last.
 */
#include "IndexStore/FileMove.h"

#include "Support/AtomicFile.h"
#include "Support/FileSystemError.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string_view>
#include <vector>

namespace kelvane {

namespace {

constexpr std::size_t copyBufferSize = 1024 * 1024;

// "/a/b" gives "/a", "/a" gives "/", and a bare "a" gives ".", so the result is never empty.
std::string parentFolder(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

void synchroniseFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        throw FileSystemError("open", folder, errno);
    const int result = ::fsync(fd);
    // Kept before close, which may change errno.
    const int error = errno;
    ::close(fd);
    if (result != 0)
        throw FileSystemError("fsync", folder, error);
}

class ReadableFile {
public:
    explicit ReadableFile(const std::string& path)
        : path_(path), fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
        // A throw here skips the destructor, so close is never called with -1.
        if (fd_ < 0)
            throw FileSystemError("open", path, errno);
    }
    ~ReadableFile() { ::close(fd_); }
    ReadableFile(const ReadableFile&) = delete;
    ReadableFile& operator=(const ReadableFile&) = delete;

    /// Empty at the end of the file.
    std::string_view read(std::vector<char>& buffer) {
        for (;;) {
            const ssize_t count = ::read(fd_, buffer.data(), buffer.size());
            if (count >= 0)
                return {buffer.data(), static_cast<std::size_t>(count)};
            if (errno != EINTR)
                throw FileSystemError("read", path_, errno);
        }
    }

private:
    std::string path_;
    int fd_;
};

void copyAcrossFileSystems(const std::string& source, const std::string& destination) {
    ReadableFile input(source);
    TmpSiblingFile output(destination, 0600);
    std::vector<char> buffer(copyBufferSize);
    // Each piece points into buffer and must be written before the next read overwrites it.
    for (std::string_view piece = input.read(buffer); !piece.empty(); piece = input.read(buffer))
        output.write(piece);
    // The copy is committed before the source goes, so a failure up to here keeps the source;
    // ENOENT below means it is already gone.
    output.commit();
    if (::unlink(source.c_str()) != 0 && errno != ENOENT)
        throw FileSystemError("unlink", source, errno);
}

} // namespace

void moveFileReplacing(const std::string& source, const std::string& destination) {
    if (std::rename(source.c_str(), destination.c_str()) == 0) {
        synchroniseFolder(parentFolder(destination));
        return;
    }
    if (errno != EXDEV)
        throw FileSystemError("rename", source, errno);
    copyAcrossFileSystems(source, destination);
}

} // namespace kelvane
