/*
 * Keeps the operation log as a list in memory that one JSON file mirrors. The constructor fills
 * the list from disk before another thread can reach the object; from then on reads are answered
 * from memory. Each changing operation takes the mutex, hands the complete new list to one shared
 * write step and then adopts that list in memory. A flag set while loading makes the write step
 * deal with an unreadable file first.
 */
#include "ActionsEngine/FileBackedOperationLogStore.h"

#include "Support/AtomicFile.h"
#include "Support/FileSystemError.h"
#include "Support/Json.h"
#include "Support/JsonArrayFile.h"
#include "Support/JsonWriter.h"
#include "Support/Logging.h"
#include "Support/Paths.h"
#include "Support/RecordFields.h"
#include "Support/StoreFiles.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>

namespace kelvane {
namespace {

constexpr mode_t fileMode = 0600;
constexpr mode_t folderMode = 0700;

} // namespace

// `log_` is declared before `saves_` in the class, so it is already built when `saves_` receives
// it; swapping the two members would pass on an unbuilt function.
FileBackedOperationLogStore::FileBackedOperationLogStore(std::string path,
                                                         std::int64_t retentionLimit, Log log)
    : path_(std::move(path)), retentionLimit_(std::max<std::int64_t>(retentionLimit, 1)),
      log_(std::move(log)), saves_("operation log", log_) {
    load();
}

std::string FileBackedOperationLogStore::defaultPath(const AppDirectories& directories) {
    return joinedPath(directories.applicationSupportFolder(), "operation-log.json");
}

FileBackedOperationLogStore::Log FileBackedOperationLogStore::standardOutputLog() {
    return [](std::string_view message) { logLine("OperationLog", message); };
}

void FileBackedOperationLogStore::load() {
    removeStaleTemporaryFiles(std::string(parentPath(path_)));
    LoadedJsonArrayFile<OperationLogEntry> loaded =
        loadJsonArrayFile<OperationLogEntry>(path_, "operation log", log_);
    holdsUnreadableFile_ = loaded.isUnreadable;
    cachedEntries_ = std::move(loaded.entries);
    std::stable_sort(cachedEntries_.begin(), cachedEntries_.end(),
                     [](const OperationLogEntry& lhs, const OperationLogEntry& rhs) {
                         return lhs.timestamp.secondsSinceReferenceDate() >
                                rhs.timestamp.secondsSinceReferenceDate();
                     });
}

std::vector<OperationLogEntry> FileBackedOperationLogStore::entries() const {
    const std::lock_guard lock(mutex_);
    return cachedEntries_;
}

SaveOutcome FileBackedOperationLogStore::append(const OperationLogEntry& entry) {
    const std::lock_guard lock(mutex_);
    std::vector<OperationLogEntry> updated;
    // The new entry takes one place, so at most the limit minus one of the old ones stay: with a
    // limit of 3 and 3 cached entries, 2 are kept and the last goes. The constructor's minimum of
    // 1 keeps the subtraction from going negative, which the cast would turn into a huge count.
    const std::size_t kept =
        std::min(cachedEntries_.size(), static_cast<std::size_t>(retentionLimit_ - 1));
    updated.reserve(kept + 1);
    // Goes in front without a look at its timestamp; only a load sorts.
    updated.push_back(entry);
    updated.insert(updated.end(), cachedEntries_.begin(),
                   cachedEntries_.begin() + static_cast<std::ptrdiff_t>(kept));
    SaveOutcome outcome = write(updated);
    cachedEntries_ = std::move(updated);
    return outcome;
}

SaveOutcome FileBackedOperationLogStore::replace(const OperationLogEntry& entry) {
    // The entry keeps its place in the list, even when its new timestamp differs from the old one.
    return rewriteEntry(
        entry.id, [&](std::vector<OperationLogEntry>& /*entries*/, auto found) { *found = entry; });
}

SaveOutcome FileBackedOperationLogStore::remove(const UUID& id) {
    return rewriteEntry(
        id, [](std::vector<OperationLogEntry>& entries, auto found) { entries.erase(found); });
}

template <typename Change>
SaveOutcome FileBackedOperationLogStore::rewriteEntry(const UUID& id, Change change) {
    const std::lock_guard lock(mutex_);
    std::vector<OperationLogEntry> updated = cachedEntries_;
    // Searches the copy, as the iterator handed to `change` must belong to the vector it alters.
    // An erase invalidates it, so it must not be used after the call.
    const auto found = std::ranges::find(updated, id, &OperationLogEntry::id);
    if (found == updated.end())
        return {};
    change(updated, found);
    SaveOutcome outcome = write(updated);
    cachedEntries_ = std::move(updated);
    return outcome;
}

SaveOutcome FileBackedOperationLogStore::clear() {
    const std::lock_guard lock(mutex_);
    SaveOutcome outcome = write({});
    cachedEntries_.clear();
    return outcome;
}

// Expects the caller to hold `mutex_`, which is not recursive and so must not be locked again
// here.
SaveOutcome FileBackedOperationLogStore::write(const std::vector<OperationLogEntry>& entries) {
    if (holdsUnreadableFile_ && !setUnreadableFileAside())
        return saves_.refuseOverUnreadableFile(path_);
    return saves_.save([&] {
        createFolderWithParents(std::string(parentPath(path_)), folderMode);
        writeFileAtomically(path_, encodeJson(entries), fileMode);
    });
}

bool FileBackedOperationLogStore::setUnreadableFileAside() {
    try {
        const std::string asidePath = moveAsideAsCorrupt(path_);
        log_(fmt::format("moved the unreadable operation log '{}' to '{}'", path_, asidePath));
    } catch (const FileSystemError& error) {
        // A file that has vanished since the load leaves nothing to preserve, so ENOENT counts as
        // success. After another error the flag stays set and the next write tries the move again.
        if (error.errorNumber() != ENOENT) {
            log_(fmt::format("operation log '{}' is unreadable and cannot be moved aside ({}); "
                             "changes are kept in memory only",
                             path_, systemMessage(error.errorNumber())));
            return false;
        }
    }
    holdsUnreadableFile_ = false;
    return true;
}

} // namespace kelvane
