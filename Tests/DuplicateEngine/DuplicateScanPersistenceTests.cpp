/*
 * Checks how a scan's result becomes duplicate index entries and how those are saved. The first
 * test calls makeScanIndexEntries directly and checks chosen fields; the other two run
 * ScanIndexSave against a file-backed store in a temporary folder and compare its files with what
 * makeScanIndexEntries makes. saveAndReadBack drives that path: records, then groups, then the
 * commit, then a wait for the message that the commit logs. The input's configuration must
 * therefore log to the same ScanLog that the helper is given.
 */
#include "DuplicateEngine/DuplicateScanPersistence.h"
#include "DuplicateIndex/DuplicateIndexJson.h"
#include "DuplicateIndex/FileBackedDuplicateIndexStore.h"
#include "FileScanFixtures.h"
#include "Support/StoreFiles.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace kelvane::duplicateengine {
namespace {

using namespace kelvane::testing;
using duplicateindex::DuplicateLastCheckedState;

// The name is the path without its first character, so `path` must not be empty: substr(1) would
// throw. Device 7 comes back as the volume identifier "dev:7", and the date of 1.5 seconds as
// 1,500,000,000 nanoseconds.
DuplicateFileRecord record(const std::string& path, std::uint64_t inode) {
    return DuplicateFileRecord(path, path, path.substr(1), 4, {7, inode}, 1,
                               Date::fromSecondsSince1970(1.5), 4096);
}

// Fills in the id alone, because the entries these tests check refer to a hash by its id.
duplicateindex::DuplicateHashRecord hashRecord(const std::string& id) {
    duplicateindex::DuplicateHashRecord hashed;
    hashed.id = id;
    return hashed;
}

/// The JSON array of `values`, each as the writer encodes it.
template <typename Values>
std::string encoded(const Values& values) {
    // The text is one character long until the first value is added, so the comma goes only
    // between values: none gives "[]", two give "[a,b]". There is no other spacing, as the result
    // is compared with a file byte for byte.
    std::string text = "[";
    for (const auto& value : values)
        text += (text.size() > 1 ? "," : "") + encodeJson(value, duplicateindex::storeEncoding);
    return text + "]";
}

/// What a scan's save left in a store in `folder`: the session's files, its records read back,
/// and the entries makeScanIndexEntries makes of the same input with the same time.
struct SavedSession {
    std::string recordsFile;
    std::string groupsFile;
    std::vector<duplicateindex::DuplicateFileRecord> records;
    ScanIndexEntries entries;
};

// `log` must be the one behind input.configuration's logger. With another log the wait below would
// run to its limit even after a good save.
SavedSession saveAndReadBack(const ScanPersistenceInput& input, const std::string& folder,
                             ScanLog& log) {
    const auto store = std::make_shared<duplicateindex::FileBackedDuplicateIndexStore>(
        folder, 24, 1'000, duplicateindex::DuplicateIndexLogger::disabled());
    {
        // Declared before the save that uses it, so the save is destroyed first. Both are gone at
        // the end of this block, before the store is read.
        TaskPool pool;
        ScanIndexSave save(store, pool, input.configuration);
        save.writeRecords(
            {input.records, input.partialHashRecords, input.fullHashRecords, input.failedPaths});
        save.summarise(DuplicateGroupOutline::ofEach(input.groups));
        // The wait that follows makes at most 1,000 sleeps of 10 ms, about ten seconds, and then
        // goes on regardless, so a commit that never finishes fails the session check instead of
        // hanging the test.
        save.commit(input.summary);
        // The commit runs on the pool, which the scan does not wait for.
        for (int wait = 0; wait < 1'000 && log.find("duplicate index session saved").empty();
             ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const std::vector<duplicateindex::DuplicateScanSession> sessions = store->sessions();
    // Throws because gtest's ASSERT macros work only in functions that return void; the exception
    // still fails the calling test.
    if (sessions.size() != 1)
        throw std::runtime_error("the save left no single session");
    std::vector<duplicateindex::DuplicateFileRecord> records = store->records(sessions[0].id);
    // The save picks its own check time, so the expected entries borrow it from the first record
    // read back. Any other time would make the byte comparison fail. With no records there is
    // nothing to borrow, and a default date stands in.
    const Date checkedAt = records.empty() ? Date() : records[0].lastCheckedAt;
    // The kind appears twice in the path: "records" gives <folder>/records/<session
    // id>.records.json.
    const auto fileOf = [&](const std::string& kind) {
        return folder + "/" + kind + "/" + sessions[0].id.uuidString() + "." + kind + ".json";
    };
    // The session id also comes from the store, since the caller never sees the one the save
    // chose. Moving `records` here is harmless to the last field: checkedAt is already a copy.
    return {readWholeFile(fileOf("records")), readWholeFile(fileOf("groups")), std::move(records),
            makeScanIndexEntries(input, sessions[0].id, checkedAt)};
}

// `members` holds indices into `records`, and their order becomes the member order, which lets a
// test put a file without a full hash first. Each index must be in range, as it is not checked.
DuplicateGroup groupOf(std::string id, const std::vector<DuplicateFileRecord>& records,
                       const std::vector<std::size_t>& members) {
    DuplicateGroup made;
    made.id = std::move(id);
    made.proof.sizeInBytes = 4;
    for (const std::size_t member : members)
        made.members.push_back({records[member], {}, false});
    made.logicalReclaimableBytes = 4;
    return made;
}

// The three files cover three cases: /a has only a partial hash, /b has both, and /c has none and
// is listed as failed.
TEST(DuplicateScanPersistenceTests, RecordsStatesAndHashIdentifiersOfEachFileAndGroup) {
    ScanLog log;
    ScanPersistenceInput input{
        "/root", {},     {record("/a", 1), record("/b", 2), record("/c", 3)}, {}, {},
        {},      {"/c"}, scanConfiguration("/home", log.logger(), 1, 65'536)};
    input.summary.eligibleFiles = 3;
    input.partialHashRecords = {{"/a", hashRecord("pa")}, {"/b", hashRecord("pb")}};
    input.fullHashRecords = {{"/b", hashRecord("fb")}};
    DuplicateGroup group;
    group.id = "4-ab";
    group.proof.sizeInBytes = 4;
    group.members = {{record("/a", 1), {}, false}, {record("/b", 2), {}, true}};
    group.logicalReclaimableBytes = 4;
    input.groups = {group};
    const UUID id = UUID::random();

    // Passing a known id and time lets the checks below compare both exactly.
    const ScanIndexEntries entries = makeScanIndexEntries(input, id, Date(100));

    EXPECT_EQ(entries.session.id, id);
    EXPECT_EQ(entries.session.eligibleFiles, 3);
    // The chunk size is part of the version name: the configuration's partial chunk of 65,536
    // bytes ends it.
    EXPECT_EQ(entries.session.hashAlgorithmVersions.at(duplicateindex::DuplicateHashScope::partial)
                  .rawValue,
              "sha256-partial-v1-chunk-65536");
    ASSERT_EQ(entries.records.size(), 3U);
    EXPECT_EQ(entries.records[0].partialHashRecordID, "pa");
    EXPECT_EQ(entries.records[0].fullHashRecordID, std::nullopt);
    EXPECT_EQ(entries.records[0].modifiedAtNanoseconds, 1'500'000'000);
    EXPECT_EQ(entries.records[0].volumeIdentifier, "dev:7");
    EXPECT_EQ(entries.records[1].fullHashRecordID, "fb");
    EXPECT_EQ(entries.records[1].lastCheckState, DuplicateLastCheckedState::valid);
    // Being in failedPaths is what turns the state to hashFailed; /b, which is not listed, stays
    // valid.
    EXPECT_EQ(entries.records[2].lastCheckState, DuplicateLastCheckedState::hashFailed);
    EXPECT_EQ(entries.records[2].lastCheckedAt, Date(100));
    ASSERT_EQ(entries.groups.size(), 1U);
    // /a comes first in the group but has no full hash, so the group's id is taken from /b.
    EXPECT_EQ(entries.groups[0].fullHashRecordID, "fb");
    EXPECT_EQ(entries.groups[0].memberPaths, (std::vector<std::string>{"/a", "/b"}));
    EXPECT_EQ(entries.groups[0].memberCount, 2);
}

TEST(DuplicateScanPersistenceTests, SavedRecordsAreTheMadeRecordsAsTheWriterEncodesThem) {
    // The save writes each record from the scan's own fields: its file must hold, byte for byte,
    // the records makeScanIndexEntries makes, encoded one by one.
    ScanLog log;
    ScanPersistenceInput input{
        "/root", {}, {}, {}, {}, {}, {"/b"}, scanConfiguration("/home", log.logger(), 1, 65'536)};
    // The last two records hold the awkward values: a path with "." and an empty segment, a
    // modification time given directly in nanoseconds, a quote and a newline to escape, the byte
    // E9 that is not valid UTF-8 there, and the largest 64-bit device number.
    input.records = {
        record("/a", 1),
        record("/b", 2),
        DuplicateFileRecord("/d/./e//f", "/d/./e//f", "f", 9, {3, 4}, 2, std::nullopt, std::nullopt,
                            std::nullopt, std::nullopt, 1'798'633'121'682'141'677LL),
        DuplicateFileRecord("/g/\"h\"\n\xC3\xA9\xE9", "/g/\"h\"\n\xC3\xA9\xE9",
                            "\"h\"\n\xC3\xA9\xE9", 0, {~0ULL, 0}, 0),
    };
    // Records marked as the walk marks them beside unmarked ones, so a group of each is written.
    input.records[0].standardPath.known = true;
    input.records[1].standardPath.known = true;
    input.partialHashRecords = {{"/a", hashRecord("scope=partial|path=L2E=/+")},
                                {"/b", hashRecord("pb")}};
    // Hashes are keyed by the path as the scan spelled it, "/d/./e//f", although the record is
    // saved under "/d/e/f". The quote in the id has to be escaped in the file too.
    input.fullHashRecords = {{"/b", hashRecord("fb")}, {"/d/./e//f", hashRecord("f\"f")}};
    // Members out of canonical order, the full hash's id only at a later member, and a path to
    // standardise.
    input.groups = {groupOf("4-ba", input.records, {1, 0}),
                    groupOf("4-gd", input.records, {3, 2, 0})};
    TemporaryFolder folder;
    const SavedSession saved = saveAndReadBack(input, folder.path(), log);
    const ScanIndexEntries& entries = saved.entries;
    // Equal bytes prove only that the two ways of making the records agree, so the checks after
    // these pin some values outright.
    EXPECT_EQ(saved.recordsFile, encoded(entries.records));
    EXPECT_EQ(saved.groupsFile, encoded(entries.groups));
    ASSERT_EQ(entries.groups.size(), 2U);
    // The group's members are records 3, 2 and 0, and only record 2 has a full hash.
    EXPECT_EQ(entries.groups[1].fullHashRecordID, "f\"f");
    EXPECT_EQ(saved.records[2].path, "/d/e/f");
    EXPECT_EQ(saved.records[2].fullHashRecordID, "f\"f");
}

TEST(DuplicateScanPersistenceTests, ManyRecordsAnsweredByTheCacheAreSavedEachWithItsOwnIDs) {
    // Hundreds of records, written in several pieces at once, whose ids come from cached hits
    // found by their paths' hashes: each record and group must carry the ids of its own path.
    // Every fifth record has no partial hit and every third no full one, so some groups' first
    // member has none either.
    ScanLog log;
    ScanPersistenceInput input{
        "/root", {}, {}, {}, {}, {}, {}, scanConfiguration("/home", log.logger(), 1, 65'536)};
    constexpr std::size_t count = 700;
    for (std::size_t index = 0; index < count; ++index)
        input.records.push_back(record("/r/" + std::to_string(index) + "\"\x01\xE9", index + 1));
    // Size, time and identity repeat what record() gives the file; the scope and the index are
    // what set one key apart from another.
    const auto key = [&](duplicateindex::DuplicateHashScope scope, std::size_t index) {
        const DuplicateFileRecord& file = input.records[index];
        return duplicateindex::DuplicateHashCacheKey::make(
            scope, file.path, file.sizeInBytes, 1'500'000'000,
            duplicateindex::DuplicateFileIdentitySnapshot{7, file.identity.inode}, std::nullopt,
            {"algorithm-v1"}, {"policy-v1"});
    };
    // One hit serves for every file, so the digest cannot tell records apart: a mixed-up id shows
    // only through the key.
    const duplicateindex::DuplicateHashCacheHit hit{"sha256", std::string(64, 'a'), 4, Date(1),
                                                    Date(2)};
    for (std::size_t index = 0; index < count; ++index) {
        // Index 0 gets neither hit, 5 only a full one, 3 only a partial one and 1 both.
        if (index % 5 != 0)
            input.partialHashRecords.assignCachedHit(
                key(duplicateindex::DuplicateHashScope::partial, index), hit,
                input.records[index].path);
        if (index % 3 != 0)
            input.fullHashRecords.assignCachedHit(
                key(duplicateindex::DuplicateHashScope::full, index), hit,
                input.records[index].path);
    }
    // Starts at 0, 7, 14 and so on up to 693, which makes 100 groups of two neighbouring records.
    for (std::size_t first = 0; first + 1 < count; first += 7)
        input.groups.push_back(groupOf(std::to_string(first), input.records, {first, first + 1}));

    TemporaryFolder folder;
    const SavedSession saved = saveAndReadBack(input, folder.path(), log);
    EXPECT_EQ(saved.recordsFile, encoded(saved.entries.records));
    EXPECT_EQ(saved.groupsFile, encoded(saved.entries.groups));
    ASSERT_EQ(saved.records.size(), count);
    for (std::size_t index = 0; index < count; ++index) {
        // The expected id is the key's canonical text, or nothing where no hit was assigned.
        const auto idOf = [&](duplicateindex::DuplicateHashScope scope, bool has) {
            return has ? std::optional(key(scope, index).canonicalString()) : std::nullopt;
        };
        EXPECT_EQ(saved.records[index].partialHashRecordID,
                  idOf(duplicateindex::DuplicateHashScope::partial, index % 5 != 0))
            << index;
        EXPECT_EQ(saved.records[index].fullHashRecordID,
                  idOf(duplicateindex::DuplicateHashScope::full, index % 3 != 0))
            << index;
    }
    ASSERT_EQ(saved.entries.groups.size(), input.groups.size());
    for (std::size_t group = 0; group < input.groups.size(); ++group) {
        const std::size_t first = 7 * group;
        // Of two neighbouring indices at most one is a multiple of 3, so each group has a member
        // with a full hit. Group 1 starts at 7 and uses 7; group 3 starts at 21, which has none,
        // and uses 22.
        const std::size_t withHit = first % 3 != 0 ? first : first + 1;
        EXPECT_EQ(saved.entries.groups[group].fullHashRecordID,
                  key(duplicateindex::DuplicateHashScope::full, withHit).canonicalString())
            << group;
    }
}

} // namespace
} // namespace kelvane::duplicateengine
