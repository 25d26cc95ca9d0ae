/*
 * Keeps one file per session in a folder, and turns what goes wrong with a file into a log line
 * and a return value for the caller. Saving streams the encoder's pieces straight into an atomic
 * file write, while loading maps the file, decodes it and then checks that it belongs to the
 * requested session and root. The folder path and the log sink are the only state, so the methods
 * need no set order between them. Pruning recognises files by the same suffix that saving gives
 * them.
 */
#include "Kelvane/ScanPipeline/DiskMapCache.h"

#include "Kelvane/Core/ElapsedSeconds.h"
#include "Support/AtomicFile.h"
#include "Support/FileSystemError.h"
#include "Support/MappedFile.h"
#include "Support/Paths.h"
#include "Support/StoreFiles.h"

#include <fmt/format.h>

#include <cerrno>
#include <chrono>
#include <exception>
#include <utility>

namespace kelvane {

namespace {

using Clock = std::chrono::steady_clock;

// Only a failed open counts as missing. ENOTDIR is included because a path component that is not a
// directory also means that no cache file exists there.
bool isMissingFile(const FileSystemError& error) {
    return error.operation() == "open" &&
           (error.errorNumber() == ENOENT || error.errorNumber() == ENOTDIR);
}

} // namespace

DiskMapCache::DiskMapCache(std::string folder, LogSink log)
    : folder_(std::move(folder)), log_(std::move(log)) {}

// Saving and loading both get their path here, and `removeFilesExcept` parses the ID back out of
// such names, so a change of the name form must reach all three.
std::string DiskMapCache::fileURL(const UUID& sessionID) const {
    return joinedPath(folder_, sessionID.uuidString() + std::string(fileNameSuffix));
}

SaveOutcome DiskMapCache::save(const DiskMapRestoreCachePayload& payload) const {
    const auto start = Clock::now();
    const std::string session = payload.sessionID.uuidString();
    try {
        createFolderWithParents(folder_);
        std::uint64_t byteCount = 0;
        writeFileAtomicallyInPieces(fileURL(payload.sessionID), [&](const FilePieceWriter& write) {
            writeEncodedDiskMapCachePayload(payload, [&](std::string_view piece) {
                // The text never exists as a whole, so its size is summed piece by piece for the
                // log.
                byteCount += piece.size();
                write(piece);
            });
        });
        log(fmt::format("SAVE DONE session={} duration={} bytes={}", session,
                        formatDuration(secondsSince(start)), byteCount));
        return std::nullopt;
    } catch (const std::exception& error) {
        SaveFailure failure{failureDescription(error), std::current_exception()};
        log(fmt::format("SAVE FAILED session={} error={}", session, failure.reason));
        return failure;
    }
}

std::optional<DiskMapRestoreCachePayload> DiskMapCache::load(const UUID& sessionID,
                                                             std::string_view rootPath) const {
    removeStaleTemporaryFiles(folder_);
    const std::string session = sessionID.uuidString();
    const auto start = Clock::now();
    try {
        // Cache files are only ever replaced by renames, so their mapping stays whole.
        const MappedFile bytes(fileURL(sessionID), diskMapCacheTextPadding,
                               MappedFile::Access::whole);
        DecodedDiskMapCacheFile file = decodeDiskMapCacheFile(bytes.bytes());
        // Malformed text throws instead, so an absent payload means another version: a file with
        // schemaVersion 2 logs cached=2 expected=1.
        if (!file.payload) {
            log(fmt::format("LOAD SKIP session={} reason=schema-mismatch cached={} expected={}",
                            session, file.schemaVersion,
                            DiskMapRestoreCachePayload::currentSchemaVersion));
            return std::nullopt;
        }
        // The name alone proves little: a file copied to another session's name still carries its
        // old ID and is refused here.
        if (file.payload->sessionID != sessionID || file.payload->rootPath != rootPath) {
            log(fmt::format("LOAD SKIP session={} reason=metadata-mismatch", session));
            return std::nullopt;
        }
        log(fmt::format("LOAD HIT session={} duration={} bytes={}", session,
                        formatDuration(secondsSince(start)), bytes.bytes().size()));
        return std::move(file.payload);
    } catch (const FileSystemError& error) {
        // A session without a saved map is an ordinary miss, whereas a permission error still gets
        // its line.
        if (!isMissingFile(error))
            log(fmt::format("LOAD FAILED session={} error={}", session, failureDescription(error)));
    } catch (const std::exception& error) {
        log(fmt::format("LOAD FAILED session={} error={}", session, failureDescription(error)));
    }
    // Each handler ends here, so the caller sees a failure as a plain miss.
    return std::nullopt;
}

void DiskMapCache::removeFilesExcept(const std::unordered_set<UUID>& keptSessionIDs) const {
    for (const std::string& name : visibleFolderEntries(folder_)) {
        const auto sessionID = recordIDOfFileName(name, fileNameSuffix);
        // An empty kept set therefore deletes every file whose name yields an ID.
        if (!sessionID || keptSessionIDs.contains(*sessionID))
            continue;
        const std::string path = joinedPath(folder_, name);
        // The message reads errno, so no other call may come between the removal and it.
        if (!removeFile(path))
            log(fmt::format("REMOVE FAILED file={} error={}", path, systemMessage(errno)));
    }
    removeStaleTemporaryFiles(folder_);
}

void DiskMapCache::log(std::string_view message) const {
    logLine("DiskMapCache", message, log_);
}

} // namespace kelvane
