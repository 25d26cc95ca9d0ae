/*
 * Reads and writes the text of one store file without overwriting content that could not be
 * understood. Reading comes first, and the caller reports text it fails to decode; both record a
 * state that decides what a later write may do. An unreadable file blocks writing, while an
 * undecodable one must first be moved aside.
 */
#include "AppUninstaller/InventoryStoreFile.h"

#include "Support/AtomicFile.h"
#include "Support/FileSystemError.h"
#include "Support/Logging.h"
#include "Support/Paths.h"
#include "Support/StoreFiles.h"

#include <fmt/format.h>

#include <cerrno>

namespace kelvane {

namespace {

// Owner-only access: read and write for the file, plus search for folders.
constexpr mode_t fileMode = 0600;
constexpr mode_t folderMode = 0700;

} // namespace

// The last member is built from the path and log members, so both must be declared before it.
InventoryStoreFile::InventoryStoreFile(std::string path, Log log)
    : path_(std::move(path)), log_(std::move(log)), saves_(fmt::format("'{}'", path_), log_) {}

InventoryStoreFile::Log InventoryStoreFile::standardOutputLog() {
    return [](std::string_view message) { logLine("AppUninstallerStore", message); };
}

std::optional<std::string> InventoryStoreFile::readText() {
    removeStaleTemporaryFiles(std::string(parentPath(path_)));
    std::string text;
    try {
        text = readWholeFile(path_);
    } catch (const FileSystemError& error) {
        // ENOENT and ENOTDIR mean that there is no file yet, so the state is left alone and
        // writing stays possible.
        if (error.errorNumber() != ENOENT && error.errorNumber() != ENOTDIR) {
            state_ = FileState::unreadable;
            log_(fmt::format("'{}' cannot be read ({}); changes are kept in memory only", path_,
                             systemMessage(error.errorNumber())));
        }
        return std::nullopt;
    }
    // An empty file counts as nothing stored and is not reported as undecodable.
    if (text.empty())
        return std::nullopt;
    return text;
}

void InventoryStoreFile::noteUndecodable(const JsonDecodingError& error) {
    state_ = FileState::holdsUndecodableFile;
    log_(fmt::format("'{}' cannot be decoded ({}); starting empty, the file is moved aside "
                     "before the first write",
                     path_, error.what()));
}

SaveOutcome InventoryStoreFile::writeText(const std::string& text) {
    // A failed move leaves the state unchanged, so the next write tries it again.
    if (state_ == FileState::unreadable ||
        (state_ == FileState::holdsUndecodableFile && !setUnreadableFileAside()))
        return saves_.refuseOverUnreadableFile(path_);
    return saves_.save([&] {
        createFolderWithParents(std::string(parentPath(path_)), folderMode);
        writeFileAtomically(path_, text, fileMode);
    });
}

bool InventoryStoreFile::setUnreadableFileAside() {
    try {
        const std::string asidePath = moveAsideAsCorrupt(path_);
        log_(fmt::format("moved the undecodable '{}' to '{}'", path_, asidePath));
    } catch (const FileSystemError& error) {
        // If the file has vanished in the meantime there is nothing left to preserve, and writing
        // may proceed.
        if (error.errorNumber() != ENOENT) {
            log_(fmt::format("'{}' cannot be decoded nor moved aside ({}); changes are kept in "
                             "memory only",
                             path_, systemMessage(error.errorNumber())));
            return false;
        }
    }
    state_ = FileState::writable;
    return true;
}

} // namespace kelvane
