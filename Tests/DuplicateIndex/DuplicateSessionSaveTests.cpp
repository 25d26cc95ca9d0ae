#include "DuplicateIndexFixtures.h"
#include "Support/Concurrency/CancellationError.h"
#include "Support/FileSystemError.h"
#include "TestSupport/FileFaults.h"

#include <fmt/format.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace kelvane::duplicateindex::testing {
namespace {

class HeldRecords final : public DuplicateFileRecordSource {
public:
    explicit HeldRecords(std::vector<DuplicateFileRecord> records) : records_(std::move(records)) {}
    std::size_t size() const override { return records_.size(); }
    std::size_t physicalHints() const override { return records_.size(); }
    DuplicateFileRecord at(std::size_t index) const override { return records_[index]; }

private:
    std::vector<DuplicateFileRecord> records_;
};

std::vector<DuplicateFileRecord> manyRecords(int count) {
    std::vector<DuplicateFileRecord> records;
    for (int index = 0; index < count; ++index)
        records.push_back(fileRecordOf(fmt::format("/data/{:05}", index)));
    return records;
}

std::string recordsName(const UUID& id) {
    return "records/" + id.uuidString() + ".records.json";
}

TEST(DuplicateSessionSave, RecordsWaitBesideTheirPlaceUntilTheCommitListsThemAsASaveWould) {
    StoreFixture fixture;
    auto store = fixture.makeStore();
    store->saveSession(sessionOf(uuid(1)), {fileRecordOf("/data/a")}, {groupOf("g")});
    const std::string manifest = fixture.read("manifest.json");
    // Enough records for several encoded batches.
    const std::vector<DuplicateFileRecord> records = manyRecords(9'000);

    auto save = store->beginSessionSave(uuid(2));
    save->writeRecords(HeldRecords(records));
    EXPECT_TRUE(std::filesystem::exists(fixture.path(recordsName(uuid(2)) + ".tmp")));
    EXPECT_FALSE(std::filesystem::exists(fixture.path(recordsName(uuid(2)))));
    EXPECT_EQ(fixture.read("manifest.json"), manifest);
    EXPECT_EQ(store->sessions().size(), 1u);

    save->commit(sessionOf(uuid(2)), {groupOf("g2")});
    EXPECT_FALSE(std::filesystem::exists(fixture.path(recordsName(uuid(2)) + ".tmp")));
    EXPECT_EQ(store->sessions().size(), 2u);
    auto reloaded = [&] {
        store.reset();
        return fixture.makeStore();
    }();
    EXPECT_EQ(reloaded->records(uuid(2)), records);
    EXPECT_EQ(reloaded->groups(uuid(2)), std::vector{groupOf("g2")});

    StoreFixture other;
    other.makeStore()->saveSession(sessionOf(uuid(2)), records, {groupOf("g2")});
    EXPECT_EQ(fixture.read(recordsName(uuid(2))), other.read(recordsName(uuid(2))));
    const auto completed =
        std::find_if(fixture.log.lines->rbegin(), fixture.log.lines->rend(),
                     [](const LogLine& line) { return line.message == "save session completed"; });
    ASSERT_NE(completed, fixture.log.lines->rend());
    EXPECT_EQ(completed->metadata.at("records"), "9000");
    EXPECT_EQ(completed->metadata.at("physicalHints"), "9000");
}

TEST(DuplicateSessionSave, ASaveThatDoesNotCommitLeavesNoFileAndListsNothing) {
    struct Case {
        std::string name;
        /// Runs the save's steps; throws what the commit throws.
        std::function<void(DuplicateSessionSave&)> steps;
    };
    const HeldRecords records(manyRecords(5'000));
    const std::vector<Case> cases = {
        {"dropped after writing", [&](DuplicateSessionSave& save) { save.writeRecords(records); }},
        {"stopped while writing",
         [&](DuplicateSessionSave& save) {
             std::stop_source stop;
             stop.request_stop();
             save.writeRecords(records, stop.get_token());
             EXPECT_THROW(save.commit(sessionOf(uuid(2)), {}), CancellationError);
         }},
        {"disk full while writing",
         [&](DuplicateSessionSave& save) {
             {
                 kelvane::testing::FileFaults faults({FileOperation::write});
                 faults.refuseFrom(2, ENOSPC);
                 save.writeRecords(records);
             }
             EXPECT_THROW(save.commit(sessionOf(uuid(2)), {}), FileSystemError);
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        StoreFixture fixture;
        auto store = fixture.makeStore();
        store->saveSession(sessionOf(uuid(1)), {fileRecordOf("/data/a")}, {});
        const std::string manifest = fixture.read("manifest.json");
        {
            const auto save = store->beginSessionSave(uuid(2));
            test.steps(*save);
        }
        EXPECT_EQ(folderEntries(fixture.path("records")),
                  std::set<std::string>{uuid(1).uuidString() + ".records.json"});
        EXPECT_EQ(folderEntries(fixture.path("sessions")),
                  std::set<std::string>{uuid(1).uuidString() + ".session.json"});
        EXPECT_EQ(fixture.read("manifest.json"), manifest);
        EXPECT_EQ(store->sessions().size(), 1u);
        EXPECT_FALSE(std::any_of(fixture.log.lines->begin(), fixture.log.lines->end(),
                                 [](const LogLine& line) {
                                     return line.message == "save session completed" &&
                                            line.metadata.at("sessionID") == uuid(2).uuidString();
                                 }));
    }
}

TEST(DuplicateSessionSave, AStoreReadingBesideAnotherProcessWritesNothingAndFailsAtCommit) {
    StoreFixture fixture;
    auto first = fixture.makeStore();
    first->saveSession(sessionOf(uuid(1)), {fileRecordOf("/data/a")}, {});
    auto second = fixture.makeStore();

    auto save = second->beginSessionSave(uuid(2));
    save->writeRecords(HeldRecords({fileRecordOf("/data/b")}));
    EXPECT_EQ(folderEntries(fixture.path("records")),
              std::set<std::string>{uuid(1).uuidString() + ".records.json"});
    try {
        save->commit(sessionOf(uuid(2)), {});
        ADD_FAILURE() << "the commit wrote beside another process";
    } catch (const DuplicateIndexStoreError& error) {
        EXPECT_EQ(error.kind(), DuplicateIndexStoreError::Kind::inUseByAnotherProcess);
    }
    EXPECT_NE(fixture.log.find("save session started"), nullptr);
    EXPECT_EQ(first->sessions().size(), 1u);
}

TEST(DuplicateSessionSave, TheNextLoadRemovesTheRecordsOfASaveKilledBeforeItsCommit) {
    StoreFixture fixture;
    const std::string temporary = fixture.path(recordsName(uuid(2)) + ".tmp");
    const std::string kept = fixture.folder.path() + "/kept";
    {
        auto store = fixture.makeStore();
        store->saveSession(sessionOf(uuid(1)), {fileRecordOf("/data/a")}, {});
        auto save = store->beginSessionSave(uuid(2));
        save->writeRecords(HeldRecords({fileRecordOf("/data/b")}));
        // What a killed process would have left behind.
        std::filesystem::copy_file(temporary, kept);
    }
    std::filesystem::rename(kept, temporary);

    auto restarted = fixture.makeStore();
    EXPECT_EQ(restarted->sessions().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(temporary));
}

} // namespace
} // namespace kelvane::duplicateindex::testing
