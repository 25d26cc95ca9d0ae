#include "MCPServer/FileBackedMCPAuditLogStore.h"

#include "Support/FileDescriptor.h"
#include "Support/FileOperationHook.h"
#include "Support/FileSystemError.h"
#include "Support/Json.h"
#include "Support/JsonArrayFile.h"
#include "Support/JsonWriter.h"
#include "Support/Logging.h"
#include "Support/Paths.h"
#include "Support/StoreFiles.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <limits.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <exception>
#include <utility>

namespace kelvane {
namespace {

constexpr mode_t fileMode = 0600;
constexpr mode_t folderMode = 0700;
// Of the writer thread: under a full processor the answering threads go first, and the writer,
// slower then, takes more entries into each rewrite of the whole file. It is added to the
// niceness the thread starts with, so that a process started under `nice` still answers ahead
// of its writer.
constexpr int writerNicenessIncrement = 10;
constexpr int lowestNiceness = 19;

JsonEncoderOptions fileEncoderOptions() {
    return {.keyOrder = JsonKeyOrder::sorted,
            .prettyPrinted = true,
            .escapeSlashes = false,
            .dateForm = JsonDateForm::iso8601};
}

std::shared_ptr<const std::string> encodedEntry(const MCPAuditLogEntry& entry) {
    return std::make_shared<const std::string>(encodeJson(entry, fileEncoderOptions()));
}

constexpr std::string_view closing = "\n]\n";

iovec pieceOf(std::string_view bytes) {
    return iovec{const_cast<char*>(bytes.data()), bytes.size()};
}

/// The entry texts between their separators, never copied: `leading` before the first, the
/// closing bracket after the last.
void appendEntryPieces(std::vector<iovec>& pieces, std::string_view leading,
                       const std::vector<const std::string*>& encodedEntries) {
    static constexpr std::string_view separator = ",\n";
    pieces.reserve(pieces.size() + encodedEntries.size() * 2 + 1);
    for (std::size_t index = 0; index < encodedEntries.size(); ++index) {
        pieces.push_back(pieceOf(index == 0 ? leading : separator));
        pieces.push_back(pieceOf(*encodedEntries[index]));
    }
    pieces.push_back(pieceOf(closing));
}

/// The whole file's pieces in order.
std::vector<iovec> filePieces(const std::vector<const std::string*>& encodedEntries) {
    static constexpr std::string_view opening = "[";
    static constexpr std::string_view emptyClosing = "]\n";
    std::vector<iovec> pieces{pieceOf(opening)};
    if (encodedEntries.empty())
        pieces.push_back(pieceOf(emptyClosing));
    else
        appendEntryPieces(pieces, "\n", encodedEntries);
    return pieces;
}

/// The pieces that, written over the closing bracket of a file holding entries, add these.
std::vector<iovec> appendedPieces(const std::vector<const std::string*>& encodedEntries) {
    std::vector<iovec> pieces;
    appendEntryPieces(pieces, ",\n", encodedEntries);
    return pieces;
}

std::uint64_t byteCount(const std::vector<iovec>& pieces) {
    std::uint64_t bytes = 0;
    for (const iovec& piece : pieces)
        bytes += piece.iov_len;
    return bytes;
}

void writeAll(int fd, std::vector<iovec> pieces, const std::string& path) {
    std::size_t next = 0;
    while (next < pieces.size()) {
        const int count = static_cast<int>(std::min<std::size_t>(pieces.size() - next, IOV_MAX));
        ssize_t written = hookedWritev(fd, &pieces[next], count, path);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            throw FileSystemError("write", path, errno);
        }
        while (next < pieces.size() && static_cast<std::size_t>(written) >= pieces[next].iov_len) {
            written -= static_cast<ssize_t>(pieces[next].iov_len);
            ++next;
        }
        if (written > 0) {
            pieces[next].iov_base = static_cast<char*>(pieces[next].iov_base) + written;
            pieces[next].iov_len -= static_cast<std::size_t>(written);
        }
    }
}

// As writeFileAtomically, without its fsync of file and folder: a reader still sees the old
// file or the whole new one, but a busy endpoint does not wait on the disk for every group.
// The sibling's name is the one removeStaleTemporaryFiles recognises.
void replaceFileWithoutSync(const std::string& path, std::vector<iovec> pieces) {
    const std::string temporaryPath = joinedPath(
        parentPath(path), fmt::format(".{}.{}.{}.tmp", lastPathComponent(path), ::getpid(),
                                      UUID::random().uuidString().substr(24)));
    FileDescriptor fd(::open(temporaryPath.c_str(),
                             O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, fileMode));
    if (!fd)
        throw FileSystemError("open", temporaryPath, errno);
    try {
        writeAll(fd.get(), std::move(pieces), temporaryPath);
        if (::close(fd.release()) != 0 && errno != EINTR)
            throw FileSystemError("close", temporaryPath, errno);
        if (hookedRename(temporaryPath, path) != 0)
            throw FileSystemError("rename", path, errno);
    } catch (...) {
        fd.reset();
        hookedUnlink(temporaryPath);
        throw;
    }
}

/// Writes `pieces` over the closing bracket of the file at `path`, which holds entries and has
/// `expectedBytes`; false, writing nothing, when it is missing or of another size.
bool appendInPlace(const std::string& path, std::uint64_t expectedBytes,
                   std::vector<iovec> pieces) {
    FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW));
    if (!fd) {
        if (errno == ENOENT)
            return false;
        throw FileSystemError("open", path, errno);
    }
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0)
        throw FileSystemError("stat", path, errno);
    if (!S_ISREG(status.st_mode) || static_cast<std::uint64_t>(status.st_size) != expectedBytes ||
        expectedBytes < closing.size())
        return false;
    if (::lseek(fd.get(), static_cast<off_t>(expectedBytes - closing.size()), SEEK_SET) < 0)
        throw FileSystemError("seek", path, errno);
    writeAll(fd.get(), std::move(pieces), path);
    if (::close(fd.release()) != 0 && errno != EINTR)
        throw FileSystemError("close", path, errno);
    return true;
}

/// The size of the file at `path` when it ends in the closing bracket this store writes after
/// entries.
std::optional<std::uint64_t> sizeWhenClosedAsWritten(const std::string& path) {
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    struct stat status {};
    if (!fd || ::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    const auto size = static_cast<std::uint64_t>(status.st_size);
    std::array<char, closing.size()> tail{};
    if (size < tail.size() ||
        ::pread(fd.get(), tail.data(), tail.size(), static_cast<off_t>(size - tail.size())) !=
            static_cast<ssize_t>(tail.size()) ||
        std::string_view(tail.data(), tail.size()) != closing)
        return std::nullopt;
    return size;
}

} // namespace

FileBackedMCPAuditLogStore::FileBackedMCPAuditLogStore(std::string path,
                                                       std::int64_t retentionLimit, Log log)
    : path_(std::move(path)), retentionLimit_(std::max(retentionLimit, minimumRetentionLimit)),
      log_(std::move(log)), saves_("audit log", log_) {
    load();
}

FileBackedMCPAuditLogStore::~FileBackedMCPAuditLogStore() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changesPending_.notify_one();
    if (writer_.joinable())
        writer_.join();
}

std::string FileBackedMCPAuditLogStore::defaultPath(std::string_view dataFolder) {
    return joinedPath(dataFolder, fileName);
}

FileBackedMCPAuditLogStore::Log FileBackedMCPAuditLogStore::standardOutputLog() {
    return [](std::string_view message) { logLine("MCPAuditLog", message); };
}

void FileBackedMCPAuditLogStore::load() {
    removeStaleTemporaryFiles(std::string(parentPath(path_)));
    LoadedJsonArrayFile<MCPAuditLogEntry> loaded = loadJsonArrayFile<MCPAuditLogEntry>(
        path_, "audit log", log_, {.dateForm = JsonDateForm::iso8601}, true);
    holdsUnreadableFile_ = loaded.isUnreadable;
    std::vector<MCPAuditLogEntry>& entries = loaded.entries;
    // Earlier versions wrote the newest entry first; this one appends.
    const bool newestFirst =
        entries.size() > 1 && entries.front().timestamp > entries.back().timestamp;
    if (!newestFirst)
        std::ranges::reverse(entries);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const MCPAuditLogEntry& lhs, const MCPAuditLogEntry& rhs) {
                         return lhs.timestamp > rhs.timestamp;
                     });
    entriesInFile_ = entries.size();
    needsWholeFile_ = loaded.isUnreadable || loaded.endedTorn || newestFirst ||
                      !fileEndsAsWritten(entries.size());
    // The file may hold older entries than the limit keeps, until it is written anew.
    if (entries.size() > static_cast<std::size_t>(retentionLimit_))
        entries.erase(entries.begin() + retentionLimit_, entries.end());
    for (MCPAuditLogEntry& entry : entries) {
        auto encoded = encodedEntry(entry);
        cachedEntries_.push_back({std::move(entry), std::move(encoded)});
    }
}

bool FileBackedMCPAuditLogStore::fileEndsAsWritten(std::size_t entryCount) {
    if (entryCount == 0)
        return false;
    const std::optional<std::uint64_t> size = sizeWhenClosedAsWritten(path_);
    fileBytes_ = size.value_or(0);
    return size.has_value();
}

std::vector<MCPAuditLogEntry> FileBackedMCPAuditLogStore::recentEntries(std::int64_t limit) const {
    const auto count =
        static_cast<std::size_t>(std::clamp<std::int64_t>(limit, 1, maximumRecentEntries));
    const std::lock_guard lock(mutex_);
    std::vector<MCPAuditLogEntry> entries;
    const std::size_t kept = std::min(count, cachedEntries_.size());
    entries.reserve(kept);
    for (std::size_t index = 0; index < kept; ++index)
        entries.push_back(cachedEntries_[index].entry);
    return entries;
}

SaveOutcome FileBackedMCPAuditLogStore::append(const MCPAuditLogEntry& entry) {
    Cached cached{entry, encodedEntry(entry)};
    std::unique_lock lock(mutex_);
    persistThrough(lock, recordChange(std::move(cached)));
    return saves_.latestFailure();
}

void FileBackedMCPAuditLogStore::enqueue(const MCPAuditLogEntry& entry) {
    Cached cached{entry, encodedEntry(entry)};
    std::unique_lock lock(mutex_);
    recordChange(std::move(cached));
    if (!writer_.joinable())
        writer_ = std::thread([this] { runWriter(); });
    // A running write takes the change when it ends, without a wakeup.
    if (!writing_)
        changesPending_.notify_one();
}

void FileBackedMCPAuditLogStore::runWriter() {
    // Named for debuggers and top; the name is cosmetic, so a failure to set it is ignored.
    ::pthread_setname_np(::pthread_self(), "kelvane.audit");
    // Linux gives each thread a niceness of its own; staying at the default is harmless.
    const auto thread = static_cast<id_t>(::gettid());
    const int started = ::getpriority(PRIO_PROCESS, thread);
    ::setpriority(PRIO_PROCESS, thread,
                  std::min(started + writerNicenessIncrement, lowestNiceness));
    std::unique_lock lock(mutex_);
    while (true) {
        changesPending_.wait(lock, [this] {
            return stopping_ || (!writing_ && persistedChange_.load() < latestChange_);
        });
        if (!writing_ && persistedChange_.load() < latestChange_)
            writeWhilePending(lock);
        else if (stopping_)
            return;
    }
}

SaveOutcome FileBackedMCPAuditLogStore::clear() {
    std::unique_lock lock(mutex_);
    persistThrough(lock, recordChange(std::nullopt));
    return saves_.latestFailure();
}

std::uint64_t FileBackedMCPAuditLogStore::recordChange(std::optional<Cached> entry) {
    if (entry) {
        cachedEntries_.push_front(std::move(*entry));
        ++unwrittenEntries_;
        while (cachedEntries_.size() > static_cast<std::size_t>(retentionLimit_))
            dropOldestEntry();
    } else {
        while (!cachedEntries_.empty())
            dropOldestEntry();
        unwrittenEntries_ = 0;
        needsWholeFile_ = true;
    }
    return ++latestChange_;
}

void FileBackedMCPAuditLogStore::persistThrough(std::unique_lock<std::mutex>& lock,
                                                std::uint64_t change) {
    while (persistedChange_.load() < change) {
        if (!writing_) {
            writeWhilePending(lock);
            continue;
        }
        const std::uint64_t persisted = persistedChange_.load();
        lock.unlock();
        persistedChange_.wait(persisted);
        lock.lock();
    }
}

void FileBackedMCPAuditLogStore::writeWhilePending(std::unique_lock<std::mutex>& lock) {
    writing_ = true;
    while (persistedChange_.load() < latestChange_) {
        // The list as it stands holds every change made so far.
        const std::uint64_t writtenChange = latestChange_;
        const PendingWrite pending = nextWrite();
        const std::uint64_t fileBytes = fileBytes_;
        lock.unlock();
        const WriteResult result = writeFile(pending, fileBytes);
        lock.lock();
        const std::vector<std::shared_ptr<const std::string>> released =
            std::exchange(retiredWhileWriting_, {});
        noteWritten(pending, result);
        // A file not as this store left it is written whole by the next round.
        if (!result.reachedTheFile)
            continue;
        persistedChange_.store(writtenChange);
        persistedChange_.notify_all();
    }
    writing_ = false;
}

FileBackedMCPAuditLogStore::PendingWrite FileBackedMCPAuditLogStore::nextWrite() {
    const std::size_t unwritten = std::min(unwrittenEntries_, cachedEntries_.size());
    PendingWrite pending;
    pending.wholeFile = needsWholeFile_ || entriesInFile_ == 0 ||
                        entriesInFile_ + unwritten > 2 * static_cast<std::size_t>(retentionLimit_);
    const std::size_t count = pending.wholeFile ? cachedEntries_.size() : unwritten;
    pending.encodedEntries.reserve(count);
    for (std::size_t index = count; index > 0; --index)
        pending.encodedEntries.push_back(cachedEntries_[index - 1].encoded.get());
    unwrittenEntries_ = 0;
    // Set again should the write fail; a clear while it runs sets it too.
    if (pending.wholeFile)
        needsWholeFile_ = false;
    return pending;
}

void FileBackedMCPAuditLogStore::dropOldestEntry() {
    // The running write reads the entry's text without the lock; it stays until that write ends.
    if (writing_)
        retiredWhileWriting_.push_back(std::move(cachedEntries_.back().encoded));
    cachedEntries_.pop_back();
}

FileBackedMCPAuditLogStore::WriteResult
FileBackedMCPAuditLogStore::writeFile(const PendingWrite& pending, std::uint64_t fileBytes) {
    // The outcome is kept for the appenders and the diagnostics.
    if (holdsUnreadableFile_ && !setUnreadableFileAside()) {
        saves_.refuseOverUnreadableFile(path_);
        return {.failed = true};
    }
    WriteResult result;
    result.failed = saves_
                        .save([&] {
                            if (pending.wholeFile) {
                                createFolderWithParents(std::string(parentPath(path_)), folderMode);
                                std::vector<iovec> pieces = filePieces(pending.encodedEntries);
                                result.fileBytes = byteCount(pieces);
                                replaceFileWithoutSync(path_, std::move(pieces));
                                return;
                            }
                            std::vector<iovec> pieces = appendedPieces(pending.encodedEntries);
                            result.fileBytes = fileBytes + byteCount(pieces) - closing.size();
                            result.reachedTheFile =
                                appendInPlace(path_, fileBytes, std::move(pieces));
                        })
                        .has_value();
    return result;
}

void FileBackedMCPAuditLogStore::noteWritten(const PendingWrite& pending,
                                             const WriteResult& result) {
    // A write that failed may have torn the file's end.
    if (result.failed || !result.reachedTheFile) {
        needsWholeFile_ = true;
        return;
    }
    fileBytes_ = result.fileBytes;
    entriesInFile_ = (pending.wholeFile ? 0 : entriesInFile_) + pending.encodedEntries.size();
}

bool FileBackedMCPAuditLogStore::setUnreadableFileAside() {
    try {
        const std::string asidePath = moveAsideAsCorrupt(path_);
        log_(fmt::format("moved the unreadable audit log '{}' to '{}'", path_, asidePath));
    } catch (const FileSystemError& error) {
        if (error.errorNumber() != ENOENT) {
            if (std::exchange(reportedStuckFile_, true))
                return false;
            log_(fmt::format("audit log '{}' is unreadable and cannot be moved aside ({}); "
                             "entries are kept in memory only",
                             path_, systemMessage(error.errorNumber())));
            return false;
        }
    }
    holdsUnreadableFile_ = false;
    return true;
}

} // namespace kelvane
