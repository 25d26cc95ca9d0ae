/*
 * Keeps the cleaned items of each cleanup in memory and on disk, as one JSON record per cleanup
 * plus a manifest that gives their order. Public calls take the lock and load the files on first
 * use; changes go through save and reads through visitCleanupsOf. A change is written to disk
 * first and taken into memory afterwards, so a failed write leaves the entry in memory as it was.
 * Log lines produced under the lock are queued in pendingLines_.
 */
#include "ActionsEngine/FileBackedCleanedItemStore.h"

#include "Support/DeferredLogLock.h"
#include "Support/Json.h"
#include "Support/JsonWriter.h"
#include "Support/StoreFiles.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace kelvane {
namespace {

constexpr std::string_view cleanupFileSuffix = ".cleanup.json";
// Records and manifest share these options. The load passes the same date form to the decoder, so
// changing it here alters how existing files are read as well.
constexpr JsonEncoderOptions encoding{.keyOrder = JsonKeyOrder::sorted,
                                      .prettyPrinted = false,
                                      .escapeSlashes = true,
                                      .dateForm = JsonDateForm::secondsSinceReferenceDate};

} // namespace

// The callbacks given to files_ and saves_ capture this and append to pendingLines_ without
// locking, so they rely on running inside a call that holds the mutex, and the store must stay at
// one address.
FileBackedCleanedItemStore::FileBackedCleanedItemStore(std::string rootDirectory, LogSink log)
    : rootDirectory_(std::move(rootDirectory)),
      log_([sink = std::move(log)](std::string_view line) {
          // The line comes with its line break, which logLine adds again.
          if (line.ends_with('\n'))
              line.remove_suffix(1);
          logLine("CleanedItems", line, sink);
      }),
      files_({.rootDirectory = rootDirectory_,
              .manifestPath = rootDirectory_ + "/manifest.json",
              .recordsDirectory = rootDirectory_ + "/cleanups",
              .recordSuffix = std::string(cleanupFileSuffix),
              .companionDirectory = {},
              .companionSuffix = {},
              .leftoverSuffixes = {},
              .fileMode = 0600,
              .folderMode = 0700},
             [this](std::string line) { pendingLines_.push_back(std::move(line)); }),
      saves_("cleaned items", [this](std::string_view line) { pendingLines_.emplace_back(line); }) {
}

// Loading happens inside the guarded save, so when it fails the change does not run and nothing is
// written on top of files that were not read.
template <typename Change>
SaveOutcome FileBackedCleanedItemStore::save(Change change) {
    const DeferredLogLock lock(mutex_, pendingLines_, log_);
    return saves_.save([&] {
        ensureLoaded();
        change();
    });
}

SaveOutcome FileBackedCleanedItemStore::record(const Cleanup& cleanup) {
    // A cleanup without items returns at once, without taking the lock or loading anything.
    if (cleanup.items.empty())
        return std::nullopt;
    return save([&] {
        // The new order is built on a copy and adopted only after the write. Recording a known id
        // moves it to the end: with A, B in the store, recording A again gives B, A.
        std::vector<UUID> order = order_;
        std::erase(order, cleanup.id);
        order.push_back(cleanup.id);
        writeCleanup(cleanup, order);
        order_ = std::move(order);
        cleanups_.insert_or_assign(cleanup.id, cleanup);
    });
}

// Drops the given paths from every cleanup that holds them. A forgotten item whose size changed
// leaves a ReturnedItem with the difference: a path with 300 in grownBy is kept as returned with
// 300, while one with 0 or no entry leaves no trace.
SaveOutcome FileBackedCleanedItemStore::forgetItems(
    const std::vector<std::string>& paths,
    const std::map<std::string, std::int64_t, std::less<>>& grownBy) {
    const auto isForgotten = [&](const std::string& path) {
        return std::ranges::find(paths, path) != paths.end();
    };
    return save([&] {
        std::vector<UUID> emptied;
        for (const UUID& id : std::vector<UUID>(order_)) {
            const Cleanup& held = cleanups_.at(id);
            Cleanup kept = held;
            std::vector<ReturnedItem> returned =
                kept.returnedItems.value_or(std::vector<ReturnedItem>{});
            // Earlier entries for the forgotten paths go first, so that the new difference
            // replaces the old one and does not stand beside it.
            std::erase_if(returned,
                          [&](const ReturnedItem& item) { return isForgotten(item.path); });
            // Reads the items from held, as the matching ones are about to be erased from kept.
            for (const CleanedItem& item : held.items)
                if (const auto change = grownBy.find(item.path);
                    change != grownBy.end() && change->second != 0 && isForgotten(item.path))
                    returned.push_back({item.path, change->second});
            std::erase_if(kept.items,
                          [&](const CleanedItem& item) { return isForgotten(item.path); });
            // An empty list is stored as no list, which the comparison and the emptiness test
            // below depend on.
            kept.returnedItems =
                returned.empty() ? std::nullopt : std::optional(std::move(returned));
            // Cleanups that the paths do not concern are not written again.
            if (kept == held)
                continue;
            // A cleanup without items stays as long as it has returned items to report. Emptied
            // ones are gathered and removed after the loop, with a single manifest write.
            if (kept.items.empty() && !kept.returnedItems) {
                emptied.push_back(id);
                continue;
            }
            // Each cleanup is written and then updated in memory by itself, so if a later one
            // fails, the earlier ones stay changed in both places.
            writeCleanup(kept, order_);
            cleanups_.insert_or_assign(id, std::move(kept));
        }
        removeCleanups(emptied);
    });
}

SaveOutcome FileBackedCleanedItemStore::forgetOtherSessions(const UUID& sessionID) {
    return save([&] {
        // The ids are collected first because removeCleanups replaces order_ and erases from the
        // map.
        std::vector<UUID> others;
        std::ranges::copy_if(order_, std::back_inserter(others), [&](const UUID& id) {
            return cleanups_.at(id).sessionID != sessionID;
        });
        removeCleanups(others);
    });
}

// Visits the session's cleanups in stored order while the lock is held, which is why the callers
// copy the items out. A failed load is logged and nothing is visited, so readers get an empty
// list; the next call tries to load again.
template <typename Visit>
void FileBackedCleanedItemStore::visitCleanupsOf(const UUID& sessionID, Visit visit) {
    const DeferredLogLock lock(mutex_, pendingLines_, log_);
    try {
        ensureLoaded();
    } catch (const std::exception& error) {
        pendingLines_.push_back("could not be read: " + failureDescription(error));
        return;
    }
    for (const UUID& id : order_)
        if (const Cleanup& cleanup = cleanups_.at(id); cleanup.sessionID == sessionID)
            visit(cleanup);
}

std::vector<CleanedItem> FileBackedCleanedItemStore::itemsCleanedFrom(const UUID& sessionID) {
    std::vector<CleanedItem> items;
    visitCleanupsOf(sessionID, [&](const Cleanup& cleanup) {
        items.insert(items.end(), cleanup.items.begin(), cleanup.items.end());
    });
    return items;
}

std::vector<FileBackedCleanedItemStore::ReturnedItem>
FileBackedCleanedItemStore::itemsReturnedTo(const UUID& sessionID) {
    std::vector<ReturnedItem> items;
    visitCleanupsOf(sessionID, [&](const Cleanup& cleanup) {
        if (cleanup.returnedItems)
            items.insert(items.end(), cleanup.returnedItems->begin(), cleanup.returnedItems->end());
    });
    return items;
}

// Must be called with the lock held. Once a load has succeeded, later calls return at once and the
// files are not read again.
void FileBackedCleanedItemStore::ensureLoaded() {
    if (loaded_)
        return;
    // Holds every record that could be decoded, by the id of its file. Only those in the final
    // order are moved into cleanups_.
    std::unordered_map<UUID, Cleanup> decoded;
    const ManifestStoreFiles::Loaded loaded = files_.load(
        [](const std::string& text) {
            return decodeJson<Manifest>(text, {.dateForm = encoding.dateForm}).orderedCleanupIDs;
        },
        [&](const UUID& fileID, const std::string& text) {
            Cleanup cleanup = decodeJson<Cleanup>(text, {.dateForm = encoding.dateForm});
            // The facts are taken before the cleanup is moved into the map on the next line.
            const ManifestStoreFiles::RecordFacts facts{cleanup.id, cleanup.cleanedAt, {}};
            decoded.insert_or_assign(fileID, std::move(cleanup));
            return facts;
        });
    for (const UUID& id : loaded.order)
        cleanups_.insert_or_assign(id, std::move(decoded.at(id)));
    order_ = loaded.order;
    spared_ = loaded.spared;
    // Marked loaded only once it succeeded, so that nothing is written over files the store has
    // not read.
    loaded_ = true;
    // The rewrite comes before the sweep. If it fails, the store stays loaded and usable, but the
    // sweep is skipped and this object does not try it again.
    if (loaded.manifestOutdated) {
        try {
            writeManifest(order_);
        } catch (const std::exception& error) {
            // Nothing is swept before a manifest lists what the store keeps.
            pendingLines_.push_back("could not rewrite the manifest: " + failureDescription(error));
            return;
        }
    }
    files_.sweep(order_, spared_);
}

// Takes the order as a parameter because record has to write a manifest listing the new cleanup
// before order_ does. The companion steps stay empty, as this store has no companion files.
void FileBackedCleanedItemStore::writeCleanup(const Cleanup& cleanup,
                                              const std::vector<UUID>& order) {
    files_.ensureDirectories();
    files_.save(cleanup.id, {.writeCompanion = {},
                             .removeNewCompanion = {},
                             .writeRecord =
                                 [&](const std::optional<FileStamp>&) {
                                     files_.writeRecord(cleanup.id, encodeJson(cleanup, encoding));
                                 },
                             .writeManifest = [&] { writeManifest(order); }});
}

// Each record file goes before the manifest that no longer lists it: a complete record that the
// manifest leaves out would be taken back by the next load.
void FileBackedCleanedItemStore::removeCleanups(const std::vector<UUID>& ids) {
    // With nothing to remove, the manifest is left untouched.
    if (ids.empty())
        return;
    std::vector<UUID> order = order_;
    for (const UUID& id : ids) {
        removeFile(files_.recordPath(id));
        std::erase(order, id);
    }
    // One manifest write covers all removed ids. Memory is changed only after it, so if a removal
    // or this write throws, order_ and cleanups_ still list the cleanups.
    writeManifest(order);
    order_ = std::move(order);
    for (const UUID& id : ids)
        cleanups_.erase(id);
}

// Writes the order it is given, not order_, so that callers can put a new order on disk before
// adopting it. The load takes only the ordered ids back from this file.
void FileBackedCleanedItemStore::writeManifest(const std::vector<UUID>& order) const {
    files_.writeManifest(encodeJson(Manifest{1, order}, encoding));
}

} // namespace kelvane
