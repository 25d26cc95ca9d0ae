/*
 * Offers a file's bytes as a read-only view, from a memory mapping for a regular file with content
 * and from a string read whole for anything else. Mapped pages that a reader has passed can be
 * released; touching them again loads them from the file.
 */
#include "Support/MappedFile.h"

#include "Support/FileDescriptor.h"
#include "Support/FileSystemError.h"
#include "Support/StoreFiles.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace kelvane {

namespace {

FileDescriptor openForReading(const std::string& path) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file)
        throw FileSystemError("open", path, errno);
    return file;
}

} // namespace

MappedFile::MappedFile(const std::string& path, std::size_t padding, Access access)
    : MappedFile(openForReading(path), path, padding, access) {}

MappedFile::MappedFile(const FileDescriptor& file, const std::string& path, std::size_t padding,
                       Access access) {
    struct stat status {};
    if (::fstat(file.get(), &status) != 0)
        throw FileSystemError("fstat", path, errno);
    // mmap(2) refuses a length of zero, and the size reported for a pipe or device does not tell
    // how much can be read.
    if (S_ISREG(status.st_mode) && status.st_size > 0) {
        map(file.get(), static_cast<std::size_t>(status.st_size), padding, access, path);
    } else {
        read_ = readWholeFile(path, padding);
        bytes_ = read_;
    }
}

MappedFile::~MappedFile() {
    if (mapping_ != nullptr)
        ::munmap(mapping_, mappingLength_);
}

void MappedFile::releasePagesBefore(std::size_t offset) const {
    releasePages(0, offset);
}

void MappedFile::releasePages(std::size_t begin, std::size_t end) const {
    if (mapping_ == nullptr)
        return;
    const auto pageSize = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    // Rounds the start up and the end down, so that only whole pages inside the range go: with
    // 4096-byte pages, 5000 to 13000 releases 8192 to 12288.
    const std::size_t first = (begin + pageSize - 1) / pageSize * pageSize;
    const std::size_t last = std::min(end, bytes_.size()) / pageSize * pageSize;
    if (last > first)
        ::madvise(static_cast<char*>(mapping_) + first, last - first, MADV_DONTNEED);
}

void MappedFile::ReadingFront::movedTo(std::size_t offset) {
    constexpr std::size_t releaseEvery = 512 << 10;
    // Moving back is ignored, and small advances add up to 512 KiB before they cost a system call.
    if (offset < released_ || offset - released_ < releaseEvery)
        return;
    file_.releasePages(released_, offset);
    released_ = offset;
}

void MappedFile::map(int fd, std::size_t size, std::size_t padding, Access access,
                     const std::string& path) {
    const auto pageSize = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    // With 4096-byte pages, a file of 4096 bytes and a padding of 64 reserve 8192.
    mappingLength_ = (size + padding + pageSize - 1) / pageSize * pageSize;
    // Zero pages first, then the file over their start: the padding past the file's last page
    // reads as zeros instead of faulting.
    mapping_ = ::mmap(nullptr, mappingLength_, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping_ == MAP_FAILED) {
        mapping_ = nullptr;
        throw FileSystemError("mmap", path, errno);
    }
    const int populate = access == Access::whole ? MAP_POPULATE : 0;
    if (::mmap(mapping_, size, PROT_READ, MAP_PRIVATE | MAP_FIXED | populate, fd, 0) ==
        MAP_FAILED) {
        // Saved before munmap can change errno. The constructor has not finished, so the
        // destructor will not run and the reservation must be released here.
        const int error = errno;
        ::munmap(mapping_, mappingLength_);
        mapping_ = nullptr;
        throw FileSystemError("mmap", path, error);
    }
    if (access == Access::sequential)
        ::madvise(mapping_, size, MADV_SEQUENTIAL);
    bytes_ = std::string_view(static_cast<const char*>(mapping_), size);
}

} // namespace kelvane
