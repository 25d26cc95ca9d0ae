#include "AppUninstaller/AllocatedSize.h"

#include "Support/FileDescriptor.h"
#include "Support/Paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <optional>
#include <vector>

namespace kelvane {

namespace {

constexpr std::size_t workingBufferSize = 256 * 1024;
constexpr std::size_t nameOffset = offsetof(dirent64, d_name);

std::int64_t allocatedBytes(const struct stat& status) {
    return static_cast<std::int64_t>(status.st_blocks) * 512;
}

/// One entry of a `getdents64` batch, its fields copied out so no alignment is assumed.
struct DirentRecord {
    unsigned short length = 0;
    unsigned char type = DT_UNKNOWN;
    const char* name = nullptr;
};

/// The record at `offset` of a batch of `size` bytes; none when its length is too short to hold
/// a name, runs past the batch, or its name is not terminated inside it.
std::optional<DirentRecord> recordAt(const std::byte* batch, std::size_t size, std::size_t offset) {
    if (size - offset < nameOffset + 1)
        return std::nullopt;
    DirentRecord record;
    std::memcpy(&record.length, batch + offset + offsetof(dirent64, d_reclen),
                sizeof record.length);
    std::memcpy(&record.type, batch + offset + offsetof(dirent64, d_type), sizeof record.type);
    if (record.length < nameOffset + 1 || record.length > size - offset)
        return std::nullopt;
    record.name = reinterpret_cast<const char*>(batch + offset + nameOffset);
    if (std::memchr(record.name, '\0', record.length - nameOffset) == nullptr)
        return std::nullopt;
    return record;
}

/// Lists one directory: adds its regular files' blocks to `total` and appends the paths of its
/// subdirectories to `pending`.
void readDirectory(const std::string& path, std::span<std::byte> buffer, std::int64_t& total,
                   std::vector<std::string>& pending) {
    const FileDescriptor directory(
        ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!directory)
        return;
    while (true) {
        const long read = ::getdents64(directory.get(), buffer.data(), buffer.size());
        if (read <= 0)
            return;
        const auto size = static_cast<std::size_t>(read);
        for (std::size_t offset = 0; offset < size;) {
            const auto record = recordAt(buffer.data(), size, offset);
            if (!record)
                break;
            offset += record->length;
            if (record->name[0] == '.' || record->name[0] == '\0')
                continue;
            if (record->type == DT_DIR) {
                pending.push_back(joinedPath(path, record->name));
                continue;
            }
            if (record->type != DT_REG && record->type != DT_UNKNOWN)
                continue;
            struct stat status {};
            if (::fstatat(directory.get(), record->name, &status, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            if (S_ISREG(status.st_mode))
                total += allocatedBytes(status);
            else if (S_ISDIR(status.st_mode))
                pending.push_back(joinedPath(path, record->name));
        }
    }
}

} // namespace

std::int64_t directoryAllocatedSize(const std::string& path, std::span<std::byte> buffer) {
    std::int64_t total = 0;
    std::vector<std::string> pending{path};
    while (!pending.empty()) {
        const std::string directory = std::move(pending.back());
        pending.pop_back();
        readDirectory(directory, buffer, total, pending);
    }
    return total;
}

std::int64_t defaultPathSize(const std::string& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || S_ISLNK(status.st_mode))
        return 0;
    if (!S_ISDIR(status.st_mode))
        return allocatedBytes(status);
    std::vector<std::byte> buffer(workingBufferSize);
    return directoryAllocatedSize(path, buffer);
}

} // namespace kelvane
