/*
 * Reads node-stream files, which hold a JSON array of file nodes, either whole or in chunks. For
 * chunks, a light scan over the raw bytes finds where the array can be cut, and each slice is put
 * back in brackets and decoded on its own, so only one chunk of decoded nodes needs to exist at a
 * time. Counting goes through the same chunked path, while loadNodes decodes everything at once.
 */
#include "ScannerEngine/NodeStreamReader.h"

#include "Support/FileSystemError.h"
#include "Support/Json.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <utility>

namespace kelvane::NodeStreamReader {

namespace {

constexpr std::int64_t countingChunkSize = 16384;

const JsonDecoderOptions nodeStreamDecoding{.dateForm = JsonDateForm::iso8601};

// Owns an open descriptor and closes it on every way out, also when a later call throws. Copying
// is deleted because two owners would close the same number twice.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { ::close(fd_); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

/// The whole content of a file: mapped read-only when it is a regular file, otherwise read.
class FileBytes {
public:
    explicit FileBytes(const std::string& path) {
        // The descriptor may close at the end of this constructor: a mapping stays valid without
        // it, and readAll has copied the content by then.
        const FileDescriptor file(openForReading(path));
        struct stat status {};
        if (::fstat(file.get(), &status) != 0)
            throw FileSystemError("fstat", path, errno);
        // mmap refuses a length of zero, so an empty file, or one that reports no size, is read
        // instead.
        if (S_ISREG(status.st_mode) && status.st_size > 0)
            map(file.get(), static_cast<std::size_t>(status.st_size), path);
        else
            readAll(file.get(), path);
    }
    ~FileBytes() {
        if (mapping_ != nullptr)
            ::munmap(mapping_, bytes_.size());
    }
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;

    std::string_view bytes() const { return bytes_; }

private:
    static int openForReading(const std::string& path) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            throw FileSystemError("open", path, errno);
        return fd;
    }

    // Sets mapping_ only after the check, since MAP_FAILED is not null and the destructor unmaps
    // whatever is not null.
    void map(int fd, std::size_t size, const std::string& path) {
        void* mapping = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (mapping == MAP_FAILED)
            throw FileSystemError("mmap", path, errno);
        ::madvise(mapping, size, MADV_SEQUENTIAL);
        mapping_ = mapping;
        bytes_ = std::string_view(static_cast<const char*>(mapping), size);
    }

    void readAll(int fd, const std::string& path) {
        char buffer[65536];
        for (;;) {
            const ssize_t count = ::read(fd, buffer, sizeof buffer);
            if (count == 0)
                break;
            if (count < 0) {
                // A signal interrupted the call before it read anything, so it is simply repeated.
                if (errno == EINTR)
                    continue;
                throw FileSystemError("read", path, errno);
            }
            read_.append(buffer, static_cast<std::size_t>(count));
        }
        // The view is taken after the last append, because growing read_ can move its storage.
        bytes_ = read_;
    }

    void* mapping_ = nullptr;
    std::string read_;
    std::string_view bytes_;
};

/// Offsets, inside `bytes`, where every `chunkSize`-th top-level object is followed by ",": the
/// ends of all chunks but the last. Only quotes, backslashes and braces are looked at; strings
/// are skipped with their escapes, so braces and commas inside names do not count.
std::vector<std::size_t> chunkEnds(std::string_view bytes, std::size_t chunkSize) {
    std::vector<std::size_t> ends;
    const std::size_t closing = bytes.size() - 1;
    std::int64_t depth = 0;
    std::size_t objects = 0;
    bool inString = false;
    for (std::size_t index = 1; index < closing; ++index) {
        const char byte = bytes[index];
        if (inString) {
            // Skips the escaped byte, so that \" does not end the string.
            if (byte == '\\')
                ++index;
            else if (byte == '"')
                inString = false;
            continue;
        }
        if (byte == '"') {
            inString = true;
        } else if (byte == '{') {
            ++depth;
        } else if (byte == '}' && --depth == 0) {
            ++objects;
            if (objects % chunkSize == 0 && index + 1 < closing && bytes[index + 1] == ',')
                ends.push_back(index + 1);
        }
    }
    return ends;
}

std::vector<FileNode> decodeArray(std::string_view text) {
    return decodeJson<std::vector<FileNode>>(text, nodeStreamDecoding);
}

bool isBracketed(std::string_view bytes) {
    return bytes.front() == '[' && bytes.back() == ']';
}

void deliver(std::vector<FileNode> nodes, const std::function<void(std::vector<FileNode>)>& body) {
    if (!nodes.empty())
        body(std::move(nodes));
}

} // namespace

void readNodes(const std::string& path, std::int64_t chunkSize,
               const std::function<void(std::vector<FileNode>)>& body) {
    const FileBytes file(path);
    const std::string_view bytes = file.bytes();
    // "[]" has two bytes, so anything shorter than three holds no node. This also keeps
    // isBracketed from looking at an empty view.
    if (bytes.size() < 3)
        return;
    // Text without brackets at both ends, such as an array followed by a line break, cannot be cut
    // by offset and is decoded in one go.
    if (!isBracketed(bytes)) {
        deliver(decodeArray(bytes), body);
        return;
    }
    const std::size_t closing = bytes.size() - 1;
    std::size_t start = 1;
    std::string chunk;
    // Decodes the bytes from start up to end, exclusive. The chunk string is reused, so its
    // storage serves all chunks.
    const auto decodeChunk = [&](std::size_t end) {
        chunk.assign(1, '[');
        chunk.append(bytes.substr(start, end - start));
        chunk += ']';
        deliver(decodeArray(chunk), body);
    };
    for (const std::size_t end :
         chunkEnds(bytes, static_cast<std::size_t>(std::max<std::int64_t>(chunkSize, 1)))) {
        decodeChunk(end);
        // Steps over the comma, which would otherwise open the next array.
        start = end + 1;
    }
    decodeChunk(closing);
}

std::int64_t countNodes(const std::string& path) {
    std::int64_t count = 0;
    readNodes(path, countingChunkSize, [&count](const std::vector<FileNode>& nodes) {
        count += static_cast<std::int64_t>(nodes.size());
    });
    return count;
}

std::vector<FileNode> loadNodes(const std::string& path) {
    const FileBytes file(path);
    return decodeArray(file.bytes());
}

} // namespace kelvane::NodeStreamReader
