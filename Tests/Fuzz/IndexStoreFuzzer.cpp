// A store of two complete sessions with one file overwritten by the input: the first byte picks
// the manifest, the first session's file or its node file, the rest is the new content. A store
// then reads the folder, lists, reads the nodes and saves a third session. The untouched session
// must stay listed with its files as they were, and no file may disappear without a ".corrupt-"
// copy of its bytes.

#include "FuzzSupport.h"
#include "ListedStoreFuzzing.h"
#include "StoreTemplates.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using namespace kelvane;
using namespace kelvane::fuzz;

namespace {

std::vector<UUID> useStore(const std::string& root, FuzzedFile fuzzed) {
    FileBackedIndexStore store = openIndexStore(root);
    (void)store.allSessions();
    (void)store.latestSession();
    if (fuzzed == FuzzedFile::companion) {
        (void)store.nodes(fuzzedSessionID);
        (void)store.nodesFileURL(fuzzedSessionID);
    }
    const std::string newRoot = std::string(fixtureHomePath) + "/Downloads";
    store.save(fixtureSession(newSessionID, newRoot, 300),
               makeNodeList(fixtureNodes(newRoot, 0xC0)));
    const std::optional<ScanSession> latest = store.latestSession();
    require(latest && latest->id == newSessionID, "the session just saved is not the latest");
    const std::vector<UUID> listed = idsOf(store.allSessions());
    require(lists(listed, newSessionID), "the session just saved is not listed");
    return listed;
}

const ListedStoreFuzzer& indexStoreFuzzer() {
    static const ListedStoreFuzzer fuzzer({
        .recordNoun = "session",
        .scratchPrefix = "kelvane-fuzz-index",
        .folderName = "IndexStore",
        .writeTemplate = writeIndexStoreTemplate,
        .recordFile = {"sessions", ".session.json"},
        .companionFile = {"nodes", ".nodes.json"},
        .readsManifest = decodesAsStoredJson<FileBackedIndexStore::StoreManifest>,
        .fuzzedID = fuzzedSessionID,
        .keptID = keptSessionID,
        .newID = newSessionID,
        .use = useStore,
        .listReopened =
            [](const std::string& root) { return idsOf(openIndexStore(root).allSessions()); },
    });
    return fuzzer;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    (void)indexStoreFuzzer();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    indexStoreFuzzer().run(data, size);
    return 0;
}
