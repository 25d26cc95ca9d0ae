#include "DuplicateEngine/DuplicateScanPersistence.h"
#include "FileScanFixtures.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace kelvane::duplicateengine
