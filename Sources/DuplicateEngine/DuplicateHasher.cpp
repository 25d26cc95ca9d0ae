#include "DuplicateEngine/DuplicateHasher.h"

#include "DuplicateIndex/Sha256Digest.h"
#include "ScannerEngine/FileIdentity.h"
#include "Support/Concurrency/CancellationError.h"
#include "Support/FileSystemError.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <memory>
#include <span>
#include <stdexcept>

namespace kelvane {

DuplicateHashError::DuplicateHashError(Kind kind, std::string path, std::int32_t code,
                                       std::uint64_t expected, std::uint64_t actual,
                                       const std::string& description)
    : KelvaneError(description), kind_(kind), path_(std::move(path)), code_(code),
      expected_(expected), actual_(actual) {}

DuplicateHashError DuplicateHashError::statFailed(std::string path, std::int32_t code) {
    const std::string description = "Unable to stat " + path + ": " + systemMessage(code);
    return {Kind::statFailed, std::move(path), code, 0, 0, description};
}

DuplicateHashError DuplicateHashError::notRegularFile(std::string path) {
    const std::string description = "Path is no longer a regular file: " + path;
    return {Kind::notRegularFile, std::move(path), 0, 0, 0, description};
}

DuplicateHashError DuplicateHashError::openFailed(std::string path, std::int32_t code) {
    const std::string description = "Unable to open " + path + ": " + systemMessage(code);
    return {Kind::openFailed, std::move(path), code, 0, 0, description};
}

DuplicateHashError DuplicateHashError::identityChanged(std::string path) {
    const std::string description = "File identity changed while hashing: " + path;
    return {Kind::identityChanged, std::move(path), 0, 0, 0, description};
}

DuplicateHashError DuplicateHashError::readFailed(std::string path, std::int32_t code) {
    const std::string description = "Unable to read " + path + ": " + systemMessage(code);
    return {Kind::readFailed, std::move(path), code, 0, 0, description};
}

DuplicateHashError DuplicateHashError::shortRead(std::string path, std::uint64_t expected,
                                                 std::uint64_t actual) {
    const std::string description = "Short read while hashing " + path + ": expected " +
                                    std::to_string(expected) + ", read " + std::to_string(actual);
    return {Kind::shortRead, std::move(path), 0, expected, actual, description};
}

DuplicateHashError DuplicateHashError::byteCountMismatch(std::string path, std::uint64_t expected,
                                                         std::uint64_t actual) {
    const std::string description = "Byte-count mismatch while hashing " + path + ": expected " +
                                    std::to_string(expected) + ", read " + std::to_string(actual);
    return {Kind::byteCountMismatch, std::move(path), 0, expected, actual, description};
}

namespace {

/// The ranges a partial hash reads, held in place: they are worked out for every file hashed.
class PartialRanges {
public:
    PartialRanges(std::uint64_t fileSize, std::int64_t chunkSize) {
        if (fileSize == 0)
            return;
        const auto chunk = static_cast<std::uint64_t>(std::max<std::int64_t>(chunkSize, 1));
        if (chunk >= fileSize / 3 + (fileSize % 3 != 0 ? 1 : 0)) {
            add({0, fileSize});
            return;
        }
        const std::array<DuplicateHasher::PartialRange, 3> slices{{
            {0, chunk},
            {(fileSize - chunk) / 2, chunk},
            {fileSize - chunk, chunk},
        }};
        for (const DuplicateHasher::PartialRange& slice : slices) {
            if (count_ > 0 &&
                ranges_[count_ - 1].offset + ranges_[count_ - 1].length >= slice.offset) {
                DuplicateHasher::PartialRange& last = ranges_[count_ - 1];
                last.length =
                    std::max(last.offset + last.length, slice.offset + slice.length) - last.offset;
            } else {
                add(slice);
            }
        }
    }

    std::span<const DuplicateHasher::PartialRange> view() const { return {ranges_.data(), count_}; }

private:
    void add(DuplicateHasher::PartialRange range) { ranges_[count_++] = range; }

    std::array<DuplicateHasher::PartialRange, 3> ranges_{};
    std::size_t count_ = 0;
};

struct DigestContextDeleter {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

using DigestState = std::unique_ptr<EVP_MD_CTX, DigestContextDeleter>;

/// The calling thread's SHA-256 state, started afresh for every file: making and freeing an EVP
/// context per file costs as much as hashing a small file. A thread hashes one file at a time; a
/// second one started on it (from an observer, say) is refused, since it would reset the first.
class Sha256 {
public:
    Sha256() {
        if (inUse)
            throw std::logic_error("a SHA-256 state is already in use on this thread");
        if (!context || !algorithm() ||
            EVP_DigestInit_ex2(context.get(), algorithm(), nullptr) != 1)
            throw std::runtime_error("SHA-256 is not available");
        inUse = true;
    }
    ~Sha256() { inUse = false; }
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    /// Goes on from a copy of `start` instead of starting afresh.
    explicit Sha256(const EVP_MD_CTX* start) : Sha256() {
        if (EVP_MD_CTX_copy_ex(context.get(), start) != 1)
            throw std::runtime_error("SHA-256 state cannot be taken up");
    }

    /// A copy of the state so far, which later additions to this one leave as it is.
    DigestState copy() const {
        DigestState state(EVP_MD_CTX_new());
        if (!state || EVP_MD_CTX_copy_ex(state.get(), context.get()) != 1)
            throw std::runtime_error("SHA-256 state cannot be copied");
        return state;
    }

    void add(const unsigned char* bytes, std::size_t count) {
        EVP_DigestUpdate(context.get(), bytes, count);
    }

    duplicateindex::HexDigest finishAsHex() { return finishedAsHex(context.get()); }

    /// The digest of `state`, which is finished by it.
    static duplicateindex::HexDigest finishedAsHex(EVP_MD_CTX* state) {
        duplicateindex::Sha256Digest digest{};
        unsigned int length = 0;
        EVP_DigestFinal_ex(state, digest.data(), &length);
        return duplicateindex::hexOfDigest(digest);
    }

private:
    /// Fetched once: looking the algorithm up by name for every file takes the provider's locks,
    /// which the hashing threads would otherwise contend for.
    static const EVP_MD* algorithm() {
        static const EVP_MD* const fetched = EVP_MD_fetch(nullptr, "SHA256", nullptr);
        return fetched;
    }

    static thread_local inline std::unique_ptr<EVP_MD_CTX, DigestContextDeleter> context{
        EVP_MD_CTX_new()};
    static thread_local inline bool inUse = false;
};

/// The calling thread's read buffer, kept from file to file and grown to the chunk size when
/// needed: a fresh buffer per file would be mapped and faulted in anew for every file. Every byte
/// used was first read into it.
class ReadBuffer {
public:
    explicit ReadBuffer(std::int64_t chunkSize)
        : ReadBuffer(static_cast<std::size_t>(std::max<std::int64_t>(chunkSize, 1))) {}
    explicit ReadBuffer(std::size_t size) : size_(size) {
        if (capacity < size_) {
            bytes = std::make_unique_for_overwrite<unsigned char[]>(size_);
            capacity = size_;
        }
    }

    unsigned char* data() { return bytes.get(); }
    std::size_t size() const { return size_; }

private:
    static thread_local inline std::unique_ptr<unsigned char[]> bytes;
    static thread_local inline std::size_t capacity = 0;
    std::size_t size_;
};

void notifyWillHash(const std::optional<DuplicateHashObserver>& observer, DuplicateHashPhase phase,
                    const DuplicateFileRecord& record) {
    if (observer && observer->willHashFile)
        observer->willHashFile(phase, record);
}

void notifyDidRead(const std::optional<DuplicateHashObserver>& observer, DuplicateHashPhase phase,
                   const DuplicateFileRecord& record, std::int64_t byteCount) {
    if (observer && observer->didReadChunk)
        observer->didReadChunk(phase, record, byteCount);
}

DuplicateContentHash sha256Hash(DuplicateHashScope scope,
                                const duplicateindex::HexDigest& hexDigest,
                                std::uint64_t bytesHashed) {
    return {"sha256", scope, hexDigest, bytesHashed};
}

/// Reading a file to compare it is no use of it, so its access time is left as it was (and no
/// inode is written back for it). Only the file's owner may ask that; for anyone else's file
/// the open is made again without it. O_NONBLOCK keeps a FIFO swapped in at the path from
/// blocking the open; the status of the open file then refuses it.
FileDescriptor openLeavingAccessTime(const char* path) {
    constexpr int flags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    FileDescriptor file(::open(path, flags | O_NOATIME));
    if (!file && errno == EPERM)
        file = FileDescriptor(::open(path, flags));
    return file;
}

/// Why `path` could not be opened, as its status before the open would have told: a missing or
/// unreachable path fails its status, a link or other non-regular file is refused as such, and
/// only a regular file keeps the open's own error.
DuplicateHashError openFailure(const std::string& path, int openError) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0)
        return DuplicateHashError::statFailed(path, errno);
    if (!S_ISREG(status.st_mode))
        return DuplicateHashError::notRegularFile(path);
    return DuplicateHashError::openFailed(path, openError);
}

} // namespace

// The path is opened before its status is read: the status of the open file proves all that the
// path's status would, so the path is looked up once and only a failed open needs the path's
// status, to name the failure.
FileDescriptor DuplicateHasher::openForHashing(const DuplicateFileRecord& record) {
    FileDescriptor file = openLeavingAccessTime(record.path.c_str());
    if (!file)
        throw openFailure(record.path, errno);
    verifyIdentity(file.get(), record);
    return file;
}

void DuplicateHasher::verifyIdentity(int fd, const DuplicateFileRecord& record) {
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        throw DuplicateHashError::statFailed(record.path, errno);
    if (!S_ISREG(status.st_mode))
        throw DuplicateHashError::notRegularFile(record.path);
    const FileIdentity identity = FileIdentity::of(status);
    if (identity.device != record.identity.device || identity.inode != record.identity.inode ||
        status.st_size != record.sizeInBytes)
        throw DuplicateHashError::identityChanged(record.path);
}

namespace {

/// What a partial reading fed to SHA-256, and what it learnt of the file's end on the way.
struct SliceReading {
    std::uint64_t byteCount = 0;
    /// Whether a read that asked past the recorded size found the file ending there (see
    /// hashWholeFileWithPartialRanges).
    bool endsAtRecordedSize = false;
    /// With `keepHead`, when more slices followed the first: the state after the first.
    DigestState headState;
    std::uint64_t headLength = 0;
};

/// One positional read of at most `remaining` bytes at `offset` into `buffer`, answering how many
/// of them it gave: 0 where the file ends. With `lookPastEnd`, a read that the buffer has room
/// for asks for one byte more, and one that reaches `remaining` so learns whether the file ends
/// there; the extra byte is never used.
std::uint64_t readPiece(int fd, ReadBuffer& buffer, std::uint64_t offset, std::uint64_t remaining,
                        bool lookPastEnd, const DuplicateFileRecord& record,
                        SliceReading& reading) {
    const bool asksPastEnd = lookPastEnd && remaining < buffer.size();
    const std::size_t request =
        static_cast<std::size_t>(std::min<std::uint64_t>(remaining, buffer.size())) +
        (asksPastEnd ? 1 : 0);
    const ssize_t count = ::pread(fd, buffer.data(), request, static_cast<off_t>(offset));
    if (count < 0)
        throw DuplicateHashError::readFailed(record.path, errno);
    const std::uint64_t used = std::min<std::uint64_t>(count, remaining);
    if (asksPastEnd && used == remaining)
        reading.endsAtRecordedSize = static_cast<std::uint64_t>(count) == remaining;
    return used;
}

/// Feeds the bytes of `ranges`, the record's `partialRanges`, to `sha`, in reads of `chunkSize`.
SliceReading hashPartialRanges(int fd, const DuplicateFileRecord& record,
                               std::span<const DuplicateHasher::PartialRange> ranges,
                               std::int64_t chunkSize, Sha256& sha,
                               const std::optional<DuplicateHashObserver>& observer,
                               const std::stop_token& stopToken, bool keepHead = false) {
    // Separate slices are all asked for before the first is read, so that the disk fetches them
    // in one pass instead of waiting for each read in turn. One range is read at once anyway,
    // and asking for it would only walk the page cache twice.
    if (ranges.size() > 1)
        for (const DuplicateHasher::PartialRange& range : ranges)
            ::posix_fadvise(fd, static_cast<off_t>(range.offset), static_cast<off_t>(range.length),
                            POSIX_FADV_WILLNEED);
    ReadBuffer buffer(chunkSize);
    SliceReading reading;
    for (const DuplicateHasher::PartialRange& range : ranges) {
        throwIfCancelled(stopToken);
        std::uint64_t offset = range.offset;
        std::uint64_t remaining = range.length;
        while (remaining > 0) {
            throwIfCancelled(stopToken);
            const std::uint64_t used =
                readPiece(fd, buffer, offset, remaining, false, record, reading);
            if (used == 0)
                throw DuplicateHashError::shortRead(record.path, range.length,
                                                    range.length - remaining);
            sha.add(buffer.data(), static_cast<std::size_t>(used));
            notifyDidRead(observer, DuplicateHashPhase::partial, record,
                          static_cast<std::int64_t>(used));
            reading.byteCount += used;
            offset += used;
            remaining -= used;
        }
        if (keepHead && ranges.size() > 1 && range.offset == 0 && !reading.headState) {
            reading.headState = sha.copy();
            reading.headLength = range.length;
        }
    }
    return reading;
}

/// The error of the slice reading that would have met the end of the file at `offset`, short of
/// the recorded size: the first slice that ends after it finds the bytes it holds before
/// `offset`, if any. The last slice ends at the recorded size, so there is always one.
DuplicateHashError shortSliceAt(std::span<const DuplicateHasher::PartialRange> ranges,
                                std::uint64_t offset, const DuplicateFileRecord& record) {
    const auto range = std::find_if(ranges.begin(), ranges.end(), [offset](const auto& slice) {
        return slice.offset + slice.length > offset;
    });
    return DuplicateHashError::shortRead(record.path, range->length,
                                         offset > range->offset ? offset - range->offset : 0);
}

/// Feeds the part of `bytes` (the file's bytes from `offset`) that falls in `range` to `state`.
void addOverlap(EVP_MD_CTX* state, const unsigned char* bytes, std::uint64_t offset,
                std::uint64_t count, const DuplicateHasher::PartialRange& range) {
    const std::uint64_t from = std::max(offset, range.offset);
    const std::uint64_t to = std::min(offset + count, range.offset + range.length);
    if (from < to)
        EVP_DigestUpdate(state, bytes + (from - offset), static_cast<std::size_t>(to - from));
}

/// Reads the whole file front to back once, feeding every byte to `full` and the bytes of the
/// partial ranges, in order, to the partial digest, which is answered in `partialHex`. Up to the
/// end of the first range the two digests have seen the same bytes, so the partial one starts
/// there as a copy of the full one; a file of one range has the full digest as its partial one.
/// The buffer holds the file and one byte more, which its read asks for as the whole-file slice
/// does, to learn whether the file ends at its recorded size: most files take one read, which
/// the kernel serves whole without read-ahead hints.
SliceReading hashWholeFileWithPartialRanges(int fd, const DuplicateFileRecord& record,
                                            std::span<const DuplicateHasher::PartialRange> ranges,
                                            Sha256& full, duplicateindex::HexDigest& partialHex,
                                            const std::optional<DuplicateHashObserver>& observer,
                                            const std::stop_token& stopToken) {
    const auto size = static_cast<std::uint64_t>(record.sizeInBytes);
    const bool sliced = ranges.size() > 1;
    const std::uint64_t firstRangeEnd = sliced ? ranges.front().offset + ranges.front().length : 0;
    ReadBuffer buffer(static_cast<std::size_t>(size) + 1);
    SliceReading reading;
    DigestState partial;
    do {
        throwIfCancelled(stopToken);
        const std::uint64_t offset = reading.byteCount;
        const std::uint64_t used =
            readPiece(fd, buffer, offset, size - offset, true, record, reading);
        if (used == 0 && offset < size)
            throw shortSliceAt(ranges, offset, record);
        if (used == 0)
            break;
        std::uint64_t fed = 0;
        if (sliced && !partial && offset + used >= firstRangeEnd) {
            fed = firstRangeEnd - offset;
            full.add(buffer.data(), static_cast<std::size_t>(fed));
            partial = full.copy();
        }
        full.add(buffer.data() + fed, static_cast<std::size_t>(used - fed));
        if (partial)
            for (auto range = ranges.begin() + 1; range != ranges.end(); ++range)
                addOverlap(partial.get(), buffer.data(), offset, used, *range);
        notifyDidRead(observer, DuplicateHashPhase::partial, record,
                      static_cast<std::int64_t>(used));
        reading.byteCount += used;
    } while (reading.byteCount < size);
    if (partial)
        partialHex = Sha256::finishedAsHex(partial.get());
    return reading;
}

/// The full hash's closing checks: no byte after the recorded size, and the same file still.
bool endsAtRecordedSize(int fd, const DuplicateFileRecord& record, const SliceReading& reading) {
    if (reading.byteCount != static_cast<std::uint64_t>(record.sizeInBytes) ||
        !reading.endsAtRecordedSize)
        return false;
    try {
        DuplicateHasher::verifyIdentity(fd, record);
        return true;
    } catch (const DuplicateHashError&) {
        return false;
    }
}

/// Hashes the rest of the open file from `byteCount`, where its reading offset stands, and checks
/// that the byte count and the identity are still the record's.
DuplicateContentHash hashToEnd(int fd, const DuplicateFileRecord& record, Sha256& sha,
                               std::uint64_t byteCount, std::int64_t chunkSize,
                               const std::optional<DuplicateHashObserver>& observer,
                               const std::stop_token& stopToken) {
    // Read front to back once: the kernel may read ahead further and drop pages behind.
    ::posix_fadvise(fd, static_cast<off_t>(byteCount), 0, POSIX_FADV_SEQUENTIAL);
    ReadBuffer buffer(chunkSize);
    while (true) {
        throwIfCancelled(stopToken);
        const ssize_t count = ::read(fd, buffer.data(), buffer.size());
        if (count < 0)
            throw DuplicateHashError::readFailed(record.path, errno);
        if (count == 0)
            break;
        sha.add(buffer.data(), static_cast<std::size_t>(count));
        notifyDidRead(observer, DuplicateHashPhase::full, record, count);
        byteCount += static_cast<std::uint64_t>(count);
    }
    const auto expected = static_cast<std::uint64_t>(record.sizeInBytes);
    if (byteCount != expected)
        throw DuplicateHashError::byteCountMismatch(record.path, expected, byteCount);
    DuplicateHasher::verifyIdentity(fd, record);
    return sha256Hash(DuplicateHashScope::full, sha.finishAsHex(), byteCount);
}

/// A partial reading of a sliced file that reads it whole, and so proves its full hash unless the
/// file no longer ends at its recorded size or is no longer the recorded file. The partial
/// output's record is left to the caller.
DuplicateHasher::PartialHashReading
readingWholeFile(int fd, const DuplicateFileRecord& record,
                 std::span<const DuplicateHasher::PartialRange> ranges,
                 const std::optional<DuplicateHashObserver>& observer,
                 const std::stop_token& stopToken) {
    Sha256 full;
    duplicateindex::HexDigest partialHex;
    const SliceReading reading =
        hashWholeFileWithPartialRanges(fd, record, ranges, full, partialHex, observer, stopToken);
    std::uint64_t partialBytes = 0;
    for (const DuplicateHasher::PartialRange& range : ranges)
        partialBytes += range.length;
    const duplicateindex::HexDigest fullHex = full.finishAsHex();
    const bool proven = endsAtRecordedSize(fd, record, reading);
    if (ranges.size() <= 1)
        partialHex = fullHex;
    DuplicateHasher::PartialHashReading result{
        {{}, sha256Hash(DuplicateHashScope::partial, partialHex, partialBytes)},
        std::nullopt,
        std::nullopt};
    if (proven)
        result.full = sha256Hash(DuplicateHashScope::full, fullHex, reading.byteCount);
    return result;
}

} // namespace

DuplicateHashOutput DuplicateHasher::fullHash(const DuplicateFileRecord& record,
                                              std::int64_t chunkSize,
                                              const std::optional<DuplicateHashObserver>& observer,
                                              std::stop_token stopToken) {
    return fullHash(DuplicateFileRecord(record), chunkSize, observer, std::move(stopToken));
}

DuplicateHashOutput DuplicateHasher::fullHash(DuplicateFileRecord&& record, std::int64_t chunkSize,
                                              const std::optional<DuplicateHashObserver>& observer,
                                              std::stop_token stopToken) {
    notifyWillHash(observer, DuplicateHashPhase::full, record);
    const FileDescriptor file = openForHashing(record);
    Sha256 sha;
    DuplicateContentHash hash =
        hashToEnd(file.get(), record, sha, 0, chunkSize, observer, stopToken);
    return {std::move(record), std::move(hash)};
}

DuplicateHashOutput DuplicateHasher::fullHashFrom(
    const DuplicateHashHead& head, const DuplicateFileRecord& record, std::int64_t chunkSize,
    const std::optional<DuplicateHashObserver>& observer, std::stop_token stopToken) {
    return fullHashFrom(head, DuplicateFileRecord(record), chunkSize, observer,
                        std::move(stopToken));
}

DuplicateHashOutput DuplicateHasher::fullHashFrom(
    const DuplicateHashHead& head, DuplicateFileRecord&& record, std::int64_t chunkSize,
    const std::optional<DuplicateHashObserver>& observer, std::stop_token stopToken) {
    notifyWillHash(observer, DuplicateHashPhase::full, record);
    const FileDescriptor file = openForHashing(record);
    Sha256 sha(head.context_.get());
    if (::lseek(file.get(), static_cast<off_t>(head.length_), SEEK_SET) < 0)
        throw DuplicateHashError::readFailed(record.path, errno);
    DuplicateContentHash hash =
        hashToEnd(file.get(), record, sha, head.length_, chunkSize, observer, stopToken);
    return {std::move(record), std::move(hash)};
}

DuplicateHashOutput
DuplicateHasher::partialHash(const DuplicateFileRecord& record, std::int64_t chunkSize,
                             const std::optional<DuplicateHashObserver>& observer,
                             std::stop_token stopToken) {
    notifyWillHash(observer, DuplicateHashPhase::partial, record);
    const FileDescriptor file = openForHashing(record);
    Sha256 sha;
    const SliceReading slices = hashPartialRanges(
        file.get(), record,
        PartialRanges(static_cast<std::uint64_t>(record.sizeInBytes), chunkSize).view(), chunkSize,
        sha, observer, stopToken);
    return {record, sha256Hash(DuplicateHashScope::partial, sha.finishAsHex(), slices.byteCount)};
}

DuplicateHasher::PartialHashReading DuplicateHasher::partialHashProvingWholeFile(
    const DuplicateFileRecord& record, std::int64_t chunkSize,
    const std::optional<DuplicateHashObserver>& observer, std::stop_token stopToken) {
    return partialHashProvingWholeFile(DuplicateFileRecord(record), chunkSize, observer,
                                       std::move(stopToken));
}

DuplicateHasher::PartialHashReading
DuplicateHasher::partialHashProvingWholeFile(DuplicateFileRecord&& record, std::int64_t chunkSize,
                                             const std::optional<DuplicateHashObserver>& observer,
                                             std::stop_token stopToken) {
    notifyWillHash(observer, DuplicateHashPhase::partial, record);
    const FileDescriptor file = openForHashing(record);
    const PartialRanges held(static_cast<std::uint64_t>(record.sizeInBytes), chunkSize);
    const std::span<const PartialRange> ranges = held.view();
    if (static_cast<std::uint64_t>(record.sizeInBytes) <=
        wholeReadingChunkLimit * static_cast<std::uint64_t>(std::max<std::int64_t>(chunkSize, 1))) {
        PartialHashReading reading =
            readingWholeFile(file.get(), record, ranges, observer, stopToken);
        reading.partial.record = std::move(record);
        return reading;
    }
    // Longer than the whole reading's limit: the slices alone, which never reach the end.
    Sha256 sha;
    SliceReading slices =
        hashPartialRanges(file.get(), record, ranges, chunkSize, sha, observer, stopToken, true);
    PartialHashReading reading{
        {{}, sha256Hash(DuplicateHashScope::partial, sha.finishAsHex(), slices.byteCount)},
        std::nullopt,
        std::nullopt};
    if (slices.headState) {
        reading.head.emplace();
        reading.head->context_.reset(slices.headState.release());
        reading.head->length_ = slices.headLength;
    }
    reading.partial.record = std::move(record);
    return reading;
}

std::vector<DuplicateHasher::PartialRange> DuplicateHasher::partialRanges(std::uint64_t fileSize,
                                                                          std::int64_t chunkSize) {
    const PartialRanges ranges(fileSize, chunkSize);
    return {ranges.view().begin(), ranges.view().end()};
}

const DuplicateContentHash* provenFullHashOf(const DuplicateFileRecord& record,
                                             const ProvenFullHashes* proven) {
    if (!proven)
        return nullptr;
    const auto found = proven->find(record.path);
    if (found == proven->end() ||
        found->second.bytesHashed != static_cast<std::uint64_t>(record.sizeInBytes))
        return nullptr;
    return &found->second;
}

const DuplicateHashHead* hashHeadOf(const DuplicateFileRecord& record, const HashHeads* heads) {
    if (!heads)
        return nullptr;
    const auto found = heads->find(record.path);
    if (found == heads->end() ||
        found->second.length() >= static_cast<std::uint64_t>(record.sizeInBytes))
        return nullptr;
    return &found->second;
}

void DuplicateHashHead::ContextDeleter::operator()(evp_md_ctx_st* context) const {
    EVP_MD_CTX_free(context);
}

} // namespace kelvane
