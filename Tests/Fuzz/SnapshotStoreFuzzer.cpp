// A snapshot store of two snapshots with one file overwritten by the input: the first byte picks
// the manifest, the first snapshot's file or its entries file, the rest is the new content. A
// store then reads the folder, lists, reads entries and saves a third snapshot. The untouched
// snapshot must stay listed with its files as they were, and no file may disappear without a
// ".corrupt-" copy of its bytes.

#include "FuzzSupport.h"
#include "StoreTemplates.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using namespace kelvane;
using namespace kelvane::fuzz;

namespace {

const std::string manifestName = "manifest.json";

std::string snapshotFileName(const UUID& id) {
    return "snapshots/" + id.uuidString() + ".snapshot.json";
}

std::string entriesFileName(const UUID& id) {
    return "entries/" + id.uuidString() + ".entries.json";
}

const ScratchFolder& storeTemplate() {
    static const ScratchFolder folder("kelvane-fuzz-snapshots-template");
    return folder;
}

std::vector<UUID> idsOf(const std::vector<SnapshotSession>& snapshots) {
    std::vector<UUID> ids;
    for (const SnapshotSession& snapshot : snapshots)
        ids.push_back(snapshot.id);
    return ids;
}

bool lists(const std::vector<SnapshotSession>& snapshots, const UUID& id) {
    return std::ranges::any_of(snapshots,
                               [&](const SnapshotSession& snapshot) { return snapshot.id == id; });
}

/// True when the store cannot read the fuzzed manifest, which it must then move aside.
bool isUnreadableManifest(const std::string& fuzzedName, std::string_view contents) {
    if (fuzzedName != manifestName)
        return false;
    try {
        (void)decodeJson<FileBackedSnapshotStore::Manifest>(
            contents, JsonDecoderOptions{.dateForm = JsonDateForm::iso8601});
        return false;
    } catch (const JsonDecodingError&) {
        return true;
    }
}

std::vector<SnapshotSession> useStore(const std::string& root) {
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
    return listed;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    try {
        writeSnapshotStoreTemplate(storeTemplate().path());
    } catch (...) {
        finding("the template store could not be written: " + describeCurrentException());
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string fuzzedName = std::array{manifestName, snapshotFileName(fuzzedSnapshotID),
                                              entriesFileName(fuzzedSnapshotID)}[data[0] % 3];
    const std::string contents(asText(data + 1, size - 1));

    const ScratchFolder folder("kelvane-fuzz-snapshots");
    const std::string root = folder.path() + "/ReportsStore";
    copyFolder(storeTemplate().path(), root);
    writeFile(root + "/" + fuzzedName, contents);
    const FileTree before = readFileTree(root);
    const bool setsManifestAside = isUnreadableManifest(fuzzedName, contents);

    std::vector<SnapshotSession> listed;
    try {
        listed = useStore(root);
    } catch (...) {
        finding("the store threw " + describeCurrentException());
    }
    require(lists(listed, keptSnapshotID), "the untouched snapshot is no longer listed");

    const FileTree after = readFileTree(root);
    require(after.contains(manifestName), "no manifest was written");
    for (const auto& [name, bytes] : before) {
        // A readable manifest is the store's to rewrite.
        if (name == manifestName && !setsManifestAside)
            continue;
        if (!keptOrMovedAside(after, name, bytes))
            finding(name + " disappeared without a .corrupt- copy of its bytes");
    }
    for (const std::string& name :
         {snapshotFileName(keptSnapshotID), entriesFileName(keptSnapshotID)})
        require(after.contains(name) && after.at(name) == before.at(name),
                "the untouched snapshot's " + name + " changed or moved");
    require(after.contains(snapshotFileName(newSnapshotID)) &&
                after.contains(entriesFileName(newSnapshotID)),
            "the files of the snapshot just saved are missing");

    try {
        FileBackedSnapshotStore reopened = openSnapshotStore(root);
        require(idsOf(reopened.listSnapshots()) == idsOf(listed),
                "a new store lists other snapshots than the store that wrote the folder");
    } catch (...) {
        finding("reading the folder again threw " + describeCurrentException());
    }
    return 0;
}
