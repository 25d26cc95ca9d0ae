/*
 * Checks the file-backed store from outside: tests save through it, then compare, damage or delete
 * files in its folder, open another store there and see what it answers, logs and writes. A store
 * loads at the first call that needs its data, not when it is made. Files that cannot be decoded
 * are set aside under a .corrupt- name and reported as diagnostics, while the intact ones stay in
 * use. One store at a time may write in a folder, so most tests close the first before they open
 * the next.
 */
#include "DuplicateIndex/DuplicateIndexJson.h"
#include "DuplicateIndexFixtures.h"
#include "Support/Concurrency/CancellationError.h"
#include "Support/FileSystemError.h"
#include "TestSupport/FileFaults.h"

#include <fmt/format.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace kelvane::duplicateindex::testing {
namespace {

// Names relative to the index folder, the same in the golden folder. The store also writes
// artifact-checks.json, which is not compared here.
const std::vector<std::string> indexFiles = {
    "manifest.json",
    "hash-cache.bin",
    "ignore-rules.json",
    "review-state.json",
    "sessions/00000000-0000-4000-8000-000000000001.session.json",
    "records/00000000-0000-4000-8000-000000000001.records.json",
    "groups/00000000-0000-4000-8000-000000000001.groups.json",
};

std::string goldenFolder() {
    // Without the variable the path is relative, so the tests then have to run from the folder
    // that holds "Tests".
    const char* tests = std::getenv("KELVANE_TEST_SOURCE_DIR");
    return std::string(tests ? tests : "Tests") + "/DuplicateIndex/Fixtures/golden-index";
}

/// The hash cache of the golden index as earlier versions wrote it, in JSON.
std::string legacyHashCacheFile() {
    const char* tests = std::getenv("KELVANE_TEST_SOURCE_DIR");
    return std::string(tests ? tests : "Tests") + "/DuplicateIndex/Fixtures/hash-cache-v1.json";
}

// Tells whether a file was replaced: a store that writes a temporary and renames it into place
// gives the name a new inode, while a file left alone keeps its own. A failed stat is recorded as
// a test failure and gives 0.
ino_t inodeOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_ino;
}

// These values and the golden files belong together: a change here shows as a difference in the
// stored bytes, so the golden files have to change with it.
void fillFixtureIndex(DuplicateIndexStoreType& store) {
    store.saveSession(sessionOf(uuid(1)), {fileRecordOf("/data/a"), fileRecordOf("/data/b")},
                      {groupOf("group-1")});
    // Saved out of order, with a later date for "/data/a". Tests of the older JSON cache rely on
    // these two records as well.
    store.saveHashRecords({hashRecordOf("/data/b"), hashRecordOf("/data/a", 700'000'100)});
    // The first path has a "./" part and a trailing slash, and the second rule has no reason text,
    // so the golden file covers both an unusual path and an absent field.
    store.saveIgnoreRules(
        {DuplicateIgnoreRule::make(uuid(2), "/data/./cache/", Date(700'000'000), "build output"),
         DuplicateIgnoreRule::make(uuid(3), "/archive", Date(700'000'000), std::nullopt)});
    store.saveReviewStates({DuplicateReviewGroupUserState::make(
                                DuplicateReviewGroupStateKey::make(4096, "sha256", emptyDigest,
                                                                   {"/data/a", "/data/b"}),
                                DuplicateReviewQueueState::reviewed, "/data/./a", Date(700'000'000),
                                Date(700'000'200), "keep-newest"),
                            reviewStateOf("exact-file-v1:0", DuplicateReviewQueueState::blocked)});
}

TEST(DuplicateIndexStore, WritesTheGoldenFilesAndReadsThemBackEqual) {
    StoreFixture fixture;
    auto store = fixture.makeStore();
    fillFixtureIndex(*store);
    // Compared as bytes, so a change in key order, spacing or date form fails even if it would
    // still decode to equal values.
    for (const std::string& name : indexFiles)
        EXPECT_EQ(fixture.read(name), fileContents(goldenFolder() + "/" + name)) << name;

    // Answers of the store that saved, kept to compare with those of one that has just the files
    // to go by.
    const auto sessions = store->sessions();
    const auto records = store->records(uuid(1));
    const auto groups = store->groups(uuid(1));
    const auto hashRecords = store->allHashRecords();
    const auto rules = store->ignoreRules();
    const auto states = store->reviewStates();
    // Lets go of the folder, so the next store opens it as its sole user.
    store.reset();
    auto reloaded = fixture.makeStore();
    EXPECT_EQ(reloaded->sessions(), sessions);
    EXPECT_EQ(reloaded->records(uuid(1)), records);
    EXPECT_EQ(reloaded->groups(uuid(1)), groups);
    EXPECT_EQ(reloaded->allHashRecords(), hashRecords);
    EXPECT_EQ(reloaded->ignoreRules(), rules);
    EXPECT_EQ(reloaded->reviewStates(), states);
    EXPECT_TRUE(reloaded->diagnostics().empty());
}

TEST(DuplicateIndexStore, FirstRunCreatesTheFoldersAndLoadsOnce) {
    StoreFixture fixture;
    auto store = fixture.makeStore();
    // Asking for diagnostics does not start the load, as the still missing folder below shows.
    EXPECT_TRUE(store->diagnostics().empty());
    EXPECT_FALSE(fixture.exists("sessions"));
    // The first question about sessions loads the index and creates the three folders.
    EXPECT_TRUE(store->sessions().empty());
    for (const char* folder : {"sessions", "records", "groups"})
        EXPECT_TRUE(fixture.exists(folder)) << folder;
    ASSERT_TRUE(fixture.log.find("load started"));
    EXPECT_EQ(fixture.log.find("load started")->metadata.at("rootExists"), "false");
    ASSERT_TRUE(fixture.log.find("load completed without manifest"));
    EXPECT_EQ(fixture.log.find("load completed without manifest")->metadata.at("sessions"), "0");
    // An id the index does not hold is no error, and asking for it must not load a second time.
    store->records(uuid(9));
    EXPECT_EQ(std::count_if(fixture.log.lines->begin(), fixture.log.lines->end(),
                            [](const LogLine& line) { return line.message == "load started"; }),
              1);
    EXPECT_TRUE(store->diagnostics().empty());
}

TEST(DuplicateIndexStore, RetentionKeepsTheNewestSessionsAndDeletesOnlyTheirFiles) {
    StoreFixture fixture;
    // Room for one session: saving the second retires the first together with its session and
    // records files.
    auto store = fixture.makeStore(1);
    store->saveSession(sessionOf(uuid(1)), {fileRecordOf("/data/a")}, {groupOf("g")});
    store->saveSession(sessionOf(uuid(2)), {}, {});
    EXPECT_EQ(store->sessions(), std::vector{sessionOf(uuid(2))});
    EXPECT_EQ(folderEntries(fixture.path("sessions")),
              std::set<std::string>{uuid(2).uuidString() + ".session.json"});
    EXPECT_TRUE(folderEntries(fixture.path("records")).size() == 1);

    // Saving an id again moves it to the end.
    store.reset();
    // Session 2 is already in the folder. Saving 3 gives the order 2, 3, and saving 2 again gives
    // 3, 2, still two sessions and not three.
    auto wide = fixture.makeStore(3);
    wide->saveSession(sessionOf(uuid(3)), {}, {});
    wide->saveSession(sessionOf(uuid(2)), {}, {});
    const auto sessions = wide->sessions();
    ASSERT_EQ(sessions.size(), 2u);
    EXPECT_EQ(sessions.back().id, uuid(2));
}

TEST(DuplicateIndexStore, LoadDropsVanishedSessionsAndSetsUnreadableOnesAside) {
    StoreFixture fixture;
    {
        auto store = fixture.makeStore();
        for (int number = 1; number <= 3; ++number)
            store->saveSession(sessionOf(uuid(number)), {fileRecordOf("/data/a")}, {groupOf("g")});
    }
    // Three kinds of damage, one to each session: 1 loses its session file, 2 has one that cannot
    // be decoded, and 3 keeps its session file but has unreadable records.
    std::filesystem::remove(fixture.path("sessions/" + uuid(1).uuidString() + ".session.json"));
    writeRawFile(fixture.path("sessions/" + uuid(2).uuidString() + ".session.json"), "{broken");
    writeRawFile(fixture.path("records/" + uuid(3).uuidString() + ".records.json"), "[1]");
    // Its stem is not an id, so the load leaves it alone, while the .tmp file beside it is removed
    // as a leftover.
    writeRawFile(fixture.path("sessions/not-a-uuid.session.json"), "{}");
    writeRawFile(fixture.path("sessions/leftover.tmp"), "");
    writeRawFile(fixture.path("hash-cache.bin.tmp"), "");
    writeRawFile(fixture.path("notes.json.tmp"), "");

    auto store = fixture.makeStore();
    EXPECT_EQ(store->sessions(), std::vector{sessionOf(uuid(3))});
    // The hash cache's interrupted write goes; a temporary name the store never writes stays.
    EXPECT_FALSE(fixture.exists("hash-cache.bin.tmp"));
    EXPECT_TRUE(fixture.exists("notes.json.tmp"));
    // Damaged records cost the session its records alone: it stays listed and its groups can still
    // be read.
    EXPECT_TRUE(store->records(uuid(3)).empty());
    EXPECT_EQ(store->groups(uuid(3)).size(), 1u);

    const auto sessionFiles = folderEntries(fixture.path("sessions"));
    EXPECT_TRUE(sessionFiles.contains("not-a-uuid.session.json"));
    EXPECT_FALSE(sessionFiles.contains("leftover.tmp"));
    // Counted by part of the name, because what follows ".corrupt-" differs from one setting aside
    // to another.
    EXPECT_EQ(std::count_if(sessionFiles.begin(), sessionFiles.end(),
                            [](const std::string& name) {
                                return name.find(".session.json.corrupt-") != std::string::npos;
                            }),
              1);
    // The vanished session's companions go; the unreadable one's stay for a later look.
    const auto recordFiles = folderEntries(fixture.path("records"));
    EXPECT_FALSE(recordFiles.contains(uuid(1).uuidString() + ".records.json"));
    EXPECT_TRUE(recordFiles.contains(uuid(2).uuidString() + ".records.json"));
    // The load wrote the manifest again without the vanished session, so the next load does not
    // look for it.
    EXPECT_EQ(fixture.read("manifest.json").find(uuid(1).uuidString()), std::string::npos);

    std::vector<std::string> messages;
    for (const auto& diagnostic : store->diagnostics())
        messages.push_back(std::string(rawValue(diagnostic.level)) + " " + diagnostic.message);
    // In the order of the sessions. A missing file is reported at debug level, since nothing
    // readable was lost with it, and an undecodable one as a warning.
    EXPECT_EQ(messages, (std::vector<std::string>{"debug session artifact missing",
                                                  "warn session artifact decode failed",
                                                  "warn records artifact decode failed"}));
}

TEST(DuplicateIndexStore, RecordsAreReadFromTheirFileWhenAskedAndADamagedOneIsSetAside) {
    StoreFixture fixture;
    const std::vector<DuplicateFileRecord> saved{fileRecordOf("/data/a"), fileRecordOf("/data/b")};
    {
        auto store = fixture.makeStore();
        store->saveSession(sessionOf(uuid(1)), saved, {groupOf("g")});
        store->saveSession(sessionOf(uuid(2)), saved, {});
        // The store that saved them must give the same records as a later one that reads the file.
        EXPECT_EQ(store->records(uuid(1)), saved);
    }
    auto store = fixture.makeStore();
    EXPECT_EQ(store->sessions().size(), 2u);
    EXPECT_EQ(store->records(uuid(1)), saved);
    // Damaged after the load checked it: answered empty from then on, as a load would have.
    writeRawFile(fixture.path("records/" + uuid(2).uuidString() + ".records.json"), "[1]");
    // The first call meets the damage and sets the file aside. The second finds no file, answers
    // empty again and adds no further diagnostic.
    EXPECT_TRUE(store->records(uuid(2)).empty());
    EXPECT_TRUE(store->records(uuid(2)).empty());
    // Damage to one session's file leaves the other session's records readable.
    EXPECT_EQ(store->records(uuid(1)), saved);
    std::vector<std::string> messages;
    for (const auto& diagnostic : store->diagnostics())
        messages.push_back(diagnostic.message);
    EXPECT_EQ(messages, std::vector<std::string>{"records artifact decode failed"});
    const auto recordFiles = folderEntries(fixture.path("records"));
    EXPECT_FALSE(recordFiles.contains(uuid(2).uuidString() + ".records.json"));
    EXPECT_EQ(std::count_if(recordFiles.begin(), recordFiles.end(),
                            [](const std::string& name) {
                                return name.find(".records.json.corrupt-") != std::string::npos;
                            }),
              1);
}

TEST(DuplicateIndexStore, GroupsAreReadFromTheirFileWhenAskedAndADamagedOneIsSetAside) {
    StoreFixture fixture;
    const std::vector<DuplicateGroupSummary> saved{groupOf("g1"), groupOf("g2")};
    {
        auto store = fixture.makeStore();
        store->saveSession(sessionOf(uuid(1)), {}, saved);
        // Read back before the store closes, then again from a new store below.
        EXPECT_EQ(store->groups(uuid(1)), saved);
    }
    auto store = fixture.makeStore();
    EXPECT_EQ(store->groups(uuid(1)), saved);
    // Damaged after the load checked it: answered empty from then on, as a load would have.
    const std::string name = uuid(1).uuidString() + ".groups.json";
    // Valid JSON whose element is not a group, so it is the decoding of the element that fails and
    // not the parsing.
    writeRawFile(fixture.path("groups/" + name), "[1]");
    // Asked twice for the same reason as with records: the file is gone after the first call, and
    // the report must stay a single one.
    EXPECT_TRUE(store->groups(uuid(1)).empty());
    EXPECT_TRUE(store->groups(uuid(1)).empty());
    ASSERT_EQ(store->diagnostics().size(), 1u);
    EXPECT_EQ(store->diagnostics()[0].message, "groups artifact decode failed");
    EXPECT_FALSE(folderEntries(fixture.path("groups")).contains(name));
}

/// The record count the load logged for the session `id`.
std::string loggedRecordCount(const LogCapture& log, const UUID& id) {
    // The first match wins, so when a fixture's log holds several loads of a session this gives
    // the oldest. "none" means that no load logged it.
    for (const LogLine& line : *log.lines) {
        if (line.message == "session artifacts loaded" &&
            line.metadata.at("sessionID") == id.uuidString())
            return line.metadata.at("records");
    }
    return "none";
}

std::string recordsFile(const UUID& id) {
    return "records/" + id.uuidString() + ".records.json";
}

TEST(DuplicateIndexStore, ALoadReadsWholeOnlyTheArtifactsThatChangedSinceTheyWereChecked) {
    StoreFixture fixture;
    {
        auto store = fixture.makeStore();
        for (int number = 1; number <= 3; ++number)
            store->saveSession(sessionOf(uuid(number)),
                               {fileRecordOf("/data/a"), fileRecordOf("/data/b")}, {groupOf("g")});
    }
    // A count the checks give for a file that is as they saw it is taken unread.
    nlohmann::json checks = parseJson(fixture.read("artifact-checks.json"));
    ASSERT_EQ(checks["checks"].size(), 3u);
    // Each file holds 2 records, so a logged 7 can only come from the checks and proves that the
    // load did not count the records itself.
    for (auto& check : checks["checks"])
        check["recordCount"] = 7;
    writeRawFile(fixture.path("artifact-checks.json"), checks.dump());
    // Still readable, but no longer the file the check describes, so the load has to read it and
    // finds 1 record.
    writeRawFile(fixture.path(recordsFile(uuid(2))),
                 encodeJson(std::vector{fileRecordOf("/data/c")}, storeEncoding));
    writeRawFile(fixture.path("groups/" + uuid(3).uuidString() + ".groups.json"), "[1]");

    auto store = fixture.makeStore();
    EXPECT_EQ(store->sessions().size(), 3u);
    EXPECT_EQ(loggedRecordCount(fixture.log, uuid(1)), "7");
    EXPECT_EQ(loggedRecordCount(fixture.log, uuid(2)), "1");
    // Only the groups of session 3 changed. Its records are still as they were checked, so their
    // count is taken unread.
    EXPECT_EQ(loggedRecordCount(fixture.log, uuid(3)), "7");
    ASSERT_EQ(store->diagnostics().size(), 1u);
    EXPECT_EQ(store->diagnostics()[0].message, "groups artifact decode failed");
    EXPECT_EQ(store->records(uuid(2)).size(), 1u);
    EXPECT_TRUE(store->groups(uuid(3)).empty());
    // What the load found stands for the next one.
    const nlohmann::json rewritten = parseJson(fixture.read("artifact-checks.json"));
    // Index 1 is session 2: the count of 7 has given way to the 1 that was read.
    EXPECT_EQ(rewritten["checks"][1]["recordCount"], 1);
    // Session 3 keeps the check of its records. Its groups file was set aside, so there is nothing
    // left for a groups check to describe.
    EXPECT_TRUE(rewritten["checks"][2].contains("records"));
    EXPECT_FALSE(rewritten["checks"][2].contains("groups"));
}

TEST(DuplicateIndexStore, MissingOrDamagedArtifactChecksAreRebuiltFromTheFilesUnreported) {
    // An index folder of an earlier version has none.
    for (const std::optional<std::string>& damage :
         {std::optional<std::string>(), std::optional<std::string>("{")}) {
        StoreFixture fixture;
        fixture.makeStore()->saveSession(sessionOf(uuid(1)),
                                         {fileRecordOf("/data/a"), fileRecordOf("/data/b")}, {});
        // What the rebuilt file has to equal byte for byte.
        const std::string written = fixture.read("artifact-checks.json");
        if (damage)
            writeRawFile(fixture.path("artifact-checks.json"), *damage);
        else
            std::filesystem::remove(fixture.path("artifact-checks.json"));

        auto store = fixture.makeStore();
        EXPECT_EQ(store->records(uuid(1)).size(), 2u);
        // The count comes from reading the records file, as there is no check to take it from.
        EXPECT_EQ(loggedRecordCount(fixture.log, uuid(1)), "2");
        // Unlike damage to records or groups, this is no loss: the checks can be worked out again
        // from the files, so no diagnostic is given.
        EXPECT_TRUE(store->diagnostics().empty());
        EXPECT_EQ(fixture.read("artifact-checks.json"), written);
        bool setAside = false;
        for (const std::string& name : folderEntries(fixture.root))
            setAside |= name.starts_with("artifact-checks.json.corrupt-");
        // The damaged file is kept aside even though nobody is told, and where the file was
        // missing there is nothing to keep.
        EXPECT_EQ(setAside, damage.has_value());

        // Found as they say, they are left as they are.
        store.reset();
        // Taken after the rebuild. The next load agrees with the file, so it must not replace it.
        const ino_t checked = inodeOf(fixture.path("artifact-checks.json"));
        EXPECT_EQ(fixture.makeStore()->sessions().size(), 1u);
        EXPECT_EQ(inodeOf(fixture.path("artifact-checks.json")), checked);
    }
}

TEST(DuplicateIndexStore, ALargeSessionEncodedOnSeveralCoresReadsBackInOrder) {
    // More records than one batch, each batch split among the cores.
    StoreFixture fixture;
    // Numbered paths let the comparison below notice a batch that is missing, repeated or out of
    // place, since vectors are equal only in the same order.
    std::vector<DuplicateFileRecord> saved;
    for (int index = 0; index < 40'000; ++index)
        saved.push_back(fileRecordOf(fmt::format("/data/{:05}", index)));
    std::vector<DuplicateGroupSummary> groups;
    for (int index = 0; index < 5'000; ++index)
        groups.push_back(groupOf(fmt::format("g{:05}", index)));
    fixture.makeStore()->saveSession(sessionOf(uuid(1)), saved, groups);
    auto store = fixture.makeStore();
    EXPECT_EQ(store->records(uuid(1)), saved);
    EXPECT_EQ(store->groups(uuid(1)), groups);
}

TEST(DuplicateIndexStore, UnreadableFilesReadSideBySideAreReportedInLoadOrder) {
    StoreFixture fixture;
    {
        auto store = fixture.makeStore();
        fillFixtureIndex(*store);
        store->saveSession(sessionOf(uuid(2)), {fileRecordOf("/data/c")}, {groupOf("g")});
    }
    // Four damaged files over two sessions, and the hash cache besides, so that the reports could
    // mix if they came in the order the reads finish.
    for (const UUID& id : {uuid(1), uuid(2)}) {
        writeRawFile(fixture.path("records/" + id.uuidString() + ".records.json"), "[1]");
        writeRawFile(fixture.path("groups/" + id.uuidString() + ".groups.json"), "{");
    }
    writeRawFile(fixture.path("hash-cache.bin"), "{");

    auto store = fixture.makeStore();
    EXPECT_EQ(store->sessions().size(), 2u);
    EXPECT_TRUE(store->allHashRecords().empty());
    std::vector<std::string> reports;
    // Position 35 is the last character of an id's text, so uuid(2) shows as "2". A report that
    // belongs to no session gets "-".
    for (const auto& diagnostic : store->diagnostics())
        reports.push_back(diagnostic.message + " " +
                          (diagnostic.metadata.contains("sessionID")
                               ? diagnostic.metadata.at("sessionID").substr(35)
                               : std::string("-")));
    // Session by session, records before groups, and the cache last, whatever read ended first.
    EXPECT_EQ(reports, (std::vector<std::string>{
                           "records artifact decode failed 1", "groups artifact decode failed 1",
                           "records artifact decode failed 2", "groups artifact decode failed 2",
                           "hash cache decode failed; cache reuse disabled -"}));
    EXPECT_TRUE(store->allHashRecords().empty());
    EXPECT_EQ(store->sessions().size(), 2u);
}

TEST(DuplicateIndexStore, SessionsCheckedAtOnceAreReportedInManifestOrderAndLoadedOnceEach) {
    StoreFixture fixture;
    {
        auto store = fixture.makeStore();
        for (int number = 1; number <= 6; ++number)
            store->saveSession(sessionOf(uuid(number)), {fileRecordOf("/data/a")}, {groupOf("g")});
    }
    // Sessions 2, 3 and 5 each get another kind of damage: a group without its fields, a broken
    // session file, and records cut off in the middle.
    writeRawFile(fixture.path("groups/" + uuid(2).uuidString() + ".groups.json"), "[{}]");
    writeRawFile(fixture.path("sessions/" + uuid(3).uuidString() + ".session.json"), "{");
    writeRawFile(fixture.path("records/" + uuid(5).uuidString() + ".records.json"), "[{},");
    std::string listed;
    // Session 4 is listed twice. It must appear once in the answer, at its place in the order.
    for (const int number : {1, 2, 3, 4, 4, 5, 6})
        listed += (listed.empty() ? "\"" : ",\"") + uuid(number).uuidString() + "\"";
    writeRawFile(fixture.path("manifest.json"), R"({"orderedSessionIDs":[)" + listed +
                                                    R"(],"schemaVersion":1,)"
                                                    R"("updatedAt":"2026-01-02T03:04:05Z"})");

    auto store = fixture.makeStore();
    std::vector<UUID> ids;
    for (const auto& session : store->sessions())
        ids.push_back(session.id);
    // Session 3 is gone because its own file could not be read. Sessions 2 and 5 stay, having lost
    // only their groups and their records.
    EXPECT_EQ(ids, (std::vector{uuid(1), uuid(2), uuid(4), uuid(5), uuid(6)}));
    std::vector<std::string> reports;
    for (const auto& diagnostic : store->diagnostics())
        reports.push_back(diagnostic.message + " " +
                          diagnostic.metadata.at("sessionID").substr(35));
    // Manifest order again, with the damaged part named for each session.
    EXPECT_EQ(reports, (std::vector<std::string>{"groups artifact decode failed 2",
                                                 "session artifact decode failed 3",
                                                 "records artifact decode failed 5"}));
    EXPECT_EQ(store->records(uuid(4)).size(), 1u);
    EXPECT_TRUE(store->records(uuid(5)).empty());
    EXPECT_TRUE(store->groups(uuid(2)).empty());
    EXPECT_EQ(store->groups(uuid(6)).size(), 1u);
}

TEST(DuplicateIndexStore, RetentionAtLoadWritesTheManifestBeforeDeleting) {
    StoreFixture fixture;
    {
        // A limit of 30 lets all the sessions stay, so the retiring is left to the load below.
        auto store = fixture.makeStore(30);
        for (int number = 1; number <= 30; ++number)
            store->saveSession(sessionOf(uuid(number)), {}, {});
    }
    auto store = fixture.makeStore(24);
    EXPECT_EQ(store->sessions().size(), 24u);
    // 30 sessions under a limit of 24 lose the 6 oldest, so the first one left is 7.
    EXPECT_EQ(store->sessions().front().id, uuid(7));
    EXPECT_EQ(folderEntries(fixture.path("sessions")).size(), 24u);
    // Session 6 is the last one retired, and the manifest has to stop naming it as well as its
    // files disappearing.
    EXPECT_EQ(fixture.read("manifest.json").find(uuid(6).uuidString()), std::string::npos);
}

TEST(DuplicateIndexStore, AnUndecodableManifestIsSetAsideAndTheSessionsAreRebuilt) {
    // Four ways to be undecodable: a schema version the store does not read, a date given as a
    // number, a missing list of ids, and text that is not JSON.
    for (const std::string& manifest :
         {std::string(
              R"({"orderedSessionIDs":[],"schemaVersion":2,"updatedAt":"2025-01-01T00:00:00Z"})"),
          std::string(R"({"orderedSessionIDs":[],"schemaVersion":1,"updatedAt":0})"),
          std::string(R"({"schemaVersion":1,"updatedAt":"2025-01-01T00:00:00Z"})"),
          std::string("garbage")}) {
        StoreFixture fixture;
        {
            auto store = fixture.makeStore();
            fillFixtureIndex(*store);
            // Saved last but started first, so that the order of the rebuilt list tells which rule
            // made it.
            store->saveSession(sessionOf(uuid(5), 600'000'000), {}, {});
        }
        writeRawFile(fixture.path("manifest.json"), manifest);

        auto store = fixture.makeStore();
        const auto sessions = store->sessions();
        ASSERT_EQ(sessions.size(), 2u) << manifest;
        // With the manifest's order lost, the sessions are sorted by their start: 5 at 600,000,000
        // comes before 1 at 700,000,000, the reverse of the order they were saved in.
        EXPECT_EQ(sessions[0].id, uuid(5));
        EXPECT_EQ(sessions[1].id, uuid(1));
        // The other files do not depend on the manifest and keep their contents.
        EXPECT_EQ(store->allHashRecords().size(), 2u);
        EXPECT_EQ(store->ignoreRules().size(), 2u);
        EXPECT_EQ(store->reviewStates().size(), 2u);
        ASSERT_FALSE(store->diagnostics().empty());
        EXPECT_EQ(store->diagnostics().front().message,
                  "manifest decode failed; duplicate index will run cold");
        ASSERT_TRUE(fixture.log.find("manifest decode failed; cold index state loaded"));
        EXPECT_TRUE(fixture.log.find("unreadable file moved aside"));

        std::string setAside;
        for (const std::string& name : folderEntries(fixture.root)) {
            if (name.starts_with("manifest.json.corrupt-"))
                setAside = name;
        }
        // Set aside means moved whole: the unreadable text is still there for someone to look at.
        EXPECT_EQ(fixture.read(setAside), manifest);
        // Once the bad manifest is out of the way, saving works again and adds to the 2 rebuilt
        // sessions.
        store->saveSession(sessionOf(uuid(6)), {}, {});
        EXPECT_EQ(folderEntries(fixture.path("sessions")).size(), 3u);
    }
}

TEST(DuplicateIndexStore, DamagedCacheRulesAndReviewFilesAreSetAsideAndLaterSavesKeepTheRest) {
    struct Case {
        std::string file;
        std::string diagnostic;
    };
    for (const Case& test : std::vector<Case>{
             {"hash-cache.bin", "hash cache decode failed; cache reuse disabled"},
             {"ignore-rules.json", "ignore rules decode failed; rules ignored"},
             {"review-state.json", "review-state decode failed; review state ignored"}}) {
        StoreFixture fixture;
        {
            auto store = fixture.makeStore();
            fillFixtureIndex(*store);
        }
        // For the two JSON files this parses but lacks what they should hold. For the binary cache
        // it is simply not in its form.
        writeRawFile(fixture.path(test.file), R"({"schemaVersion":1})");
        auto store = fixture.makeStore();
        EXPECT_EQ(store->sessions().size(), 1u);
        // Exactly one report: damage to one file says nothing against the others.
        ASSERT_EQ(store->diagnostics().size(), 1u) << test.file;
        EXPECT_EQ(store->diagnostics()[0].message, test.diagnostic);
        EXPECT_EQ(store->diagnostics()[0].level, DuplicateIndexDiagnosticLevel::warn);
        EXPECT_TRUE(fixture.log.find(test.diagnostic)) << test.file;
        EXPECT_FALSE(fixture.exists(test.file));
        bool found = false;
        // Looks for the moved file by the start of its name and checks its text, so a setting
        // aside that lost the content would not pass.
        for (const std::string& name : folderEntries(fixture.root))
            found |= name.starts_with(test.file + ".corrupt-") &&
                     fixture.read(name) == R"({"schemaVersion":1})";
        EXPECT_TRUE(found) << test.file;
        if (test.file == "review-state.json") {
            EXPECT_EQ(store->diagnostics()[0].metadata.at("errorKind"), "jsondecodingerror");
        }

        // Saving the other parts leaves the intact files as they were.
        const auto before = fixture.read("review-state.json") + fixture.read("ignore-rules.json");
        // Saving a session and a hash record must not rewrite rules or review states as a side
        // effect.
        store->saveSession(sessionOf(uuid(2)), {}, {});
        store->saveHashRecords({hashRecordOf("/data/c")});
        EXPECT_EQ(fixture.read("review-state.json") + fixture.read("ignore-rules.json"), before);
    }
}

TEST(DuplicateIndexStore, AnUnreadableManifestThatCannotBeMovedIsNeverWrittenOver) {
    StoreFixture fixture;
    {
        auto store = fixture.makeStore();
        fillFixtureIndex(*store);
    }
    writeRawFile(fixture.path("manifest.json"), "garbage");
    auto store = fixture.makeStore();
    {
        // Renames alone are refused, so the load can read everything but cannot move the bad
        // manifest aside.
        kelvane::testing::FileFaults faults({FileOperation::rename});
        faults.refuseFrom(1, EACCES);
        // Reading still works: the session is rebuilt in memory from its own file.
        EXPECT_EQ(store->sessions().size(), 1u);
    }
    EXPECT_EQ(fixture.read("manifest.json"), "garbage");
    try {
        // Renames work again by now, and the save is refused all the same. It would replace the
        // manifest, the one copy of text the store could neither read nor move.
        store->saveSession(sessionOf(uuid(2)), {}, {});
        FAIL();
    } catch (const DuplicateIndexStoreError& error) {
        EXPECT_EQ(error.kind(), DuplicateIndexStoreError::Kind::unreadableFileKept);
    }
    EXPECT_EQ(fixture.read("manifest.json"), "garbage");
    // Review states live in another file, which was never in doubt, so saving them stays possible.
    EXPECT_NO_THROW(store->saveReviewStates({}));
}

TEST(DuplicateIndexStore, ASecondStoreOnTheFolderReadsButNeverWrites) {
    StoreFixture fixture;
    auto first = fixture.makeStore();
    fillFixtureIndex(*first);
    // A store alone in the folder would set this aside and write a new manifest. The second store
    // has to leave it lying.
    writeRawFile(fixture.path("manifest.json"), "garbage");
    // What the first store may be writing right now.
    writeRawFile(fixture.path("hash-cache.bin.tmp"), "");
    // Path and contents of each file, so that the comparison at the end finds files added, removed
    // and changed alike.
    std::map<std::string, std::string> before;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(fixture.root)) {
        if (entry.is_regular_file())
            before[entry.path().string()] = fileContents(entry.path().string());
    }

    auto second = fixture.makeStore(1);
    // Loads everything, though the manifest is unreadable and the folder belongs to the other
    // store.
    EXPECT_EQ(second->reviewStates().size(), 2u);
    EXPECT_EQ(second->allHashRecords().size(), 2u);
    // True if the save throws the in-use error with its usual text. False if it returns or throws
    // another kind of store error.
    const auto refuses = [](auto&& save) {
        try {
            save();
            return false;
        } catch (const DuplicateIndexStoreError& error) {
            return error.kind() == DuplicateIndexStoreError::Kind::inUseByAnotherProcess &&
                   std::string(error.what())
                       .starts_with("duplicate index is in use by another Kelvane process");
        }
    };
    EXPECT_TRUE(refuses([&] { second->saveSession(sessionOf(uuid(4)), {}, {}); }));
    EXPECT_TRUE(refuses([&] { second->saveHashRecords({hashRecordOf("/data/z")}); }));
    EXPECT_TRUE(refuses([&] { second->saveIgnoreRules({}); }));
    EXPECT_TRUE(refuses([&] { second->saveReviewStates({}); }));

    std::map<std::string, std::string> after;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(fixture.root)) {
        if (entry.is_regular_file())
            after[entry.path().string()] = fileContents(entry.path().string());
    }
    EXPECT_EQ(after, before);
}

TEST(DuplicateIndexStore, AFailedWriteLeavesMemoryAsItWas) {
    StoreFixture fixture;
    auto store = fixture.makeStore();
    fillFixtureIndex(*store);
    // Answers from before the failures. The saves below would each have changed one of these
    // parts.
    const auto hashRecords = store->allHashRecords();
    const auto states = store->reviewStates();
    const auto rules = store->ignoreRules();
    {
        kelvane::testing::FileFaults faults;
        // Refuses from the first file operation on, so not even a temporary can be written.
        faults.refuseFrom(1, ENOSPC);
        EXPECT_THROW(store->saveHashRecords({hashRecordOf("/data/new")}), FileSystemError);
        EXPECT_THROW(store->saveReviewStates({}), FileSystemError);
        EXPECT_THROW(store->saveIgnoreRules({}), FileSystemError);
        EXPECT_THROW(store->saveSession(sessionOf(uuid(8)), {}, {}), FileSystemError);
    }
    // A store that changed its memory before the file was written would now answer with data that
    // no file holds.
    EXPECT_EQ(store->allHashRecords(), hashRecords);
    EXPECT_EQ(store->reviewStates(), states);
    EXPECT_EQ(store->ignoreRules(), rules);
    EXPECT_EQ(store->sessions().size(), 1u);
    // The file on disk is as it was too: another store reading it finds the same records.
    EXPECT_EQ(fixture.makeStore()->allHashRecords(), hashRecords);
}

TEST(DuplicateIndexStore, AKillInTheMiddleOfALargeFileEndsTheSaveWithIt) {
    // Batches are written while the next is encoded: what stops a write stops the save, as it
    // happened, and a restart finds the index as it was.
    StoreFixture fixture;
    std::vector<DuplicateFileRecord> records;
    for (int index = 0; index < 20'000; ++index)
        records.push_back(fileRecordOf(fmt::format("/data/{:05}", index)));
    auto store = fixture.makeStore();
    // Session 1 is what has to survive the kill.
    fillFixtureIndex(*store);
    {
        kelvane::testing::FileFaults faults({kelvane::FileOperation::write});
        // The session file, the opening bracket, then a piece of the records' batches.
        faults.killAfter(5);
        // The kill reaches the caller as its own type, even though the batches may be encoded and
        // written on different threads.
        EXPECT_THROW(store->saveSession(sessionOf(uuid(8)), records, {}),
                     kelvane::testing::SimulatedKill);
    }
    EXPECT_EQ(store->sessions().size(), 1u);
    EXPECT_EQ(fixture.makeStore()->sessions().size(), 1u);
}

TEST(DuplicateIndexStore, ACancelledSaveChangesNothing) {
    StoreFixture fixture;
    auto store = fixture.makeStore();
    std::stop_source stop;
    // Stopped before any call, so each save meets the stop at its start.
    stop.request_stop();
    EXPECT_THROW(store->saveSession(sessionOf(uuid(1)), {}, {}, stop.get_token()),
                 CancellationError);
    EXPECT_THROW(store->saveHashRecords({hashRecordOf("/a")}, stop.get_token()), CancellationError);
    EXPECT_THROW(store->saveReviewStates({}, stop.get_token()), CancellationError);
    // The save announced itself before it noticed the stop, so a started line in the log does not
    // mean that anything was written.
    EXPECT_TRUE(fixture.log.find("save session started"));
    // Not even the folder was made: the stop is noticed before the load that would create it.
    EXPECT_FALSE(std::filesystem::exists(fixture.root));
}

TEST(DuplicateIndexStore, FoldersThatCannotBeCreatedFailTheLoadOnce) {
    StoreFixture fixture;
    // A plain file where the folder should be makes creating the subfolders fail.
    writeRawFile(fixture.root, "a file in the way");
    auto store = fixture.makeStore();
    // A reader gets an empty answer instead of an exception, and the reason goes into the
    // diagnostics.
    EXPECT_TRUE(store->sessions().empty());
    EXPECT_EQ(store->diagnostics().at(0).message, "duplicate index sessions unavailable");
    EXPECT_TRUE(store->reviewStates().empty());
    // A second question does not report the same failed load again.
    EXPECT_EQ(store->diagnostics().size(), 1u);
    // Saving cannot pretend: where readers fall back to empty, a save throws.
    EXPECT_THROW(store->saveReviewStates({}), FileSystemError);
    // A lookup that cannot load answers with misses, so a scan hashes its files anew and goes on.
    EXPECT_EQ(store->lookupHashCache({{hashRecordOf("/a").key}}).misses.size(), 1u);
}

TEST(DuplicateIndexStore, APreloadServesTheFirstCallsAndLeavesAFailedLoadToThem) {
    StoreFixture fixture;
    // The store is a temporary destroyed at the end of this statement, which frees the folder for
    // the next one.
    fillFixtureIndex(*fixture.makeStore());
    auto store = fixture.makeStore();
    store->preload();
    // A second preload has no further effect on what the calls below see.
    store->preload();
    EXPECT_EQ(store->lookupHashCache({{hashRecordOf("/data/b").key}}).hits.size(), 1u);
    EXPECT_EQ(store->records(uuid(1)).size(), 2u);

    StoreFixture blocked;
    writeRawFile(blocked.root, "a file in the way");
    auto failing = blocked.makeStore();
    failing->preload();
    // A preload that fails reports nothing. The first real call meets the failure and words it for
    // its own purpose.
    EXPECT_TRUE(failing->diagnostics().empty());
    EXPECT_EQ(failing->lookupHashCache({{hashRecordOf("/a").key}}).misses.size(), 1u);
    ASSERT_EQ(failing->diagnostics().size(), 1u);
    // Worded for the lookup, since that was the first call. Where sessions() comes first, the same
    // blocked folder is reported as "duplicate index sessions unavailable".
    EXPECT_EQ(failing->diagnostics().at(0).message, "duplicate hash cache lookup fell back cold");
    EXPECT_THROW(failing->saveReviewStates({}), FileSystemError);
}

TEST(DuplicateIndexStore, KeepsTheNewestHundredDiagnostics) {
    StoreFixture fixture;
    {
        std::filesystem::create_directories(fixture.root);
        std::string manifest = R"({"orderedSessionIDs":[)";
        // 150 ids without any session file give one diagnostic each. The numbers stay below 256,
        // so uuid() gives no id twice.
        for (int number = 0; number < 150; ++number)
            manifest += (number ? ",\"" : "\"") + uuid(number).uuidString() + "\"";
        manifest += R"(],"schemaVersion":1,"updatedAt":"2025-01-01T00:00:00Z"})";
        writeRawFile(fixture.path("manifest.json"), manifest);
    }
    auto store = fixture.makeStore();
    store->sessions();
    const auto diagnostics = store->diagnostics();
    ASSERT_EQ(diagnostics.size(), 100u);
    // The oldest 50, for sessions 0 to 49, were dropped, which leaves 50 to 149.
    EXPECT_EQ(diagnostics.front().metadata.at("sessionID"), uuid(50).uuidString());
    EXPECT_EQ(diagnostics.back().metadata.at("sessionID"), uuid(149).uuidString());
}

TEST(DuplicateIndexStore, HashCacheSavesValidateCapAndLog) {
    StoreFixture fixture;
    // A limit of 0 records acts as a limit of 1, as the single record kept below shows.
    auto store = fixture.makeStore(24, 0);
    DuplicateHashRecord invalid = hashRecordOf("/data/x");
    // Neither hexadecimal nor of a digest's length.
    invalid.hexDigest = "XYZ";
    store->saveHashRecords({invalid});
    // With nothing valid to save, no file is written at all.
    EXPECT_FALSE(fixture.exists("hash-cache.bin"));
    EXPECT_TRUE(fixture.log.find("hash cache save skipped invalid records"));
    const auto* rejected = fixture.log.find("hash cache invalid records rejected");
    ASSERT_TRUE(rejected);
    EXPECT_EQ(rejected->metadata,
              (LogMetadata{{"source", "save"}, {"rejected", "1"}, {"accepted", "0"}}));

    store->saveHashRecords({hashRecordOf("/data/a", 10), hashRecordOf("/data/b", 20)});
    const auto all = store->allHashRecords();
    ASSERT_EQ(all.size(), 1u);
    // Of two records for one place, the one validated later stays: 20 beats 10. The log counts 2
    // written, the records accepted, and a total of 1 left after the cap.
    EXPECT_EQ(all[0].key.path, "/data/b");
    EXPECT_EQ(fixture.log.find("hash cache saved")->metadata,
              (LogMetadata{{"written", "2"}, {"total", "1"}}));
    // Like the index's other files it names the user's files: only its owner may read it.
    struct stat status {};
    ASSERT_EQ(::stat(fixture.path("hash-cache.bin").c_str(), &status), 0);
    // The mask keeps the permission bits and drops the file type that st_mode also holds.
    EXPECT_EQ(status.st_mode & 07777, 0600u);

    // A hit refreshes lastValidatedAt, which reaches the file with the next save.
    fixture.now = Date(800'000'000);
    const auto result = store->lookupHashCache({{hashRecordOf("/data/b").key}});
    // The hit already carries the time of the lookup and not the 20 it was saved with, because the
    // store reads the fixture's clock at each call.
    EXPECT_EQ(result.hits.at(hashRecordOf("/data/b").key).lastValidatedAt, fixture.now);
    EXPECT_TRUE(store->lookupHashCache({}).misses.empty());

    // Per request, the store answers as the keyed lookup converted does.
    const std::vector<DuplicateHashCacheRequest> requests = {{hashRecordOf("/data/x").key},
                                                             {hashRecordOf("/data/b").key}};
    const auto perRequest = store->lookupHashCacheHits(requests);
    // Naming the base class calls its version directly and passes by the override, so two ways of
    // answering are compared.
    const auto converted = store->DuplicateIndexStoreType::lookupHashCacheHits(requests);
    EXPECT_EQ(perRequest.hits, converted.hits);
    EXPECT_EQ(perRequest.missCount, converted.missCount);
    // Stops the test on a miss, since the next check reads through the optional.
    ASSERT_TRUE(perRequest.hits[1]);
    EXPECT_EQ(DuplicateHashCacheHit(*perRequest.hits[1]).record(requests[1].key),
              store->lookupHashCache({requests[1]}).hits.at(requests[1].key));
}

TEST(DuplicateIndexStore, SavedEntriesWriteWhatTheirRecordsWrite) {
    DuplicateHashRecord upperCase = hashRecordOf("/data/c", 30);
    // An uppercase letter makes the digest invalid, so of the three records two are accepted.
    upperCase.hexDigest[0] = 'E';
    const std::vector<DuplicateHashRecord> records = {hashRecordOf("/data/b", 20), upperCase,
                                                      hashRecordOf("/data/a", 10)};
    StoreFixture byRecords;
    byRecords.makeStore()->saveHashRecords(records);
    // A folder of its own, so the two files come from the same start and can be compared as bytes.
    StoreFixture byEntries;
    auto store = byEntries.makeStore();
    DuplicateHashCacheEntries entries;
    for (const DuplicateHashRecord& record : records)
        entries.append(record.key, DuplicateHashCacheHit::of(record));
    store->saveHashCacheEntries(entries);

    // Both ways of saving must agree, also in dropping the invalid record.
    EXPECT_EQ(byEntries.read("hash-cache.bin"), byRecords.read("hash-cache.bin"));
    // Saved as b, c, a and given back as a, b: sorted, without the refused c.
    EXPECT_EQ(store->allHashRecords(), (std::vector{records[2], records[0]}));
    const auto* rejected = byEntries.log.find("hash cache invalid records rejected");
    ASSERT_TRUE(rejected);
    EXPECT_EQ(rejected->metadata,
              (LogMetadata{{"source", "save"}, {"rejected", "1"}, {"accepted", "2"}}));
}

TEST(DuplicateIndexStore, SavedEntriesKeepTheirTextsWhereTheCacheNumbersThemInAnotherOrder) {
    const auto recordWith = [](const std::string& path, const std::string& volume,
                               const std::string& algorithmVersion) {
        DuplicateHashCacheKey key = hashRecordOf(path).key;
        // Changed in a key that is already made, so that path, volume and algorithm version can be
        // combined freely.
        key.volumeIdentifier = volume;
        key.hashAlgorithmVersion = {algorithmVersion};
        return DuplicateHashRecord::make(key, "sha256", emptyDigest, 4096, Date(700'000'000),
                                         Date(700'000'000));
    };
    StoreFixture fixture;
    auto store = fixture.makeStore();
    const DuplicateHashRecord before = recordWith("/data/a", "dev:2", "sha256-full-v2");
    // Puts "dev:2" and "sha256-full-v2" into the cache first, so numbers taken over from the
    // entries unchanged would point at the wrong texts.
    store->saveHashRecords({before});
    // The entries number "dev:1" and "sha256-full-v1" first, the cache "dev:2" and "-v2".
    const std::vector<DuplicateHashRecord> saved = {
        recordWith("/data/b", "dev:1", "sha256-full-v1"),
        recordWith("/data/c", "dev:2", "sha256-full-v2"),
        recordWith("/data/d", "dev:1", "sha256-full-v2"),
        recordWith("/data/e", "dev:2", "sha256-full-v1")};
    DuplicateHashCacheEntries entries;
    for (const DuplicateHashRecord& record : saved)
        entries.append(record.key, DuplicateHashCacheHit::of(record));
    store->saveHashCacheEntries(entries);

    std::vector<DuplicateHashRecord> expected = saved;
    expected.push_back(before);
    // The store gives its records back ordered by id, so the expected ones are sorted by the same
    // member.
    std::ranges::sort(expected, {}, &DuplicateHashRecord::id);
    EXPECT_EQ(store->allHashRecords(), expected);
    // Read from the file as well, to show that the numbers were translated there and not just in
    // memory.
    EXPECT_EQ(fixture.makeStore()->allHashRecords(), expected);
}

TEST(DuplicateIndexStore, AHashCacheOfTheJsonFormIsReadOnceAndReplacedByTheBinaryFile) {
    StoreFixture golden;
    fillFixtureIndex(*golden.makeStore());
    // What the golden data looks like when read from the binary form. The JSON form has to give
    // the same records.
    const auto expected = golden.makeStore()->allHashRecords();

    StoreFixture fixture;
    std::filesystem::create_directories(fixture.root);
    writeRawFile(fixture.path("hash-cache.json"), fileContents(legacyHashCacheFile()));
    // A leftover of an interrupted write of the old form, which the load has to clear along with
    // the old file.
    writeRawFile(fixture.path("hash-cache.json.tmp"), "");
    {
        auto store = fixture.makeStore();
        EXPECT_EQ(store->allHashRecords(), expected);
        EXPECT_TRUE(store->diagnostics().empty());
    }
    EXPECT_TRUE(fixture.log.find("hash cache rewritten in its binary form"));
    EXPECT_FALSE(fixture.exists("hash-cache.json"));
    EXPECT_FALSE(fixture.exists("hash-cache.json.tmp"));
    // The later load must keep this inode: with the JSON file gone there is nothing left to
    // convert.
    const ino_t written = inodeOf(fixture.path("hash-cache.bin"));

    auto reloaded = fixture.makeStore();
    EXPECT_EQ(reloaded->allHashRecords(), expected);
    EXPECT_EQ(inodeOf(fixture.path("hash-cache.bin")), written);

    // Where the binary file cannot be written, the JSON file stays until a save writes one.
    StoreFixture refused;
    std::filesystem::create_directories(refused.root);
    writeRawFile(refused.path("hash-cache.json"), fileContents(legacyHashCacheFile()));
    auto store = refused.makeStore();
    {
        // The new file cannot be renamed into place, so the conversion fails after the old file
        // was read.
        kelvane::testing::FileFaults faults({FileOperation::rename});
        faults.refuseFrom(1, EACCES);
        // The records are served from memory although the rewrite failed.
        EXPECT_EQ(store->allHashRecords(), expected);
    }
    ASSERT_EQ(store->diagnostics().size(), 1u);
    EXPECT_EQ(store->diagnostics()[0].message,
              "hash cache could not be rewritten in its binary form; the JSON file is kept");
    // Deleting the JSON file here would lose the cache, as no binary file took its place.
    EXPECT_TRUE(refused.exists("hash-cache.json"));
    EXPECT_FALSE(refused.exists("hash-cache.bin"));
    // Equal to a record the cache already holds, so nothing in it changes. The save must write the
    // file even so, since the binary form does not exist yet, and after that the JSON file can go.
    store->saveHashRecords({hashRecordOf("/data/a", 700'000'100)});
    EXPECT_FALSE(refused.exists("hash-cache.json"));
    store.reset();
    EXPECT_EQ(refused.makeStore()->allHashRecords(), expected);
}

TEST(DuplicateIndexStore, TheHashCacheFileIsWrittenOnlyWhenTheCacheChanged) {
    StoreFixture fixture;
    const std::vector<DuplicateHashRecord> records = {hashRecordOf("/data/a"),
                                                      hashRecordOf("/data/b", 700'000'100)};
    const std::string path = fixture.path("hash-cache.bin");
    ino_t written = 0;
    {
        auto store = fixture.makeStore();
        store->saveHashRecords(records);
        written = inodeOf(path);
        store->saveHashRecords(records);
        // A part of what is stored is no change either. The cache adds records and does not shrink
        // to what was saved last.
        store->saveHashRecords({records[1]});
        EXPECT_EQ(inodeOf(path), written);
    }
    auto store = fixture.makeStore();
    // A newly loaded store has to know that its file matches its memory, or its first save would
    // write for nothing.
    store->saveHashRecords(records);
    EXPECT_EQ(inodeOf(path), written);

    // A hit's new lastValidatedAt is a change, written with the next save whatever it holds,
    // and still one after a save that failed.
    EXPECT_EQ(store->lookupHashCache({{records[0].key}}).hits.size(), 1u);
    // The lookup changes the date in memory but writes no file itself.
    EXPECT_EQ(inodeOf(path), written);
    {
        kelvane::testing::FileFaults faults({FileOperation::rename});
        faults.refuseFrom(1, EACCES);
        // The refused save must leave the changed date marked as not yet written, or the next save
        // would take the file for current.
        EXPECT_THROW(store->saveHashRecords({records[1]}), FileSystemError);
    }
    EXPECT_EQ(inodeOf(path), written);
    // This record itself brings nothing new. The file is replaced because of the date still
    // waiting from the hit on the other one.
    store->saveHashRecords({records[1]});
    EXPECT_NE(inodeOf(path), written);
    // The first record is "/data/a", the one that was looked up, now with the clock's time in the
    // file.
    EXPECT_EQ(fixture.makeStore()->allHashRecords().front().lastValidatedAt, fixture.now);
}

TEST(DuplicateIndexStore, HashCacheLoadReportsRejectedAndRepeatedRecords) {
    StoreFixture fixture;
    std::filesystem::create_directories(fixture.root);
    DuplicateHashRecord upper = hashRecordOf("/data/u");
    // Makes this the one record of five that the load rejects.
    upper.hexDigest[0] = 'E';
    std::string text = R"({"schemaVersion":1,"records":[)";
    // Three records of "/data/a" differ only in their dates, 1, 2 and 3, and so share one id.
    for (const auto& record : {upper, hashRecordOf("/data/a", 1), hashRecordOf("/data/a", 2),
                               hashRecordOf("/data/a", 3), hashRecordOf("/data/b")})
        text += (text.back() == '[' ? "" : ",") +
                encodeJson(record, {JsonKeyOrder::sorted, false, true, JsonDateForm::iso8601});
    writeRawFile(fixture.path("hash-cache.json"), text + "]}");

    auto store = fixture.makeStore();
    ASSERT_EQ(store->allHashRecords().size(), 2u);
    const auto diagnostics = store->diagnostics();
    ASSERT_EQ(diagnostics.size(), 2u);
    EXPECT_EQ(diagnostics[0].message, "hash cache invalid records rejected");
    // Repeats are not rejects: 5 records less the uppercase one leave 4 accepted, the three of
    // "/data/a" among them.
    EXPECT_EQ(diagnostics[0].metadata,
              (std::map<std::string, std::string>{
                  {"source", "load"}, {"rejected", "1"}, {"accepted", "4"}}));
    EXPECT_EQ(diagnostics[1].message, "hash cache duplicate ids detected; freshest records kept");
    // Of 4 loaded, the three of "/data/a" shrink to the freshest, so 2 duplicates go under 1
    // repeated id, and 4 - 2 = 2 are kept.
    EXPECT_EQ(diagnostics[1].metadata,
              (std::map<std::string, std::string>{
                  {"duplicates", "2"}, {"duplicateIDs", "1"}, {"loaded", "4"}, {"kept", "2"}}));
    EXPECT_TRUE(fixture.log.find("hash cache duplicate ids detected; freshest records kept"));
}

} // namespace
} // namespace kelvane::duplicateindex::testing
