#pragma once

#include "FuzzSupport.h"
#include "StoreTemplates.h"
#include "Support/UUID.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The check shared by the fuzzers of the stores that list records behind a manifest, each record
// a file with a companion file (the index store, the snapshot store). One file of a template
// store is overwritten by the input; a store reads the folder, lists, reads and saves a new
// record. Then the untouched record must stay listed with its files as they were, no file may
// disappear without a ".corrupt-" copy of its bytes (but for a readable manifest, which is the
// store's to rewrite), the new record's files must be there, and a store that reads the folder
// again must list the same records.
namespace kelvane::fuzz {

inline const std::string manifestName = "manifest.json";

/// The file of the template store that an input overwrites.
enum class FuzzedFile { manifest, record, companion };

/// Where a store keeps one file of each record: "<folder>/<UUID><suffix>".
struct RecordFile {
    std::string folder;
    std::string suffix;

    std::string nameFor(const UUID& id) const { return folder + "/" + id.uuidString() + suffix; }
};

/// What the check needs to know of one store.
struct ListedStore {
    /// What the store calls a record ("session"), for the findings.
    std::string recordNoun;
    /// The prefix of the scratch folders, and with "-template" of the template's.
    std::string scratchPrefix;
    /// The name of the store's folder inside a scratch folder.
    std::string folderName;
    void (*writeTemplate)(const std::string& folder);
    RecordFile recordFile;
    RecordFile companionFile;
    bool (*readsManifest)(std::string_view contents);
    UUID fuzzedID;
    UUID keptID;
    UUID newID;
    /// Opens a store on `root`, lists, reads and saves the new record, with the checks of its
    /// own store, and answers the identifiers it lists at the end.
    std::vector<UUID> (*use)(const std::string& root, FuzzedFile fuzzed);
    /// The identifiers a fresh store on `root` lists.
    std::vector<UUID> (*listReopened)(const std::string& root);
};

template <typename Record>
std::vector<UUID> idsOf(const std::vector<Record>& records) {
    std::vector<UUID> ids;
    for (const Record& record : records)
        ids.push_back(record.id);
    return ids;
}

inline bool lists(const std::vector<UUID>& listed, const UUID& id) {
    return std::ranges::find(listed, id) != listed.end();
}

inline void checkNothingLost(const FileTree& before, const FileTree& after,
                             bool setsManifestAside) {
    require(after.contains(manifestName), "no manifest was written");
    for (const auto& [name, bytes] : before) {
        // A readable manifest is the store's to rewrite.
        if (name == manifestName && !setsManifestAside)
            continue;
        if (!keptOrMovedAside(after, name, bytes))
            finding(name + " disappeared without a .corrupt- copy of its bytes");
    }
}

inline void checkRecordFiles(const ListedStore& store, const FileTree& before,
                             const FileTree& after) {
    for (const RecordFile& file : {store.recordFile, store.companionFile}) {
        const std::string name = file.nameFor(store.keptID);
        require(after.contains(name) && after.at(name) == before.at(name),
                "the untouched " + store.recordNoun + "'s " + name + " changed or moved");
    }
    require(after.contains(store.recordFile.nameFor(store.newID)) &&
                after.contains(store.companionFile.nameFor(store.newID)),
            "the files of the " + store.recordNoun + " just saved are missing");
}

inline void checkReopened(const ListedStore& store, const std::string& root,
                          const std::vector<UUID>& listed) {
    try {
        require(store.listReopened(root) == listed, "a new store lists other " + store.recordNoun +
                                                        "s than the store that wrote the folder");
    } catch (...) {
        finding("reading the folder again threw " + describeCurrentException());
    }
}

/// The fuzzer of one store: writes the template when it is built, then checks one input at a
/// time.
class ListedStoreFuzzer {
public:
    explicit ListedStoreFuzzer(ListedStore store)
        : store_(std::move(store)),
          template_(store_.scratchPrefix + "-template", store_.writeTemplate) {}

    /// The first byte of `data` picks the file to overwrite, the rest is its new content.
    void run(const std::uint8_t* data, std::size_t size) const {
        if (size == 0)
            return;
        const auto fuzzed = static_cast<FuzzedFile>(data[0] % 3);
        const std::string fuzzedName = nameOf(fuzzed);
        const std::string contents(asText(data + 1, size - 1));

        const ScratchFolder folder(store_.scratchPrefix);
        const std::string root = folder.path() + "/" + store_.folderName;
        copyFolder(template_.path(), root);
        writeFile(root + "/" + fuzzedName, contents);
        const FileTree before = readFileTree(root);
        const bool setsManifestAside =
            fuzzed == FuzzedFile::manifest && !store_.readsManifest(contents);

        std::vector<UUID> listed;
        try {
            listed = store_.use(root, fuzzed);
        } catch (...) {
            finding("the store threw " + describeCurrentException());
        }
        require(lists(listed, store_.keptID),
                "the untouched " + store_.recordNoun + " is no longer listed");

        const FileTree after = readFileTree(root);
        checkNothingLost(before, after, setsManifestAside);
        checkRecordFiles(store_, before, after);
        checkReopened(store_, root, listed);
    }

private:
    std::string nameOf(FuzzedFile fuzzed) const {
        switch (fuzzed) {
        case FuzzedFile::manifest:
            return manifestName;
        case FuzzedFile::record:
            return store_.recordFile.nameFor(store_.fuzzedID);
        case FuzzedFile::companion:
            return store_.companionFile.nameFor(store_.fuzzedID);
        }
        finding("no file is picked");
    }

    ListedStore store_;
    StoreTemplate template_;
};

} // namespace kelvane::fuzz
