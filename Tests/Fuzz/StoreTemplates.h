#pragma once

#include "DomainModels/FileNode.h"
#include "DomainModels/ScanSession.h"
#include "FuzzSupport.h"
#include "IndexStore/IndexStore.h"
#include "ReportsEngine/FileBackedPreparedSnapshotStore.h"
#include "ReportsEngine/FileBackedSnapshotStore.h"
#include "ReportsEngine/SnapshotFootprintEntry.h"
#include "ReportsEngine/SnapshotSession.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The stores the store fuzzers start from, each written through its own API. Identifiers and
// dates are fixed, so the seeds that one process writes name the files of the template that a
// fuzzer process builds.
namespace kelvane::fuzz {

/// Every byte of the identifier is `tag`.
inline UUID fixedID(std::uint8_t tag) {
    UUID::Bytes bytes{};
    bytes.fill(tag);
    return UUID(bytes);
}

/// Limits far above what a fuzz run stores, so that retention never removes a file.
inline constexpr std::int64_t generousLimit = 1000;
inline constexpr std::string_view fixtureHomePath = "/home/fixture";

inline void discardLog(std::string_view) {}

/// The store folder a fuzzer copies for every input, written by `write` when it is built; a
/// template that cannot be written is a finding, since no input could be judged without it.
class StoreTemplate {
public:
    StoreTemplate(const std::string& prefix, void (*write)(const std::string& folder))
        : folder_(prefix) {
        try {
            write(folder_.path());
        } catch (...) {
            finding("the template store could not be written: " + describeCurrentException());
        }
    }

    const std::string& path() const { return folder_.path(); }

private:
    ScratchFolder folder_;
};

// MARK: index store

/// The session whose files the fuzzer overwrites, the one it leaves alone, and the one it saves.
inline const UUID fuzzedSessionID = fixedID(0xA0);
inline const UUID keptSessionID = fixedID(0xB0);
inline const UUID newSessionID = fixedID(0xC0);

inline FileNode fixtureNode(std::uint8_t tag, std::uint8_t index, std::optional<UUID> parent,
                            const std::string& path, std::int64_t size, FileNodeKind kind) {
    UUID::Bytes bytes{};
    bytes.fill(index);
    bytes[0] = tag;
    return FileNode{UUID(bytes),
                    parent,
                    path,
                    path.substr(path.rfind('/') + 1),
                    size,
                    kind,
                    Date(700'000'000 + index),
                    FileNodeFlags{true, kind == FileNodeKind::directory && index == 3}};
}

/// A small tree under `root`: the folder, a file, a non-ASCII name, a package and a link.
inline std::vector<FileNode> fixtureNodes(const std::string& root, std::uint8_t tag) {
    const FileNode folder = fixtureNode(tag, 1, std::nullopt, root, 9000, FileNodeKind::directory);
    return {
        folder,
        fixtureNode(tag, 2, folder.id, root + "/notes.txt", 1200, FileNodeKind::file),
        fixtureNode(tag, 3, folder.id, root + "/Ärger.app", 7000, FileNodeKind::directory),
        fixtureNode(tag, 4, folder.id, root + "/video.mkv", 800, FileNodeKind::file),
        fixtureNode(tag, 5, folder.id, root + "/link", 0, FileNodeKind::symlink),
    };
}

inline ScanSession fixtureSession(const UUID& id, const std::string& rootPath, double finishedAt) {
    ScanSession session;
    session.id = id;
    session.rootPath = rootPath;
    session.startedAt = Date(finishedAt - 10);
    session.finishedAt = Date(finishedAt);
    session.stats = ScanStats{5, 1, 9000};
    return session;
}

inline FileBackedIndexStore openIndexStore(const std::string& folder) {
    return FileBackedIndexStore(folder, generousLimit, generousLimit, 2,
                                HomeDirectory(std::string(fixtureHomePath)), discardLog);
}

inline std::string indexSessionRoot(std::uint8_t tag) {
    return std::string(fixtureHomePath) + (tag == 0xA0 ? "/Projects" : "/Music");
}

/// Two complete sessions, the fuzzed one saved first.
inline void writeIndexStoreTemplate(const std::string& folder) {
    FileBackedIndexStore store = openIndexStore(folder);
    for (const auto& [id, tag, finishedAt] :
         {std::tuple{fuzzedSessionID, std::uint8_t{0xA0}, 100.0},
          std::tuple{keptSessionID, std::uint8_t{0xB0}, 200.0}}) {
        store.save(fixtureSession(id, indexSessionRoot(tag), finishedAt),
                   makeNodeList(fixtureNodes(indexSessionRoot(tag), tag)));
    }
}

// MARK: snapshot store

inline const UUID fuzzedSnapshotID = fixedID(0xA1);
inline const UUID keptSnapshotID = fixedID(0xB1);
inline const UUID newSnapshotID = fixedID(0xC1);

inline SnapshotSession fixtureSnapshot(const UUID& id, const std::string& rootPath,
                                       double capturedAt) {
    return SnapshotSession{id,
                           fixedID(static_cast<std::uint8_t>(id.bytes()[0] + 1)),
                           rootPath,
                           "Before the clean-up",
                           Date(capturedAt),
                           5,
                           9000,
                           0};
}

inline std::vector<SnapshotFootprintEntry> fixtureEntries(const std::string& rootPath) {
    return {
        {rootPath, 9000, SnapshotFootprintEntryKind::directory},
        {rootPath + "/Ärger.app", 7000, SnapshotFootprintEntryKind::directory},
        {rootPath + "/.kelvane-direct-files", 2000, SnapshotFootprintEntryKind::directFiles},
    };
}

inline FileBackedSnapshotStore openSnapshotStore(const std::string& folder) {
    return FileBackedSnapshotStore(folder, generousLimit, discardLog);
}

inline void writeSnapshotStoreTemplate(const std::string& folder) {
    FileBackedSnapshotStore store = openSnapshotStore(folder);
    store.save(fixtureSnapshot(fuzzedSnapshotID, "/home/fixture/Projects", 100),
               fixtureEntries("/home/fixture/Projects"));
    store.save(fixtureSnapshot(keptSnapshotID, "/home/fixture/Music", 200),
               fixtureEntries("/home/fixture/Music"));
}

// MARK: prepared-snapshot store

inline const UUID fuzzedPreparedID = fixedID(0xA2);
inline const UUID keptPreparedID = fixedID(0xB2);
inline const UUID newPreparedID = fixedID(0xC2);

inline FileBackedPreparedSnapshotStore openPreparedStore(const std::string& folder) {
    return FileBackedPreparedSnapshotStore(folder, generousLimit);
}

inline void writePreparedStoreTemplate(const std::string& folder) {
    FileBackedPreparedSnapshotStore store = openPreparedStore(folder);
    store.saveEntries(fuzzedPreparedID, fixtureEntries("/home/fixture/Projects"));
    store.saveEntries(keptPreparedID, fixtureEntries("/home/fixture/Music"));
}

} // namespace kelvane::fuzz
