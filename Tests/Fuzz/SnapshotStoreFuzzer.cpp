// A snapshot store of two snapshots with one file overwritten by the input: the first byte picks
// the manifest, the first snapshot's file or its entries file, the rest is the new content. A
// store then reads the folder, lists, reads entries and saves a third snapshot. The untouched
// snapshot must stay listed with its files as they were, and no file may disappear without a
// ".corrupt-" copy of its bytes.

#include "FuzzSupport.h"
#include "ListedStoreFuzzing.h"
#include "StoreTemplates.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using namespace kelvane;
using namespace kelvane::fuzz;

namespace {

std::vector<UUID> useStore(const std::string& root, FuzzedFile) {
    FileBackedSnapshotStore store = openSnapshotStore(root);
    (void)store.listSnapshots();
    (void)store.entries(fuzzedSnapshotID);
    require(store.entries(keptSnapshotID)->size() == 3,
            "the untouched snapshot's entries are not read in full");
    store.save(fixtureSnapshot(newSnapshotID, "/home/fixture/Downloads", 300),
               fixtureEntries("/home/fixture/Downloads"));
    const std::vector<SnapshotSession> listed = store.listSnapshots();
    require(!listed.empty() && listed.back().id == newSnapshotID,
            "the snapshot just saved is not the most recent");
    return idsOf(listed);
}

const ListedStoreFuzzer& snapshotStoreFuzzer() {
    static const ListedStoreFuzzer fuzzer({
        .recordNoun = "snapshot",
        .scratchPrefix = "kelvane-fuzz-snapshots",
        .folderName = "ReportsStore",
        .writeTemplate = writeSnapshotStoreTemplate,
        .recordFile = {"snapshots", ".snapshot.json"},
        .companionFile = {"entries", ".entries.json"},
        .readsManifest = decodesAsStoredJson<FileBackedSnapshotStore::Manifest>,
        .fuzzedID = fuzzedSnapshotID,
        .keptID = keptSnapshotID,
        .newID = newSnapshotID,
        .use = useStore,
        .listReopened =
            [](const std::string& root) { return idsOf(openSnapshotStore(root).listSnapshots()); },
    });
    return fuzzer;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    (void)snapshotStoreFuzzer();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    snapshotStoreFuzzer().run(data, size);
    return 0;
}
