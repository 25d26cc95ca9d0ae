#pragma once

#include "AppUninstaller/InventoryPathSizeStoring.h"
#include "AppUninstaller/InventoryStoreFile.h"
#include "Platform/AppDirectories.h"

#include <mutex>
#include <string>

namespace kelvane {

/// The path-size store mirrored to one JSON file (see InventoryStoreFile), by default
/// "app-uninstaller-path-size-cache.json" in the application's data folder:
///
///   [{"path":"\/Applications\/Notes.app","bytes":4096,"updatedAt":787654321.5}]
///
/// One object per record in the system's ascending order of "path"; "updatedAt" is seconds since
/// 2001-01-01 UTC. On reading, other keys are ignored and every one of these is required, "bytes"
/// a whole number within signed 64 bits; a file with one bad record reads as no records. The first
/// record of a repeated path wins. Records read from the file are kept exactly as written.
///
/// Memory is authoritative; every change that alters the records rewrites the whole file at once.
class FileBackedInventoryPathSizeStore final : public InventoryPathSizeStoring {
public:
    static constexpr double defaultMaxAge = 2'592'000;

    /// Reads the file, then drops the records older than `now` minus `maxAge`, rewriting the file
    /// only when that dropped any.
    FileBackedInventoryPathSizeStore(
        std::string path, Date now, double maxAge = defaultMaxAge,
        InventoryStoreFile::Log log = InventoryStoreFile::standardOutputLog());

    static std::string defaultPath(const AppDirectories& directories);

    const std::string& path() const { return file_.path(); }
    /// Tells `listener` the outcome of every later write, so that the failure of a write no
    /// caller waits for reaches the diagnostics; set before the first change.
    void setSaveListener(SaveListener listener) { file_.setSaveListener(std::move(listener)); }

    /// Writes once, after the last record; an empty list writes nothing.
    SaveOutcome upsert(const std::vector<PersistedInventoryPathSizeRecord>& records) override;
    /// Writes only when a record went.
    SaveOutcome prune(Date cutoff) override;
    RecordsByKey<PersistedInventoryPathSizeRecord> recordsByPath() const override;

private:
    bool removeRecordsOlderThan(Date cutoff);
    SaveOutcome saveRecords();

    mutable std::mutex mutex_;
    InventoryStoreFile file_;
    RecordsByKey<PersistedInventoryPathSizeRecord> recordsByPath_;
};

} // namespace kelvane
