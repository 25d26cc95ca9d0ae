#pragma once

#include "AppUninstaller/AppInventoryFootprintHintStoring.h"
#include "AppUninstaller/InventoryStoreFile.h"
#include "Platform/AppDirectories.h"

#include <mutex>
#include <string>

namespace kelvane {

/// The footprint-hint store mirrored to one JSON file (see InventoryStoreFile), by default
/// "app-uninstaller-footprint-hints.json" in the application's data folder:
///
///   [{"bundlePath":"\/Applications\/Notes.app","bundleID":"com.example.notes",
///     "hintBytes":8192,"updatedAt":787654321.5}]
///
/// One object per hint in the system's ascending order of "bundlePath"; "bundleID" is left out
/// when the hint has none and may be missing or null on reading; the other keys are required,
/// "hintBytes" a whole number within signed 64 bits; a file with one bad hint reads as no hints.
/// The first hint of a repeated bundle path wins. Hints read from the file are kept as written.
///
/// Memory is authoritative; every change that alters the hints rewrites the whole file at once.
class FileBackedAppInventoryFootprintHintStore final : public AppInventoryFootprintHintStoring {
public:
    /// Reads the file; nothing is pruned or written.
    explicit FileBackedAppInventoryFootprintHintStore(
        std::string path, InventoryStoreFile::Log log = InventoryStoreFile::standardOutputLog());

    static std::string defaultPath(const AppDirectories& directories);

    const std::string& path() const { return file_.path(); }
    /// Tells `listener` the outcome of every later write, so that the failure of a write no
    /// caller waits for reaches the diagnostics; set before the first change.
    void setSaveListener(SaveListener listener) { file_.setSaveListener(std::move(listener)); }

    RecordsByKey<PersistedAppInventoryFootprintHint>
    hints(const std::vector<std::string>& bundlePaths) const override;
    /// Writes once, after the last hint; an empty list writes nothing.
    SaveOutcome upsert(const std::vector<PersistedAppInventoryFootprintHint>& hints) override;
    /// Writes only when a hint went.
    SaveOutcome prune(const std::set<std::string>& keep, Date cutoff) override;
    RecordsByKey<PersistedAppInventoryFootprintHint> hintsByBundlePath() const override;

private:
    SaveOutcome persist();

    mutable std::mutex mutex_;
    InventoryStoreFile file_;
    RecordsByKey<PersistedAppInventoryFootprintHint> recordsByBundlePath_;
};

} // namespace kelvane
