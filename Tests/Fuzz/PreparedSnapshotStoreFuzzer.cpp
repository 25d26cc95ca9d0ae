// A prepared-snapshot store of two ready records with one file overwritten by the input: the
// first byte picks the first record's metadata file or its entries file, the rest is the new
// content. With a generous retention limit, reading both records and marking a third one as
// preparing must leave every file as it was, but for the fuzzed record, which the store may
// settle or move aside. Then a store with room for two records ends a preparation of another
// one (the record marked preparing before takes no place), so that retention removes the oldest
// readable record: an entries file may go only together with the metadata file of its own name,
// and an unreadable metadata file never goes.

#include "FuzzSupport.h"
#include "StoreTemplates.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace kelvane;
using namespace kelvane::fuzz;

namespace {

using Metadata = FileBackedPreparedSnapshotStore::PreparedSnapshotMetadata;

const UUID prunedPreparedID = fixedID(0xD2);
constexpr std::int64_t roomForTwo = 2;

constexpr std::string_view metadataFolder = "metadata/";
constexpr std::string_view metadataSuffix = ".prepared.json";
constexpr std::string_view entriesFolder = "entries/";
constexpr std::string_view entriesSuffix = ".prepared.entries.json";

std::string metadataFileName(const UUID& id) {
    return std::string(metadataFolder) + id.uuidString() + std::string(metadataSuffix);
}

std::string entriesFileName(const UUID& id) {
    return std::string(entriesFolder) + id.uuidString() + std::string(entriesSuffix);
}

const StoreTemplate& storeTemplate() {
    static const StoreTemplate folder("kelvane-fuzz-prepared-template", writePreparedStoreTemplate);
    return folder;
}

void useStore(const std::string& root) {
    FileBackedPreparedSnapshotStore store = openPreparedStore(root);
    (void)store.status(fuzzedPreparedID);
    (void)store.loadEntries(fuzzedPreparedID);
    require(store.entriesFileURL(fuzzedPreparedID).has_value(),
            "the fuzzed record's entries file is not found");
    require(store.status(keptPreparedID) == PreparedSnapshotStatus::ready(3),
            "the untouched record is not ready with its 3 rows");
    require(store.loadEntries(keptPreparedID).size() == 3,
            "the untouched record's rows are not read in full");
    store.markPreparing(newPreparedID);
    require(store.status(newPreparedID) == PreparedSnapshotStatus::preparing(),
            "the record just marked is not preparing");
}

void checkNothingLost(const FileTree& before, const FileTree& after) {
    for (const auto& [name, bytes] : before) {
        // The first use may settle a readable record that an ended process left preparing.
        const bool mayBeRewritten =
            name == metadataFileName(fuzzedPreparedID) && decodesAsStoredJson<Metadata>(bytes);
        if (mayBeRewritten ? !presentOrMovedAside(after, name)
                           : !keptOrMovedAside(after, name, bytes))
            finding(name + " disappeared without a .corrupt- copy of its bytes");
    }
    require(after.contains(metadataFileName(newPreparedID)),
            "the metadata of the record just marked is missing");
}

/// The identifier text in "<folder><UUID><suffix>".
std::string idTextOf(std::string_view name, std::string_view folder, std::string_view suffix) {
    return std::string(name.substr(folder.size(), name.size() - folder.size() - suffix.size()));
}

void checkRetention(const FileTree& before, const FileTree& after) {
    for (const auto& [name, bytes] : before) {
        if (after.contains(name))
            continue;
        if (name.starts_with(entriesFolder) && name.ends_with(entriesSuffix)) {
            const std::string metadata = std::string(metadataFolder) +
                                         idTextOf(name, entriesFolder, entriesSuffix) +
                                         std::string(metadataSuffix);
            require(!after.contains(metadata),
                    "retention removed " + name + " but kept " + metadata);
        } else if (name.starts_with(metadataFolder)) {
            require(decodesAsStoredJson<Metadata>(bytes),
                    "retention removed the unreadable " + name);
        } else {
            finding("retention removed " + name);
        }
    }
    require(after.contains(metadataFileName(prunedPreparedID)),
            "retention removed the record it had just written");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    (void)storeTemplate();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string fuzzedName =
        data[0] % 2 == 0 ? metadataFileName(fuzzedPreparedID) : entriesFileName(fuzzedPreparedID);
    const ScratchFolder folder("kelvane-fuzz-prepared");
    const std::string root = folder.path() + "/prepared";
    copyFolder(storeTemplate().path(), root);
    writeFile(root + "/" + fuzzedName, asText(data + 1, size - 1));

    const FileTree before = readFileTree(root);
    try {
        useStore(root);
    } catch (...) {
        finding("the store threw " + describeCurrentException());
    }
    const FileTree afterReading = readFileTree(root);
    checkNothingLost(before, afterReading);

    try {
        FileBackedPreparedSnapshotStore store(root, roomForTwo);
        store.markFailed(prunedPreparedID, "failed");
    } catch (...) {
        finding("the store with room for two threw " + describeCurrentException());
    }
    checkRetention(afterReading, readFileTree(root));
    return 0;
}
