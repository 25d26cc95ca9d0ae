/*
 * Checks that a DirectoryListing and a DirectoryRecords can be used again without carrying
 * anything over from earlier use. Real folders are read through LinuxDirectoryReader, and a reused
 * listing is compared with a fresh one as lines of text. The encoder is run repeatedly on one
 * object, and its bytes are compared with records written one at a time.
 */
#include "NodeStream/FileNodeRecord.h"
#include "ScannerEngine/DirectoryReader.h"
#include "ScannerEngine/DirectoryRecords.h"
#include "ScannerEngine/SizedFiles.h"

#include <fmt/format.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace kelvane {
namespace {

namespace fs = std::filesystem;

// Turns a listing into text so that a mismatch shows the differing fields. Absent optionals become
// -1 or "none", and the first line holds both error codes, so a listing without entries still
// compares. Entry order counts.
std::vector<std::string> describe(const DirectoryListing& listing) {
    std::vector<std::string> lines{
        fmt::format("open={} read={}", listing.openError, listing.readError)};
    for (const DirectoryEntry& entry : listing.entries)
        lines.push_back(fmt::format(
            "{} {} kind={} size={} links={} identity={} modified={} error={} pseudo={}", entry.name,
            entry.path, static_cast<int>(entry.kind), entry.sizeInBytes,
            entry.hardLinkCount ? static_cast<long>(*entry.hardLinkCount) : -1,
            entry.identity ? fmt::format("{}:{}", entry.identity->device, entry.identity->inode)
                           : "none",
            entry.modifiedAt ? entry.modifiedAt->secondsSinceReferenceDate() : -1.0,
            entry.errorCode, entry.isOnPseudoFileSystem));
    return lines;
}

// Uses lstat, so a link would give its own identity rather than its target's. A path that cannot
// be examined gets no identity, which lets the tests request a missing folder.
DirectoryRequest requestFor(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 ? DirectoryRequest{path, FileIdentity::of(status)}
                                               : DirectoryRequest{path, std::nullopt};
}

class DirectoryReadIntoTests : public ::testing::Test {
protected:
    testing::TemporaryFolder temporary{"kelvane-read-into"};
    const std::string large = temporary.path() + "/large";
    const std::string small = temporary.path() + "/small";
    const LinuxDirectoryReader reader{MountTable()};

    void SetUp() override {
        fs::create_directories(large + "/folder");
        testing::writeFile(large + "/file", 10);
        // Together with the short names beside it, this makes entries used again hold both long
        // and short strings.
        testing::writeFile(large + "/a name long enough to need storage of its own", 4);
        fs::create_hard_link(large + "/file", large + "/twin");
        fs::create_symlink("file", large + "/link");
        fs::create_directories(small + "/sub");
        testing::writeFile(small + "/z", 3);
    }
};

// A listing read into again holds exactly what a fresh read gives: nothing of what it held
// before, whether the next folder has fewer entries, other kinds of entries or cannot be opened.
TEST_F(DirectoryReadIntoTests, AListingReadIntoAgainHoldsNothingOfWhatItHeldBefore) {
    const DirectoryReadOptions options;
    // Gives the fields that describe prints values that would show up if left behind: for "small",
    // which has two entries, a surviving third entry or a link count of 7 would break the
    // comparison.
    DirectoryEntry stale{"stale", "/stale", FileNodeKind::file, 99, Date(1), 7, FileIdentity{1, 2},
                         5,       true};
    const DirectoryListing staleListing{1, 2, {stale, stale, stale}};
    for (const std::string& next : {small, temporary.path() + "/missing", large}) {
        for (const bool readsLargeFirst : {true, false}) {
            SCOPED_TRACE(next + (readsLargeFirst ? " after the large folder" : " after stale"));
            DirectoryListing listing = staleListing;
            if (readsLargeFirst)
                reader.readInto(requestFor(large), options, listing);
            reader.readInto(requestFor(next), options, listing);
            EXPECT_EQ(describe(listing), describe(reader.read(requestFor(next), options)));
        }
    }
}

// Records encoded again start over: a failure met in the listing before is not met again.
TEST_F(DirectoryReadIntoTests, RecordsEncodedAgainKeepNoFailureOfTheListingBefore) {
    const DirectoryListing listing = reader.read(requestFor(small), {});
    const auto file = static_cast<std::size_t>(
        std::find_if(listing.entries.begin(), listing.entries.end(),
                     [](const DirectoryEntry& entry) { return entry.name == "z"; }) -
        listing.entries.begin());
    // If "z" is not found, the index equals the number of entries and must not be used below.
    ASSERT_LT(file, listing.entries.size());
    DirectoryListing undated = listing;
    // A NaN date cannot be encoded. encode itself does not throw for it; the failure is kept for
    // that entry and thrown when throwIfNotEncoded asks about it.
    undated.entries[file].modifiedAt = Date(std::nan(""));
    DirectoryRecords records;
    records.encode(undated);
    EXPECT_ANY_THROW(records.throwIfNotEncoded(file));

    records.encode(listing);
    EXPECT_NO_THROW(records.throwIfNotEncoded(file));
    EXPECT_TRUE(records.bytes(records.begin(file), records.end(file)).starts_with(R"(,{"flags":)"));
}

// Records reuse the escapes of the folder the entries before them had; entries of another
// folder, or whose path does not end with their name, must still get their own path.
TEST(DirectoryRecordsTests, RecordsHoldEachEntrysOwnPathWhateverFolderCameBefore) {
    const auto entryAt = [](std::string path, std::string name) {
        DirectoryEntry entry;
        entry.path = std::move(path);
        entry.name = std::move(name);
        entry.kind = FileNodeKind::file;
        entry.sizeInBytes = 3;
        return entry;
    };
    DirectoryListing listing;
    // The order matters: "two" can reuse the folder of "one", the byte \xE9 is not valid UTF-8 and
    // needs other treatment, and "four" returns to "/a". "/a/five" is named "other", so cutting
    // the name off its path would give a wrong folder. "six" has no folder at all, while "/six"
    // lies in the root.
    listing.entries = {
        entryAt("/a/one", "one"),   entryAt("/a/two", "two"),    entryAt("/b\xE9/three", "three"),
        entryAt("/a/four", "four"), entryAt("/a/five", "other"), entryAt("six", "six"),
        entryAt("/six", "six")};
    DirectoryRecords records;
    // The second pass encodes the reversed entries with the same object, so "/a/one" now follows
    // "/a/two", and state left from the first pass would show.
    for (int pass = 0; pass < 2; ++pass) {
        records.encode(listing);
        for (std::size_t index = 0; index < listing.entries.size(); ++index) {
            const DirectoryEntry& entry = listing.entries[index];
            // The expected text starts afresh for each entry, so it owes nothing to the entry
            // before. The comma is part of each encoded record.
            std::string expected = ",";
            appendFileNodeRecord(expected, {records.id(index), std::nullopt, entry.path, entry.name,
                                            entry.sizeInBytes, entry.kind, std::nullopt,
                                            FileNodeFlags{true, false}});
            EXPECT_EQ(records.bytes(records.begin(index), records.end(index)), expected)
                << entry.path;
        }
        std::reverse(listing.entries.begin(), listing.entries.end());
    }
}

} // namespace
} // namespace kelvane
