#include "Kelvane/ScanPipeline/DiskMapCache.h"

#include "Support/AtomicFile.h"
#include "Support/FileDescriptor.h"
#include "Support/FileSystemError.h"
#include "Support/Paths.h"
#include "Support/StoreFiles.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <exception>
#include <utility>

namespace kelvane {

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

/// A file's bytes followed by at least `diskMapCacheTextPadding` readable bytes: a regular file
/// is mapped (cache files are replaced by renames, never truncated in place, so the mapping
/// stays whole), anything else read.
class PaddedFileBytes {
public:
    explicit PaddedFileBytes(const std::string& path) {
        const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
        if (!file)
            throw FileSystemError("open", path, errno);
        struct stat status {};
        if (::fstat(file.get(), &status) != 0)
            throw FileSystemError("fstat", path, errno);
        if (S_ISREG(status.st_mode) && status.st_size > 0)
            map(file.get(), static_cast<std::size_t>(status.st_size), path);
        else
            read(path);
    }
    ~PaddedFileBytes() {
        if (mapping_ != nullptr)
            ::munmap(mapping_, mappingLength_);
    }
    PaddedFileBytes(const PaddedFileBytes&) = delete;
    PaddedFileBytes& operator=(const PaddedFileBytes&) = delete;

    std::string_view text() const { return text_; }

private:
    void map(int fd, std::size_t size, const std::string& path) {
        const auto pageSize = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        mappingLength_ = (size + diskMapCacheTextPadding + pageSize - 1) / pageSize * pageSize;
        // Zero pages first, then the file over their start: the padding past the file's last
        // page reads as zeros instead of faulting.
        mapping_ = ::mmap(nullptr, mappingLength_, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapping_ == MAP_FAILED) {
            mapping_ = nullptr;
            throw FileSystemError("mmap", path, errno);
        }
        if (::mmap(mapping_, size, PROT_READ, MAP_PRIVATE | MAP_FIXED | MAP_POPULATE, fd, 0) ==
            MAP_FAILED) {
            const int error = errno;
            ::munmap(mapping_, mappingLength_);
            mapping_ = nullptr;
            throw FileSystemError("mmap", path, error);
        }
        text_ = std::string_view(static_cast<const char*>(mapping_), size);
    }

    void read(const std::string& path) {
        read_ = readWholeFile(path);
        read_.reserve(read_.size() + diskMapCacheTextPadding);
        text_ = read_;
    }

    void* mapping_ = nullptr;
    std::size_t mappingLength_ = 0;
    std::string read_;
    std::string_view text_;
};

bool isMissingFile(const FileSystemError& error) {
    return error.operation() == "open" &&
           (error.errorNumber() == ENOENT || error.errorNumber() == ENOTDIR);
}

} // namespace

DiskMapCache::DiskMapCache(std::string folder, LogSink log)
    : folder_(std::move(folder)), log_(std::move(log)) {}

std::string DiskMapCache::fileURL(const UUID& sessionID) const {
    return joinedPath(folder_, sessionID.uuidString() + std::string(fileNameSuffix));
}

void DiskMapCache::save(const DiskMapRestoreCachePayload& payload) const {
    const auto start = Clock::now();
    const std::string session = payload.sessionID.uuidString();
    try {
        createFolderWithParents(folder_);
        const std::string text = encodeDiskMapCachePayload(payload);
        writeFileAtomically(fileURL(payload.sessionID), text);
        log(fmt::format("SAVE DONE session={} duration={} bytes={}", session,
                        formatDuration(secondsSince(start)), text.size()));
    } catch (const std::exception& error) {
        log(fmt::format("SAVE FAILED session={} error={}", session, failureDescription(error)));
    }
}

std::optional<DiskMapRestoreCachePayload> DiskMapCache::load(const UUID& sessionID,
                                                             std::string_view rootPath) const {
    const std::string session = sessionID.uuidString();
    const auto start = Clock::now();
    try {
        const PaddedFileBytes bytes(fileURL(sessionID));
        DecodedDiskMapCacheFile file = decodeDiskMapCacheFile(bytes.text());
        if (!file.payload) {
            log(fmt::format("LOAD SKIP session={} reason=schema-mismatch cached={} expected={}",
                            session, file.schemaVersion,
                            DiskMapRestoreCachePayload::currentSchemaVersion));
            return std::nullopt;
        }
        if (file.payload->sessionID != sessionID || file.payload->rootPath != rootPath) {
            log(fmt::format("LOAD SKIP session={} reason=metadata-mismatch", session));
            return std::nullopt;
        }
        log(fmt::format("LOAD HIT session={} duration={} bytes={}", session,
                        formatDuration(secondsSince(start)), bytes.text().size()));
        return std::move(file.payload);
    } catch (const FileSystemError& error) {
        if (!isMissingFile(error))
            log(fmt::format("LOAD FAILED session={} error={}", session, failureDescription(error)));
    } catch (const std::exception& error) {
        log(fmt::format("LOAD FAILED session={} error={}", session, failureDescription(error)));
    }
    return std::nullopt;
}

void DiskMapCache::removeFilesExcept(const std::unordered_set<UUID>& keptSessionIDs) const {
    for (const std::string& name : visibleFolderEntries(folder_)) {
        const auto sessionID = recordIDOfFileName(name, fileNameSuffix);
        if (!sessionID || keptSessionIDs.contains(*sessionID))
            continue;
        const std::string path = joinedPath(folder_, name);
        if (!removeFile(path))
            log(fmt::format("REMOVE FAILED file={} error={}", path, systemMessage(errno)));
    }
    removeStaleTemporaryFiles(folder_);
}

void DiskMapCache::log(std::string_view message) const {
    logLine("DiskMapCache", message, log_);
}

} // namespace kelvane
