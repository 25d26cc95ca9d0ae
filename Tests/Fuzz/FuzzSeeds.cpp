// Writes the first corpus of every fuzz target from files the system's own writers produce:
//     kelvane-fuzz-seeds <corpus folder>
// gives <corpus folder>/<target>/seed-<name> for each target. Store seeds begin with the byte
// that picks the file their content replaces.

#include "DuplicateIndex/HashCache.h"
#include "FuzzSupport.h"
#include "NodeStream/NodeStreamWriter.h"
#include "StoreTemplates.h"
#include "Support/FileBackedSettings.h"
#include "Support/JsonWriter.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

using namespace kelvane;
using namespace kelvane::fuzz;

namespace {

// Holds just the root, and each add makes its target's folder when needed. Adding the same target
// and name again replaces the earlier seed.
class Corpus {
public:
    explicit Corpus(std::string root) : root_(std::move(root)) {}

    void add(const std::string& target, const std::string& name, std::string_view bytes) const {
        const std::string folder = root_ + "/" + target;
        // An existing folder is no error. A failure here throws and reaches the handler in `main`,
        // whereas a failed `writeFile` aborts the program.
        std::filesystem::create_directories(folder);
        writeFile(folder + "/seed-" + name, bytes);
    }

    /// A store seed: the byte that picks the file, then its content.
    void addStoreFile(const std::string& target, const std::string& name, char picksFile,
                      const std::string& path) const {
        // The count constructor keeps a picking byte of 0 as a real first character. `readFile`
        // gives empty text for a file it cannot open, so the path must match a name the store has
        // written, or the seed is the picking byte alone.
        add(target, name, std::string(1, picksFile) + readFile(path));
    }

private:
    std::string root_;
};

void addNodeStreams(const Corpus& corpus) {
    const ScratchFolder folder("kelvane-fuzz-seeds-nodes");
    const std::vector<FileNode> nodes = fixtureNodes("/home/fixture/Projects", 0xA0);
    NodeStreamWriter writer(folder.path(), fuzzedSessionID, 2);
    for (const FileNode& node : nodes)
        writer.append(node);
    // `finalize` has to run before the read, since its result is what names the finished file.
    corpus.add("node-stream", "five-nodes", readFile(writer.finalize().filePath));

    NodeStreamWriter single(folder.path(), keptSessionID, 8);
    single.append(nodes.front());
    corpus.add("node-stream", "one-node", readFile(single.finalize().filePath));

    NodeStreamWriter empty(folder.path(), newSessionID, 8);
    // Nothing is appended before `finalize`, which gives the target a stream without nodes to
    // start from.
    corpus.add("node-stream", "empty", readFile(empty.finalize().filePath));
}

// The same files serve several targets. Behind a picking byte they seed the store target, where 0
// is the manifest, 1 the session and 2 its nodes, in step with the order that fuzzer expects. The
// bare bytes seed the targets that read a record or a node stream directly, where a leading byte
// would spoil the content.
void addIndexStore(const Corpus& corpus, const std::string& folder) {
    writeIndexStoreTemplate(folder);
    const std::string id = fuzzedSessionID.uuidString();
    corpus.addStoreFile("index-store", "manifest", 0, folder + "/manifest.json");
    corpus.addStoreFile("index-store", "session", 1, folder + "/sessions/" + id + ".session.json");
    corpus.addStoreFile("index-store", "nodes", 2, folder + "/nodes/" + id + ".nodes.json");
    corpus.add("json-records", "session", readFile(folder + "/sessions/" + id + ".session.json"));
    corpus.add("json-records", "index-manifest", readFile(folder + "/manifest.json"));
    corpus.add("node-stream", "index-nodes", readFile(folder + "/nodes/" + id + ".nodes.json"));
}

// Follows the index store's pattern: 0, 1 and 2 pick the manifest, the snapshot and its entries,
// and the bare files go to json-records.
void addSnapshotStore(const Corpus& corpus, const std::string& folder) {
    writeSnapshotStoreTemplate(folder);
    const std::string id = fuzzedSnapshotID.uuidString();
    corpus.addStoreFile("snapshot-store", "manifest", 0, folder + "/manifest.json");
    corpus.addStoreFile("snapshot-store", "snapshot", 1,
                        folder + "/snapshots/" + id + ".snapshot.json");
    corpus.addStoreFile("snapshot-store", "entries", 2,
                        folder + "/entries/" + id + ".entries.json");
    corpus.add("json-records", "snapshot",
               readFile(folder + "/snapshots/" + id + ".snapshot.json"));
    corpus.add("json-records", "snapshot-manifest", readFile(folder + "/manifest.json"));
    corpus.add("json-records", "entries", readFile(folder + "/entries/" + id + ".entries.json"));
}

// No manifest is seeded for this store, so the picking bytes start at the metadata with 0, and 1
// picks the entries.
void addPreparedStore(const Corpus& corpus, const std::string& folder) {
    writePreparedStoreTemplate(folder);
    const std::string id = fuzzedPreparedID.uuidString();
    corpus.addStoreFile("prepared-store", "metadata", 0,
                        folder + "/metadata/" + id + ".prepared.json");
    corpus.addStoreFile("prepared-store", "entries", 1,
                        folder + "/entries/" + id + ".prepared.entries.json");
    // Opened on the folder the template has just filled. `markFailed` must come before the last
    // read, which takes the metadata file of `newPreparedID`.
    FileBackedPreparedSnapshotStore store = openPreparedStore(folder);
    store.markFailed(newPreparedID, "The scan's node file is missing.");
    corpus.add("json-records", "prepared-metadata",
               readFile(folder + "/metadata/" + id + ".prepared.json"));
    corpus.add("json-records", "prepared-failed",
               readFile(folder + "/metadata/" + newPreparedID.uuidString() + ".prepared.json"));
}

// Encodes records directly, with no options passed, so json-records also starts from the form
// `encodeJson` gives by default and not just from store files. The fixtures must hold at least
// three nodes and three entries, as index 2 is read from both.
void addRecordsInSecondsForm(const Corpus& corpus) {
    const std::vector<FileNode> nodes = fixtureNodes("/home/fixture/Projects", 0xA0);
    corpus.add("json-records", "node-seconds", encodeJson(nodes[2]));
    corpus.add("json-records", "session-seconds",
               encodeJson(fixtureSession(keptSessionID, "/home/fixture/Music", 200)));
    corpus.add("json-records", "entry", encodeJson(fixtureEntries("/home/fixture/Music")[2]));
}

// Each call stores another kind of value, so the one file shows the reader a boolean, numbers,
// text, an array, data, a date and a nested dictionary.
void addSettings(const Corpus& corpus) {
    const ScratchFolder folder("kelvane-fuzz-seeds-settings");
    const std::string path = folder.path() + "/com.kelvane.app.plist";
    FileBackedSettings settings(path, discardLog);
    settings.setBool("onboarding.completed", true);
    settings.setInteger("scan.maxDepth", -42);
    settings.setDouble("window.scale", 1.25);
    // Mixes characters that XML text or attributes escape with letters outside ASCII.
    settings.setString("interface.language", "de <&> \"Grüße\"");
    settings.setStringArray("scan.excludedRoots", {"/proc", "/home/fixture/.cache"});
    // The explicit length is needed because the first byte is NUL; without it the string would end
    // up empty.
    settings.setData("bookmark", std::string("\x00\x01\xfe\xff", 4));
    settings.setDate("review.lastPrompt", Date(700'000'000));
    settings.set("nested", SettingsValue::Dictionary{
                               {"inner", SettingsValue::Array{SettingsValue(1), "two", 3.5}}});
    // `settings` is still alive at this read, so the seed relies on the calls above having already
    // reached the file.
    corpus.add("settings", "written", readFile(path));
}

// Covers forms that take different paths through the parsers. The offset date falls on a leap day
// and means 21:59:59 UTC. The fraction lies a quarter second before 1970, so its whole second is
// 23:59:59, one second before and not zero; it is meant for the mode that accepts fractions. The
// UUID is already upper case, as the writer is expected to give it back.
void addDatesAndUUIDs(const Corpus& corpus) {
    for (const auto& [name, text] : {std::pair{"utc", "2024-01-02T03:04:05Z"},
                                     std::pair{"offset", "2024-02-29T23:59:59+02:00"},
                                     std::pair{"fraction", "1969-12-31T23:59:59.750Z"},
                                     std::pair{"uuid", "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0"}})
        corpus.add("dates", name, text);
    // Half a second is given on purpose: the dates target expects the written text to read back as
    // 1234567 s.
    corpus.add("dates", "written", Date(1'234'567.5).iso8601String());
}

// The two records differ in shape: the full one fills the optional key fields, while the partial
// one passes `std::nullopt` for three of them. The first path holds quotes, which JSON must
// escape, and a lone 0xE9 byte, which is not valid UTF-8, so the seed shows how the writer stores
// such a name.
void addHashCache(const Corpus& corpus) {
    using namespace kelvane::duplicateindex;
    const std::string digest = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
    HashCache cache;
    cache.upsert(DuplicateHashRecord::make(
        DuplicateHashCacheKey::make(DuplicateHashScope::full, "/home/fixture/caf\xE9 \"a\"", 4, 5,
                                    DuplicateFileIdentitySnapshot{1, 2}, "dev:1",
                                    {"sha256-full-v1"}, DuplicatePolicyVersion::current),
        "sha256", digest, 4, Date(50), Date(100)));
    cache.upsert(DuplicateHashRecord::make(
        DuplicateHashCacheKey::make(
            DuplicateHashScope::partial, "/home/fixture/b", 9000, std::nullopt, std::nullopt,
            std::nullopt, {"sha256-partial-v1-chunk-4096"}, DuplicatePolicyVersion::current),
        "sha256", digest, 1, Date(60), Date(60)));
    const ScratchFolder folder("kelvane-fuzz-seeds-hash-cache");
    cache.writeJson(folder.path() + "/hash-cache.json");
    corpus.add("hash-cache", "written", readFile(folder.path() + "/hash-cache.json"));
}

} // namespace

// Returns 2 for wrong usage, 1 when a step throws and 0 once all seeds are written. Seeds written
// before a failure stay in the corpus folder.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    try {
        const Corpus corpus(argv[1]);
        // One scratch folder holds the three stores in subfolders of their own. It has to outlive
        // the calls below and is removed on leaving the block, also when one of them throws.
        const ScratchFolder stores("kelvane-fuzz-seeds-stores");
        addNodeStreams(corpus);
        addIndexStore(corpus, stores.path() + "/IndexStore");
        addSnapshotStore(corpus, stores.path() + "/ReportsStore");
        addPreparedStore(corpus, stores.path() + "/prepared");
        addRecordsInSecondsForm(corpus);
        addSettings(corpus);
        addDatesAndUUIDs(corpus);
        addHashCache(corpus);
    } catch (...) {
        // `describeCurrentException` rethrows to learn the type, so it may be called only while an
        // exception is being handled.
        std::fprintf(stderr, "kelvane-fuzz-seeds: %s\n", describeCurrentException().c_str());
        return 1;
    }
    return 0;
}
