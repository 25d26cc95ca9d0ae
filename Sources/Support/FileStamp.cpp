/*
 * Computes a short identity for a file from its size and a SHA-256 of its two ends, so that the
 * cost stays bounded however large the file is. The size is taken from the open descriptor and the
 * reads use the same descriptor, so a rename over the path in between cannot mix two files. A
 * change confined to the middle that keeps the size gives the same stamp.
 */
#include "Support/FileStamp.h"

#include "Support/FileDescriptor.h"
#include "Support/FileSystemError.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <memory>
#include <stdexcept>
#include <vector>

namespace kelvane {

namespace {

// Fills the whole buffer or throws. pread may return fewer bytes than asked, so the loop goes on
// from what is done.
void readAt(int fd, std::vector<unsigned char>& buffer, off_t offset, const std::string& path) {
    std::size_t done = 0;
    while (done < buffer.size()) {
        const ssize_t count = ::pread(fd, buffer.data() + done, buffer.size() - done,
                                      offset + static_cast<off_t>(done));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            throw FileSystemError("read", path, errno);
        // Zero means the end of the file came early, as when it shrank after its size was read;
        // errno is not set then, so EIO stands in.
        if (count == 0)
            throw FileSystemError("read", path, EIO);
        done += static_cast<std::size_t>(count);
    }
}

std::string sha256Hex(const std::vector<unsigned char>& bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 is not available");
    static constexpr char hexDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(2 * length);
    for (unsigned int index = 0; index < length; ++index) {
        // The high four bits come first: byte 0xA3 becomes "a3".
        text += hexDigits[digest[index] >> 4];
        text += hexDigits[digest[index] & 0x0F];
    }
    return text;
}

} // namespace

std::optional<FileStamp> FileStamp::ofFile(const std::string& path) {
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file) {
        if (errno == ENOENT)
            return std::nullopt;
        throw FileSystemError("open", path, errno);
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0)
        throw FileSystemError("fstat", path, errno);
    const auto size = static_cast<std::size_t>(info.st_size);
    std::vector<unsigned char> edges;
    // Up to 131072 bytes the whole file is hashed, so head and tail never overlap. For 200000
    // bytes the tail starts at 134464.
    if (size <= 2 * edgeByteCount) {
        edges.resize(size);
        readAt(file.get(), edges, 0, path);
    } else {
        std::vector<unsigned char> head(edgeByteCount);
        std::vector<unsigned char> tail(edgeByteCount);
        readAt(file.get(), head, 0, path);
        readAt(file.get(), tail, static_cast<off_t>(size - edgeByteCount), path);
        edges = std::move(head);
        edges.insert(edges.end(), tail.begin(), tail.end());
    }
    return FileStamp{static_cast<std::int64_t>(size), sha256Hex(edges)};
}

std::optional<FileStamp> FileStamp::ofFileIfReadable(const std::string& path) {
    try {
        return ofFile(path);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace kelvane
