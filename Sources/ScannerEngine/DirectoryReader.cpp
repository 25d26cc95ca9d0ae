#include "ScannerEngine/DirectoryReader.h"

#include "ScannerEngine/StatxAttributes.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace kelvane {
namespace {

constexpr std::size_t readBufferSize = 128 * 1024;

std::uint64_t deviceOf(const struct statx& status) {
    return static_cast<std::uint64_t>(makedev(status.stx_dev_major, status.stx_dev_minor));
}

class DirectoryDescriptor {
public:
    explicit DirectoryDescriptor(const std::string& path)
        : descriptor_(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    ~DirectoryDescriptor() {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    DirectoryDescriptor(const DirectoryDescriptor&) = delete;
    DirectoryDescriptor& operator=(const DirectoryDescriptor&) = delete;

    int get() const { return descriptor_; }

private:
    int descriptor_;
};

struct EntryReader {
    const std::string& directoryPath;
    int directory;
    std::uint64_t directoryDevice;
    const DirectoryReadOptions& options;
    const MountTable& mounts;

    DirectoryEntry read(const char* name) const {
        DirectoryEntry entry;
        entry.name = name;
        entry.path.reserve(directoryPath.size() + 1 + entry.name.size());
        entry.path = directoryPath == "/" ? "" : directoryPath;
        entry.path += '/';
        entry.path += entry.name;
        const unsigned mask = statxMask(options.accounting, options.wantsModificationTimes);
        struct statx status {};
        if (::statx(directory, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, mask, &status) != 0) {
            entry.errorCode = errno;
            return entry;
        }
        entry.kind = fileNodeKind(status.stx_mode);
        entry.hardLinkCount = status.stx_nlink;
        entry.identity = FileIdentity{deviceOf(status), status.stx_ino};
        if (options.wantsModificationTimes)
            entry.modifiedAt = modificationDate(status);
        if (entry.kind == FileNodeKind::directory) {
            entry.isOnPseudoFileSystem = entry.identity->device != directoryDevice &&
                                         mounts.isPseudoFileSystem(entry.identity->device);
            return entry;
        }
        entry.sizeInBytes = accountedSize(status, options.accounting);
        return entry;
    }
};

bool isDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

} // namespace

LinuxDirectoryReader::LinuxDirectoryReader(MountTable mounts) : mounts_(std::move(mounts)) {}

DirectoryListing LinuxDirectoryReader::read(const std::string& path,
                                            const DirectoryReadOptions& options) const {
    DirectoryListing listing;
    const DirectoryDescriptor directory(path);
    if (directory.get() < 0) {
        listing.openError = errno;
        return listing;
    }
    struct stat directoryStatus {};
    ::fstat(directory.get(), &directoryStatus);
    const EntryReader entries{path, directory.get(),
                              static_cast<std::uint64_t>(directoryStatus.st_dev), options, mounts_};
    alignas(dirent64) thread_local std::array<char, readBufferSize> buffer;
    while (true) {
        const ssize_t read = ::getdents64(directory.get(), buffer.data(), buffer.size());
        if (read == 0)
            break;
        if (read < 0) {
            listing.readError = errno;
            break;
        }
        for (ssize_t offset = 0; offset < read;) {
            const auto* record = reinterpret_cast<const dirent64*>(buffer.data() + offset);
            offset += record->d_reclen;
            if (!isDotOrDotDot(record->d_name))
                listing.entries.push_back(entries.read(record->d_name));
        }
    }
    return listing;
}

} // namespace kelvane
