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

DuplicateFileRecord record(const std::string& path, std::uint64_t inode) {
    return DuplicateFileRecord(path, path, path.substr(1), 4, {7, inode}, 1,
                               Date::fromSecondsSince1970(1.5), 4096);
}

duplicateindex::DuplicateHashRecord hashRecord(const std::string& id) {
    duplicateindex::DuplicateHashRecord hashed;
    hashed.id = id;
    return hashed;
}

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

    const ScanIndexEntries entries = makeScanIndexEntries(input, id, Date(100));

    EXPECT_EQ(entries.session.id, id);
    EXPECT_EQ(entries.session.eligibleFiles, 3);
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
    EXPECT_EQ(entries.records[2].lastCheckState, DuplicateLastCheckedState::hashFailed);
    EXPECT_EQ(entries.records[2].lastCheckedAt, Date(100));
    ASSERT_EQ(entries.groups.size(), 1U);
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
    input.fullHashRecords = {{"/b", hashRecord("fb")}, {"/d/./e//f", hashRecord("f\"f")}};
    const auto group = [&input](std::string id, std::vector<std::size_t> members) {
        DuplicateGroup made;
        made.id = std::move(id);
        made.proof.sizeInBytes = 4;
        for (const std::size_t member : members)
            made.members.push_back({input.records[member], {}, false});
        made.logicalReclaimableBytes = 4;
        return made;
    };
    // Members out of canonical order, the full hash's id only at a later member, and a path to
    // standardise.
    input.groups = {group("4-ba", {1, 0}), group("4-gd", {3, 2, 0})};
    TemporaryFolder folder;
    const auto store = std::make_shared<duplicateindex::FileBackedDuplicateIndexStore>(
        folder.path(), 24, 1'000, duplicateindex::DuplicateIndexLogger::disabled());
    {
        TaskPool pool;
        ScanIndexSave save(store, pool, input.configuration);
        save.writeRecords(
            {input.records, input.partialHashRecords, input.fullHashRecords, input.failedPaths});
        save.summarise(DuplicateGroupOutline::ofEach(input.groups));
        save.commit(input.summary);
        // The commit runs on the pool, which the scan does not wait for.
        for (int wait = 0; wait < 1'000 && log.find("duplicate index session saved").empty();
             ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    const std::vector<duplicateindex::DuplicateScanSession> sessions = store->sessions();
    ASSERT_EQ(sessions.size(), 1U);
    const std::vector<duplicateindex::DuplicateFileRecord> saved = store->records(sessions[0].id);
    ASSERT_EQ(saved.size(), 4U);
    const ScanIndexEntries entries =
        makeScanIndexEntries(input, sessions[0].id, saved[0].lastCheckedAt);
    const auto encoded = [](const auto& values) {
        std::string text = "[";
        for (const auto& value : values)
            text += (text.size() > 1 ? "," : "") + encodeJson(value, duplicateindex::storeEncoding);
        return text + "]";
    };
    const auto fileOf = [&](const std::string& kind) {
        return folder.path() + "/" + kind + "/" + sessions[0].id.uuidString() + "." + kind +
               ".json";
    };
    EXPECT_EQ(readWholeFile(fileOf("records")), encoded(entries.records));
    EXPECT_EQ(readWholeFile(fileOf("groups")), encoded(entries.groups));
    ASSERT_EQ(entries.groups.size(), 2U);
    EXPECT_EQ(entries.groups[1].fullHashRecordID, "f\"f");
    EXPECT_EQ(saved[2].path, "/d/e/f");
    EXPECT_EQ(saved[2].fullHashRecordID, "f\"f");
}

} // namespace
} // namespace kelvane::duplicateengine
