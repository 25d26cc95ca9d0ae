/*
 * Drives a session save in its separate steps: begin, write the records and the groups, then
 * commit. Until the commit the data lies in .tmp files that neither the manifest nor sessions()
 * knows about. A write step does not throw when it fails: the commit reports the failure. A save
 * dropped or failed before it is committed removes its temporaries, and those of a killed process
 * are left for the next load to clear.
 */
#include "DuplicateIndexFixtures.h"
#include "Support/Concurrency/CancellationError.h"
#include "Support/FileSystemError.h"
#include "TestSupport/FileFaults.h"

#include <fmt/format.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <thread>

namespace kelvane::duplicateindex::testing {
namespace {

// A record source over a vector. at() gives a copy and changes nothing, so one source can serve
// several saves.
class HeldRecords final : public DuplicateFileRecordSource {
public:
    explicit HeldRecords(std::vector<DuplicateFileRecord> records) : records_(std::move(records)) {}
    std::size_t size() const override { return records_.size(); }
    // Each record from fileRecordOf carries a file identity, so the count of hints equals the
    // count of records.
    std::size_t physicalHints() const override { return records_.size(); }
    DuplicateFileRecord at(std::size_t index) const override { return records_[index]; }

private:
    std::vector<DuplicateFileRecord> records_;
};

class HeldGroups final : public DuplicateGroupSummarySource {
public:
    explicit HeldGroups(std::vector<DuplicateGroupSummary> groups) : groups_(std::move(groups)) {}
    std::size_t size() const override { return groups_.size(); }
    DuplicateGroupSummary at(std::size_t index) const override { return groups_[index]; }

private:
    std::vector<DuplicateGroupSummary> groups_;
};

std::vector<DuplicateFileRecord> manyRecords(int count) {
    std::vector<DuplicateFileRecord> records;
    // Padding to five digits makes the order of the texts the order of the numbers, as 00009 comes
    // before 00010. That holds up to 99,999.
    for (int index = 0; index < count; ++index)
        records.push_back(fileRecordOf(fmt::format("/data/{:05}", index)));
    return records;
}

// Relative to the index folder. The same name with ".tmp" added is where the save writes before
// its commit.
std::string recordsName(const UUID& id) {
    return "records/" + id.uuidString() + ".records.json";
}

std::string groupsName(const UUID& id) {
    return "groups/" + id.uuidString() + ".groups.json";
}

std::vector<DuplicateGroupSummary> manyGroups(int count) {
    std::vector<DuplicateGroupSummary> groups;
    for (int index = 0; index < count; ++index)
        groups.push_back(groupOf(fmt::format("g{:05}", index)));
    return groups;
}

TEST(DuplicateSessionSave,
     RecordsAndGroupsWaitBesideTheirPlaceUntilTheCommitListsThemAsASaveWould) {
    StoreFixture fixture;
    auto store = fixture.makeStore();
    store->saveSession(sessionOf(uuid(1)), {fileRecordOf("/data/a")}, {groupOf("g")});
    // Taken before the second save begins, to show later that writing its records and groups
    // leaves the manifest alone.
    const std::string manifest = fixture.read("manifest.json");
    // Enough records and groups for several encoded batches.
    const std::vector<DuplicateFileRecord> records = manyRecords(9'000);
    const std::vector<DuplicateGroupSummary> groups = manyGroups(3'000);

    auto save = store->beginSessionSave(uuid(2));
    {
        // A scan writes its groups while its records are still being written.
        std::jthread groupsWriter([&] { save->writeGroups(HeldGroups(groups)); });
        // Runs on this thread while the other writes the groups. The jthread joins at the end of
        // the block, so both files are complete when the checks begin.
        save->writeRecords(HeldRecords(records));
    }
    // Both temporaries exist and neither final name does, so a load at this moment would find no
    // half-saved session under a real name.
    for (const std::string& name : {recordsName(uuid(2)), groupsName(uuid(2))}) {
        EXPECT_TRUE(std::filesystem::exists(fixture.path(name + ".tmp"))) << name;
        EXPECT_FALSE(std::filesystem::exists(fixture.path(name))) << name;
    }
    EXPECT_EQ(fixture.read("manifest.json"), manifest);
    EXPECT_EQ(store->sessions().size(), 1u);

    // The commit brings the session itself, which the earlier steps did not need: a scan can write
    // its results before the session's final values are known.
    save->commit(sessionOf(uuid(2)));
    for (const std::string& name : {recordsName(uuid(2)), groupsName(uuid(2))})
        EXPECT_FALSE(std::filesystem::exists(fixture.path(name + ".tmp"))) << name;
    EXPECT_EQ(store->sessions().size(), 2u);
    // The old store has to let go of the folder before another opens it, or the new one would find
    // it in use. The lambda puts the reset before the making.
    auto reloaded = [&] {
        store.reset();
        return fixture.makeStore();
    }();
    EXPECT_EQ(reloaded->records(uuid(2)), records);
    EXPECT_EQ(reloaded->groups(uuid(2)), groups);

    // The same session saved in one call into another folder must give the same bytes, so the
    // stepwise way adds no file format of its own.
    StoreFixture other;
    other.makeStore()->saveSession(sessionOf(uuid(2)), records, groups);
    for (const std::string& name : {recordsName(uuid(2)), groupsName(uuid(2))})
        EXPECT_EQ(fixture.read(name), other.read(name)) << name;
    // Searched from the end, because the save of session 1 logged the same message earlier.
    const auto completed =
        std::find_if(fixture.log.lines->rbegin(), fixture.log.lines->rend(),
                     [](const LogLine& line) { return line.message == "save session completed"; });
    ASSERT_NE(completed, fixture.log.lines->rend());
    EXPECT_EQ(completed->metadata.at("records"), "9000");
    EXPECT_EQ(completed->metadata.at("physicalHints"), "9000");
}

TEST(DuplicateSessionSave, ASaveThatDoesNotCommitLeavesNoFileAndListsNothing) {
    struct Case {
        // Used as the trace text, so that a failure in the shared checks below names its case.
        std::string name;
        /// Runs the save's steps; throws what the commit throws.
        std::function<void(DuplicateSessionSave&)> steps;
    };
    const HeldRecords records(manyRecords(5'000));
    // Over a megabyte of text each, so that a refused write comes before the end.
    const std::vector<DuplicateGroupSummary> groups = manyGroups(8'000);
    std::stop_source stopped;
    // Stopped before a save begins, so a step given this token meets the stop for certain and not
    // by timing.
    stopped.request_stop();
    const std::vector<Case> cases = {
        {"dropped after writing",
         [&](DuplicateSessionSave& save) {
             // These steps end without a commit. The save is then destroyed by the caller's block,
             // which has to clear both temporaries.
             save.writeRecords(records);
             save.writeGroups(HeldGroups(groups));
         }},
        {"records stopped while writing",
         [&](DuplicateSessionSave& save) {
             // A stopped write returns normally, and the groups can still be written after it. The
             // CancellationError comes from the commit.
             save.writeRecords(records, stopped.get_token());
             save.writeGroups(HeldGroups(groups));
             EXPECT_THROW(save.commit(sessionOf(uuid(2))), CancellationError);
         }},
        {"groups stopped while writing",
         [&](DuplicateSessionSave& save) {
             save.writeRecords(records);
             save.writeGroups(HeldGroups(groups), stopped.get_token());
             EXPECT_THROW(save.commit(sessionOf(uuid(2))), CancellationError);
         }},
        {"committed without its groups",
         [&](DuplicateSessionSave& save) {
             save.writeRecords(records);
             // A caller's mistake rather than a failure of the disk, hence logic_error: a session
             // must not be listed without its groups.
             EXPECT_THROW(save.commit(sessionOf(uuid(2))), std::logic_error);
         }},
        {"disk full while writing the records",
         [&](DuplicateSessionSave& save) {
             {
                 // Counts write operations alone, so creating or removing a file is not refused.
                 // The first write passes and the second fails with ENOSPC, which leaves a partly
                 // written temporary to clean up.
                 kelvane::testing::FileFaults faults({FileOperation::write});
                 faults.refuseFrom(2, ENOSPC);
                 save.writeRecords(records);
             }
             // The disk works again here, and yet the commit must fail, because the save remembers
             // the refused write of the records.
             save.writeGroups(HeldGroups(groups));
             EXPECT_THROW(save.commit(sessionOf(uuid(2))), FileSystemError);
         }},
        {"disk full while writing the groups",
         [&](DuplicateSessionSave& save) {
             save.writeRecords(records);
             {
                 // The same fault on the other file, with the records already written in full:
                 // those have to go too.
                 kelvane::testing::FileFaults faults({FileOperation::write});
                 faults.refuseFrom(2, ENOSPC);
                 save.writeGroups(HeldGroups(groups));
             }
             EXPECT_THROW(save.commit(sessionOf(uuid(2))), FileSystemError);
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        StoreFixture fixture;
        auto store = fixture.makeStore();
        store->saveSession(sessionOf(uuid(1)), {fileRecordOf("/data/a")}, {});
        const std::string manifest = fixture.read("manifest.json");
        {
            // The block ends the save's life before the folders are looked at, since dropping it
            // is what clears the files in the first case.
            const auto save = store->beginSessionSave(uuid(2));
            test.steps(*save);
        }
        // Comparing the whole listing finds a leftover under whatever name, temporary or final.
        EXPECT_EQ(folderEntries(fixture.path("records")),
                  std::set<std::string>{uuid(1).uuidString() + ".records.json"});
        EXPECT_EQ(folderEntries(fixture.path("sessions")),
                  std::set<std::string>{uuid(1).uuidString() + ".session.json"});
        EXPECT_EQ(folderEntries(fixture.path("groups")),
                  std::set<std::string>{uuid(1).uuidString() + ".groups.json"});
        EXPECT_EQ(fixture.read("manifest.json"), manifest);
        EXPECT_EQ(store->sessions().size(), 1u);
        EXPECT_FALSE(std::any_of(fixture.log.lines->begin(), fixture.log.lines->end(),
                                 [](const LogLine& line) {
                                     // The message is compared first, so at() is asked for a
                                     // sessionID just on lines of finished saves. Other lines may
                                     // lack that key, and at() would throw.
                                     return line.message == "save session completed" &&
                                            line.metadata.at("sessionID") == uuid(2).uuidString();
                                 }));
    }
}

TEST(DuplicateSessionSave, AStoreReadingBesideAnotherProcessWritesNothingAndFailsAtCommit) {
    StoreFixture fixture;
    auto first = fixture.makeStore();
    first->saveSession(sessionOf(uuid(1)), {fileRecordOf("/data/a")}, {});
    // The first store is still alive and holds the folder, so this one can read but not write.
    auto second = fixture.makeStore();

    auto save = second->beginSessionSave(uuid(2));
    // Neither step throws or writes a file, so a scan can run to its end and learn of the refusal
    // at the commit.
    save->writeRecords(HeldRecords({fileRecordOf("/data/b")}));
    save->writeGroups(HeldGroups({groupOf("g2")}));
    EXPECT_EQ(folderEntries(fixture.path("records")),
              std::set<std::string>{uuid(1).uuidString() + ".records.json"});
    EXPECT_EQ(folderEntries(fixture.path("groups")),
              std::set<std::string>{uuid(1).uuidString() + ".groups.json"});
    // Caught by hand to look at the error's kind. An exception of another type would leave the
    // test and fail it.
    try {
        save->commit(sessionOf(uuid(2)));
        ADD_FAILURE() << "the commit wrote beside another process";
    } catch (const DuplicateIndexStoreError& error) {
        EXPECT_EQ(error.kind(), DuplicateIndexStoreError::Kind::inUseByAnotherProcess);
    }
    EXPECT_NE(fixture.log.find("save session started"), nullptr);
    EXPECT_EQ(first->sessions().size(), 1u);
}

TEST(DuplicateSessionSave, TheNextLoadRemovesTheFilesOfASaveKilledBeforeItsCommit) {
    StoreFixture fixture;
    // The names the save writes to before its commit, which the restarted store has to recognise
    // as leftovers.
    const std::vector<std::string> temporaries = {fixture.path(recordsName(uuid(2)) + ".tmp"),
                                                  fixture.path(groupsName(uuid(2)) + ".tmp")};
    // Outside the index folder, so that neither the save nor the store touches the copies.
    const auto keptOf = [&](std::size_t index) {
        return fixture.folder.path() + "/kept" + std::to_string(index);
    };
    {
        auto store = fixture.makeStore();
        store->saveSession(sessionOf(uuid(1)), {fileRecordOf("/data/a")}, {});
        // Declared after the store, so the save is dropped first at the end of the block and
        // removes its own temporaries. That is why copies are taken while it lives.
        auto save = store->beginSessionSave(uuid(2));
        save->writeRecords(HeldRecords({fileRecordOf("/data/b")}));
        save->writeGroups(HeldGroups({groupOf("g2")}));
        // What a killed process would have left behind.
        for (std::size_t index = 0; index < temporaries.size(); ++index)
            std::filesystem::copy_file(temporaries[index], keptOf(index));
    }
    // Put back once the store is closed, so the folder looks as if the process had died between
    // its writes and its commit.
    for (std::size_t index = 0; index < temporaries.size(); ++index)
        std::filesystem::rename(keptOf(index), temporaries[index]);

    auto restarted = fixture.makeStore();
    // The load cleans up after the killed save without listing it.
    EXPECT_EQ(restarted->sessions().size(), 1u);
    for (const std::string& temporary : temporaries)
        EXPECT_FALSE(std::filesystem::exists(temporary)) << temporary;
}

} // namespace
} // namespace kelvane::duplicateindex::testing
