// A store of two complete sessions with one file overwritten by the input: the first byte picks
// the manifest, the first session's file or its node file, the rest is the new content. A store
// then reads the folder, lists, reads the nodes and saves a third session. The untouched session
// must stay listed with its files as they were, and no file may disappear without a ".corrupt-"
// copy of its bytes.

#include "FuzzSupport.h"
#include "StoreTemplates.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using namespace kelvane;
using namespace kelvane::fuzz;

namespace {

const std::string manifestName = "manifest.json";

std::string sessionFileName(const UUID& id) {
    return "sessions/" + id.uuidString() + ".session.json";
}

std::string nodeFileName(const UUID& id) {
    return "nodes/" + id.uuidString() + ".nodes.json";
}

/// The store folder the fuzzer starts from, written once per process.
const ScratchFolder& storeTemplate() {
    static const ScratchFolder folder("kelvane-fuzz-index-template");
    return folder;
}

std::vector<UUID> idsOf(const std::vector<ScanSession>& sessions) {
    std::vector<UUID> ids;
    for (const ScanSession& session : sessions)
        ids.push_back(session.id);
    return ids;
}

bool lists(const std::vector<ScanSession>& sessions, const UUID& id) {
    return std::ranges::any_of(sessions,
                               [&](const ScanSession& session) { return session.id == id; });
}

/// True when the store cannot read the fuzzed manifest, which it must then move aside.
bool isUnreadableManifest(const std::string& fuzzedName, std::string_view contents) {
    if (fuzzedName != manifestName)
        return false;
    try {
        (void)decodeJson<FileBackedIndexStore::StoreManifest>(
            contents, JsonDecoderOptions{.dateForm = JsonDateForm::iso8601});
        return false;
    } catch (const JsonDecodingError&) {
        return true;
    }
}

std::vector<ScanSession> useStore(const std::string& root, bool readsNodes) {
    FileBackedIndexStore store = openIndexStore(root);
    (void)store.allSessions();
    (void)store.latestSession();
    if (readsNodes) {
        (void)store.nodes(fuzzedSessionID);
        (void)store.nodesFileURL(fuzzedSessionID);
    }
    const std::string newRoot = std::string(fixtureHomePath) + "/Downloads";
    store.save(fixtureSession(newSessionID, newRoot, 300),
               makeNodeList(fixtureNodes(newRoot, 0xC0)));
    const std::optional<ScanSession> latest = store.latestSession();
    require(latest && latest->id == newSessionID, "the session just saved is not the latest");
    return store.allSessions();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    try {
        writeIndexStoreTemplate(storeTemplate().path());
    } catch (...) {
        finding("the template store could not be written: " + describeCurrentException());
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string fuzzedName = std::array{manifestName, sessionFileName(fuzzedSessionID),
                                              nodeFileName(fuzzedSessionID)}[data[0] % 3];
    const std::string contents(asText(data + 1, size - 1));

    const ScratchFolder folder("kelvane-fuzz-index");
    const std::string root = folder.path() + "/IndexStore";
    copyFolder(storeTemplate().path(), root);
    writeFile(root + "/" + fuzzedName, contents);
    const FileTree before = readFileTree(root);
    const bool setsManifestAside = isUnreadableManifest(fuzzedName, contents);

    std::vector<ScanSession> listed;
    try {
        listed = useStore(root, fuzzedName == nodeFileName(fuzzedSessionID));
    } catch (...) {
        finding("the store threw " + describeCurrentException());
    }
    require(lists(listed, newSessionID), "the session just saved is not listed");
    require(lists(listed, keptSessionID), "the untouched session is no longer listed");

    const FileTree after = readFileTree(root);
    require(after.contains(manifestName), "no manifest was written");
    for (const auto& [name, bytes] : before) {
        // A readable manifest is the store's to rewrite.
        if (name == manifestName && !setsManifestAside)
            continue;
        if (!keptOrMovedAside(after, name, bytes))
            finding(name + " disappeared without a .corrupt- copy of its bytes");
    }
    for (const std::string& name : {sessionFileName(keptSessionID), nodeFileName(keptSessionID)})
        require(after.contains(name) && after.at(name) == before.at(name),
                "the untouched session's " + name + " changed or moved");
    require(after.contains(sessionFileName(newSessionID)) &&
                after.contains(nodeFileName(newSessionID)),
            "the files of the session just saved are missing");

    try {
        FileBackedIndexStore reopened = openIndexStore(root);
        require(idsOf(reopened.allSessions()) == idsOf(listed),
                "a new store lists other sessions than the store that wrote the folder");
    } catch (...) {
        finding("reading the folder again threw " + describeCurrentException());
    }
    return 0;
}
