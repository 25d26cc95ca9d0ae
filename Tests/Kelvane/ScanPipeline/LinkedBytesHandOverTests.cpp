#include "ActionsEngine/CleanupResult.h"
#include "IndexStore/InMemoryIndexStore.h"
#include "Kelvane/ScanPipeline/LinkedBytesHandOver.h"
#include "Support/ModificationDate.h"
#include "TestSupport/TemporaryFolder.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace kelvane {
namespace {

namespace fs = std::filesystem;

// A file with three names: "Videos/film.mkv" (the one the scan counted), "Backup/film.mkv"
// and "Trash/files/film.mkv", plus a file of its own; "Backup/to-film" links to the first name.
class LinkedBytesHandOverTests : public ::testing::Test {
protected:
    LinkedBytesHandOverTests() {
        for (const char* made : {"/Videos", "/Backup/deeper", "/Trash/files"})
            fs::create_directories(root + made);
        std::ofstream(film) << "0123456789";
        std::ofstream(root + "/Videos/other.mkv") << "x";
        fs::create_hard_link(film, backup);
        fs::create_hard_link(film, root + "/Trash/files/film.mkv");
        fs::create_symlink(film, root + "/Backup/to-film");
        struct stat status {};
        ::stat(film.c_str(), &status);
        leftBehind = {{static_cast<std::uint64_t>(status.st_dev),
                       static_cast<std::uint64_t>(status.st_ino),
                       {film}}};
    }

    // The scan's nodes: the sizes it gave to the paths asked about, and which it was asked.
    ScannedSizes scanned(std::map<std::string, std::int64_t> nodes) {
        return [this, nodes](const std::set<std::string>& paths) {
            asked = paths;
            std::map<std::string, std::int64_t> sizes;
            for (const std::string& path : paths)
                if (nodes.contains(path))
                    sizes[path] = nodes.at(path);
            return sizes;
        };
    }

    testing::TemporaryFolder folder;
    const std::string root = folder.path() + "/home";
    const std::string film = root + "/Videos/film.mkv";
    const std::string backup = root + "/Backup/deeper/film.mkv";
    const std::vector<std::string> trash{root + "/Trash"};
    std::vector<LinkedFileLeftBehind> leftBehind;
    std::set<std::string> asked;
};

TEST_F(LinkedBytesHandOverTests, FindsEveryNameOfTheFilesButNoLinkAndNothingInASkippedFolder) {
    const auto key = std::pair{leftBehind[0].device, leftBehind[0].inode};
    EXPECT_EQ(namesBelow(root, {key}, {})[key],
              (std::vector<std::string>{root + "/Backup/deeper/film.mkv",
                                        root + "/Trash/files/film.mkv", film}));
    EXPECT_EQ(namesBelow(root, {key}, trash)[key], (std::vector<std::string>{backup, film}));
    EXPECT_TRUE(namesBelow(root + "/Backup/deeper/film.mkv", {key}, {}).empty())
        << "a root that is no folder holds no name";
}

TEST_F(LinkedBytesHandOverTests, TheCountedNameHandsItsBytesToTheNameThatStays) {
    fs::remove(film);
    EXPECT_EQ(linkedBytesHandOvers(leftBehind, root, trash, scanned({{film, 10}})),
              (std::vector<LinkedBytesHandOver>{{film, backup, 10}}));
    EXPECT_EQ(asked, (std::set<std::string>{film, backup}));
}

TEST_F(LinkedBytesHandOverTests, NothingIsHandedOverWhenTheCleanedNameCarriedNoBytesOrNoNameStays) {
    fs::remove(film);
    EXPECT_TRUE(linkedBytesHandOvers(leftBehind, root, trash, scanned({{backup, 10}})).empty())
        << "the staying name was the one the scan counted";
    EXPECT_TRUE(linkedBytesHandOvers(leftBehind, root, trash, scanned({})).empty())
        << "the scan counted neither name";
    fs::remove(backup);
    asked.clear();
    EXPECT_TRUE(linkedBytesHandOvers(leftBehind, root, trash, scanned({{film, 10}})).empty())
        << "only the copy in the Trash stays";
    EXPECT_TRUE(asked.empty()) << "no name stays, so the nodes are not read";
}

// A folder brought back from the Trash is as large as the scan counts it: a file with a name
// elsewhere counts only where the scan counted it under the folder's name, and a file whose names
// are all in the folder counts once.
TEST(RestoredSizesAsScannedTests, AFileWithANameElsewhereCountsWhereTheScanCountedIt) {
    ItemFootprint footprint;
    footprint.singleNameBytes = 100;
    footprint.linkedFiles[{1, 10}] = {4'000, 2, {"/r/cache/counted"}};
    footprint.linkedFiles[{1, 11}] = {2'000, 2, {"/r/cache/countedElsewhere"}};
    footprint.linkedFiles[{1, 12}] = {500, 2, {"/r/cache/both-a", "/r/cache/both-b"}};
    CleanupUndoResult result;
    result.restoredPaths = {"/r/cache", "/r/unmeasured"};
    result.restoredSizes = {9'000, 7};
    result.restoredFootprints = {footprint};
    std::set<std::string> asked;
    const ScannedSizes scanned = [&](const std::set<std::string>& paths) {
        asked = paths;
        return std::map<std::string, std::int64_t>{{"/r/cache/counted", 4'000}};
    };

    EXPECT_EQ(restoredSizesAsScanned(result, scanned),
              (std::map<std::string, std::int64_t>{{"/r/cache", 9'000}, {"/r/unmeasured", 7}}))
        << "without a footprint of every item, the sizes the undo measured";
    result.restoredFootprints.push_back({7, {}});
    EXPECT_EQ(restoredSizesAsScanned(result, scanned),
              (std::map<std::string, std::int64_t>{{"/r/cache", 100 + 4'000 + 500},
                                                   {"/r/unmeasured", 7}}));
    EXPECT_EQ(asked, (std::set<std::string>{"/r/cache/counted", "/r/cache/countedElsewhere"}))
        << "only names of files that keep a name elsewhere are looked up";
}

// After a restart the store knows a name that took over bytes only as a path that grew: one the
// scan held no file node of and that is still on the disk. A scanned file an undo found grown, a
// name gone since and one that shrank are none.
TEST_F(LinkedBytesHandOverTests, AGrownNameWithoutANodeIsOneThatTookOverBytes) {
    InMemoryIndexStore store;
    ScanSession session;
    session.id = UUID::random();
    session.rootPath = root;
    FileNode scannedFilm;
    scannedFilm.id = UUID::random();
    scannedFilm.path = film;
    scannedFilm.name = "film.mkv";
    scannedFilm.sizeInBytes = 10;
    store.save(session, makeNodeList({scannedFilm}));
    const std::string other = root + "/Videos/other.mkv";

    const std::vector<FileNode> names = stayingNamesWithoutNodes(
        store, session.id, {{backup, 10}, {film, 4}, {root + "/Videos/gone.mkv", 3}, {other, -1}});
    ASSERT_EQ(names.size(), 1U);
    EXPECT_EQ(names[0].path, backup);
    EXPECT_EQ(names[0].name, "film.mkv");
    EXPECT_EQ(names[0].kind, FileNodeKind::file);
    EXPECT_EQ(names[0].modifiedAt, modificationDateOf(backup));
}

} // namespace
} // namespace kelvane
