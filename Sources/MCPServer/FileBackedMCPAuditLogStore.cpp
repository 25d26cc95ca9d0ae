#include "MCPServer/FileBackedMCPAuditLogStore.h"

#include "Support/FileDescriptor.h"
#include "Support/FileOperationHook.h"
#include "Support/FileSystemError.h"
#include "Support/Json.h"
#include "Support/JsonWriter.h"
#include "Support/Logging.h"
#include "Support/Paths.h"
#include "Support/StoreFiles.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <exception>
#include <utility>

namespace kelvane {
namespace {

constexpr mode_t fileMode = 0600;
constexpr mode_t folderMode = 0700;

JsonEncoderOptions fileEncoderOptions() {
    return {.keyOrder = JsonKeyOrder::sorted,
            .prettyPrinted = true,
            .escapeSlashes = false,
            .dateForm = JsonDateForm::iso8601};
}

std::shared_ptr<const std::string> encodedEntry(const MCPAuditLogEntry& entry) {
    return std::make_shared<const std::string>(encodeJson(entry, fileEncoderOptions()));
}

std::string fileText(const std::vector<std::shared_ptr<const std::string>>& encodedEntries) {
    std::size_t size = 4;
    for (const auto& encoded : encodedEntries)
        size += encoded->size() + 2;
    std::string text;
    text.reserve(size);
    text += '[';
    for (std::size_t index = 0; index < encodedEntries.size(); ++index) {
        text += index == 0 ? "\n" : ",\n";
        text += *encodedEntries[index];
    }
    text += encodedEntries.empty() ? "]\n" : "\n]\n";
    return text;
}

void writeAll(int fd, std::string_view bytes, const std::string& path) {
    while (!bytes.empty()) {
        const ssize_t written = hookedWrite(fd, bytes.data(), bytes.size(), path);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            throw FileSystemError("write", path, errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// As writeFileAtomically, without its fsync of file and folder: a reader still sees the old
// file or the whole new one, but a busy endpoint does not wait on the disk for every group.
// The sibling's name is the one removeStaleTemporaryFiles recognises.
void replaceFileWithoutSync(const std::string& path, std::string_view bytes) {
    const std::string temporaryPath = joinedPath(
        parentPath(path), fmt::format(".{}.{}.{}.tmp", lastPathComponent(path), ::getpid(),
                                      UUID::random().uuidString().substr(24)));
    FileDescriptor fd(::open(temporaryPath.c_str(),
                             O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, fileMode));
    if (!fd)
        throw FileSystemError("open", temporaryPath, errno);
    try {
        writeAll(fd.get(), bytes, temporaryPath);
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

} // namespace

FileBackedMCPAuditLogStore::FileBackedMCPAuditLogStore(std::string path,
                                                       std::int64_t retentionLimit, Log log)
    : path_(std::move(path)), retentionLimit_(std::max(retentionLimit, minimumRetentionLimit)),
      log_(std::move(log)) {
    load();
}

FileBackedMCPAuditLogStore::~FileBackedMCPAuditLogStore() = default;

std::string FileBackedMCPAuditLogStore::defaultPath(std::string_view dataFolder) {
    return joinedPath(dataFolder, fileName);
}

FileBackedMCPAuditLogStore::Log FileBackedMCPAuditLogStore::standardOutputLog() {
    return [](std::string_view message) { logLine("MCPAuditLog", message); };
}

void FileBackedMCPAuditLogStore::load() {
    removeStaleTemporaryFiles(std::string(parentPath(path_)));
    std::string contents;
    try {
        contents = readWholeFile(path_);
    } catch (const FileSystemError& error) {
        if (error.errorNumber() == ENOENT || error.errorNumber() == ENOTDIR)
            return;
        log_(fmt::format("audit log '{}' cannot be read ({}); starting with an empty log", path_,
                         systemMessage(error.errorNumber())));
        holdsUnreadableFile_ = true;
        return;
    }
    std::vector<MCPAuditLogEntry> entries;
    try {
        entries = decodeJson<std::vector<MCPAuditLogEntry>>(contents,
                                                            {.dateForm = JsonDateForm::iso8601});
    } catch (const KelvaneError& error) {
        log_(fmt::format("audit log '{}' cannot be decoded ({}); starting with an empty log", path_,
                         error.what()));
        holdsUnreadableFile_ = true;
        return;
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const MCPAuditLogEntry& lhs, const MCPAuditLogEntry& rhs) {
                         return lhs.timestamp > rhs.timestamp;
                     });
    for (MCPAuditLogEntry& entry : entries) {
        auto encoded = encodedEntry(entry);
        cachedEntries_.push_back({std::move(entry), std::move(encoded)});
    }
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

void FileBackedMCPAuditLogStore::append(const MCPAuditLogEntry& entry) {
    auto encoded = encodedEntry(entry);
    std::unique_lock lock(mutex_);
    cachedEntries_.push_front({entry, std::move(encoded)});
    while (cachedEntries_.size() > static_cast<std::size_t>(retentionLimit_))
        cachedEntries_.pop_back();
    persistThrough(lock, ++latestChange_);
}

void FileBackedMCPAuditLogStore::clear() {
    std::unique_lock lock(mutex_);
    cachedEntries_.clear();
    persistThrough(lock, ++latestChange_);
}

void FileBackedMCPAuditLogStore::persistThrough(std::unique_lock<std::mutex>& lock,
                                                std::uint64_t change) {
    while (persistedChange_ < change) {
        if (writing_) {
            written_.wait(lock);
            continue;
        }
        // This caller writes for everyone waiting: the list as it stands holds every change
        // made so far.
        writing_ = true;
        const std::uint64_t writtenChange = latestChange_;
        std::vector<std::shared_ptr<const std::string>> encodedEntries;
        encodedEntries.reserve(cachedEntries_.size());
        for (const Cached& cached : cachedEntries_)
            encodedEntries.push_back(cached.encoded);
        lock.unlock();
        writeFile(encodedEntries);
        lock.lock();
        writing_ = false;
        persistedChange_ = writtenChange;
        written_.notify_all();
    }
}

void FileBackedMCPAuditLogStore::writeFile(
    const std::vector<std::shared_ptr<const std::string>>& encodedEntries) {
    // Only the writing caller gets here, so the flag needs no lock of its own.
    if (holdsUnreadableFile_ && !setUnreadableFileAside())
        return;
    try {
        createFolderWithParents(std::string(parentPath(path_)), folderMode);
        replaceFileWithoutSync(path_, fileText(encodedEntries));
    } catch (const std::exception&) {
        // Ignored by design: the entries stay in memory and the next write stores them.
    }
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
