/*
 * Builds small folder trees on disk and checks the review items made from them, the byte sizes
 * behind those items, and the check that sorts paths by what the user may do with them. Expected
 * sizes are taken from the files themselves through a helper, since allocated space depends on the
 * file system. Access rules are tested twice, with a fake judge that answers from sets and with
 * the real one, and the last test repeats them in a child process without root rights.
 */
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DevCleanupSlice/FolderArtifactReviewItems.h"
#include "Kelvane/DevCleanupSlice/PathByteSize.h"
#include "Support/Paths.h"
#include "TestSupport/ChildProcess.h"
#include "XcodeReviewItemsFixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <set>

namespace kelvane {
namespace {

using testing::onDisk;
using testing::titles;
using Item = DevProfileGuidedReviewItem;
using ItemKind = DevProfileGuidedReviewItem::Kind;
using Paths = std::vector<std::string>;

// Sizes given as multiples of this stay clearly apart once rounded to allocated space, which keeps
// the order by size predictable.
constexpr std::size_t block = 4096;

class FolderArtifactReviewItemsTests : public ::testing::Test {
protected:
    testing::ReviewFixture fixture;
};

TEST_F(FolderArtifactReviewItemsTests, PathByteSizeCountsAllocatedBlocksAndNeverFollowsLinks) {
    const auto a = fixture.file("tree/a", 10);
    const auto hidden = fixture.file("tree/.hidden", 5);
    const auto b = fixture.file("tree/deep/er/b", 3 * block);
    fixture.file("big/blob", 4096);
    fixture.link("tree/link-to-file", fixture.path("big/blob"));
    fixture.link("tree/link-to-folder", fixture.path("big"));
    fixture.link("folder-link", fixture.path("big"));

    // Hidden and nested files count, while the links to a file and to a folder add nothing, even
    // though their targets hold data.
    EXPECT_EQ(pathByteSize(fixture.path("tree")), onDisk(a) + onDisk(hidden) + onDisk(b));
    EXPECT_GE(onDisk(b), static_cast<std::int64_t>(3 * block));
    // The path is normalised before measuring, but a path that is itself a link stays 0, and so
    // does an empty folder, because only files contribute.
    EXPECT_EQ(pathByteSize(fixture.path("tree/deep/../a")), onDisk(a));
    EXPECT_EQ(pathByteSize(fixture.path("folder-link")), 0);
    EXPECT_EQ(pathByteSize(fixture.path("missing")), 0);
    EXPECT_EQ(pathByteSize(fixture.folder("empty")), 0);
}

TEST_F(FolderArtifactReviewItemsTests, VirtualDevicesPairTheirFolderAndFileWithinOneRoot) {
    // The sizes set the expected order: 1010 blocks for the pair, then 40, 40, 30, 20, 10 and 5.
    // The hidden file and the linked folder must not appear, which leaves seven items.
    const auto image = fixture.file("avd/Pixel_7.avd/userdata.img", 1000 * block);
    const auto ini = fixture.file("avd/Pixel_7.ini", 10 * block);
    fixture.file("avd/Old_Device.ini", 20 * block);
    fixture.file("avd/Tablet.avd/disk", 30 * block);
    fixture.file("avd/Upper.AVD/x", 40 * block);
    fixture.file("avd/plain.avd", 40 * block);
    fixture.file("avd/Folder.ini/x", 5 * block);
    fixture.file("avd/.knownPublicKey", 1 * block);
    fixture.link("avd/Linked.avd", fixture.path("avd/Tablet.avd"));
    // Has the same name as the pair in the first root. It must remain an item of its own, as
    // joining them would delete a file from another root along with the device.
    fixture.file("other/Pixel_7.ini", 10 * block);

    const auto items = androidEmulatorReviewItems(
        {fixture.path("avd"), fixture.path("none"), fixture.path("other/")});

    // A pair becomes one item whose size is the sum of both parts. Both paths are in the removal
    // list, so removing the device leaves no orphaned ".ini" behind.
    const Item pixel{
        .id = fixture.path("avd/Pixel_7.avd"),
        .title = "Pixel_7",
        .primaryPath = fixture.path("avd/Pixel_7.avd"),
        .secondaryPaths = {fixture.path("avd/Pixel_7.ini")},
        .bytes = onDisk(image) + onDisk(ini),
        .kind = ItemKind::deviceBundle,
        .removalPaths = {fixture.path("avd/Pixel_7.avd"), fixture.path("avd/Pixel_7.ini")},
        .metadata = std::nullopt,
    };
    ASSERT_EQ(items.size(), 7U);
    EXPECT_EQ(items[0], pixel);
    // Equal sizes by title ignoring case; a lone ".ini" is metadata; pairing stays in its root.
    EXPECT_EQ(titles(items), (std::vector<std::string>{
                                 "Pixel_7",
                                 "plain.avd",
                                 "Upper.AVD",
                                 "Tablet",
                                 "Old_Device",
                                 "Pixel_7",
                                 "Folder",
                             }));
    const auto& lone = items[4];
    EXPECT_EQ(lone.kind, ItemKind::metadata);
    EXPECT_EQ(lone.primaryPath, fixture.path("avd/Old_Device.ini"));
    EXPECT_TRUE(lone.secondaryPaths.empty());
    // A plain file named ".avd" is not a device folder, so it is listed as support and not as a
    // bundle.
    EXPECT_EQ(items[1].kind, ItemKind::support);
    EXPECT_EQ(items[3].kind, ItemKind::deviceBundle);
    EXPECT_EQ(items[3].removalPaths, Paths{fixture.path("avd/Tablet.avd")});
    EXPECT_EQ(items[5].kind, ItemKind::metadata);
    EXPECT_EQ(items[5].primaryPath, fixture.path("other/Pixel_7.ini"));
}

TEST_F(FolderArtifactReviewItemsTests, CargoListsEachRootsEntriesByName) {
    const auto crate = fixture.file("cargo/registry/cache/index.crates.io-1/serde.crate", 500);
    fixture.file("cargo/registry/cache/Cache", 1);
    fixture.file("cargo/registry/cache/.package-cache", 1);
    fixture.file("cargo/registry/src/b-crate/lib.rs", 9);
    fixture.file("cargo/registry/src/A-crate/lib.rs", 1);
    fixture.folder("cargo/elsewhere");

    // Keys are the last component of a root path. The index folder is never created, so its title
    // goes unused: a missing root adds no items and no error.
    const std::map<std::string, std::string> registryTitles{
        {"cache", "Crate Cache"}, {"index", "Registry Index"}, {"src", "Source Cache"}};
    const auto items =
        cargoReviewItems({fixture.path("cargo/registry/src"), fixture.path("cargo/registry/index"),
                          fixture.path("cargo/registry/cache")},
                         registryTitles);

    // Roots keep the order they were passed in, and the entries within each are sorted by name,
    // not by size. The hidden ".package-cache" is left out.
    EXPECT_EQ(titles(items),
              (std::vector<std::string>{"Source Cache \u00B7 A-crate",
                                        "Source Cache \u00B7 b-crate", "Crate Cache \u00B7 Cache",
                                        "Crate Cache \u00B7 index.crates.io-1"}));
    for (const auto& item : items) {
        EXPECT_EQ(item.kind, ItemKind::folderArtifact);
        EXPECT_EQ(item.removalPaths, Paths{item.primaryPath});
    }
    // The entry's size includes the crate nested below it.
    EXPECT_EQ(items[3].bytes, onDisk(crate));
    // Without a title for the root, the entry name stands alone with no separator.
    EXPECT_EQ(titles(cargoReviewItems({fixture.path("cargo/registry/src")}, {})),
              (std::vector<std::string>{"A-crate", "b-crate"}));
}

TEST_F(FolderArtifactReviewItemsTests, CocoaPodsAndCarthageOneItemPerRoot) {
    const auto podsCache = fixture.folder("home/Library/Caches/CocoaPods");
    const auto repos = fixture.folder("home/.cocoapods/repos");
    // This path matches both the cache and the spec repository pattern, so it shows which wins:
    // the cache title is expected.
    const auto both = fixture.folder("home/Library/Caches/CocoaPods/x/.cocoapods/repos");
    const auto other = fixture.folder("home/pods");
    fixture.file("home/pods/big", 100);

    // Uses the default translations, unlike an empty table, because the German titles below have
    // to be found.
    LocalizationLookup lookup("en_US");
    // The "pods" root comes last in the input but first in the result, since it is the only one
    // holding data. Its title is just the folder name, as it matches neither known location.
    EXPECT_EQ(titles(cocoaPodsReviewItems({both + "/", repos, other}, lookup)),
              (std::vector<std::string>{"pods", "CocoaPods Cache", "Spec Repositories"}));

    // None of these folders exist. Each still gets an item with 0 bytes, unlike missing Cargo
    // roots, and with all sizes equal the input order is kept.
    const Paths carthageRoots{fixture.path("home/Library/Caches/org.carthage.CarthageKit"),
                              fixture.path("home/Carthage/Build"), fixture.path("home/Carthage")};
    const auto carthage = carthageReviewItems(carthageRoots, lookup);
    EXPECT_EQ(titles(carthage),
              (std::vector<std::string>{"Carthage Cache", "Carthage Build", "Carthage"}));
    EXPECT_EQ(carthage[0].bytes, 0);
    EXPECT_TRUE(cocoaPodsReviewItems({}, lookup).empty());

    lookup.applyInterfaceLanguage("de");
    EXPECT_EQ(titles(cocoaPodsReviewItems({repos}, lookup)),
              (std::vector<std::string>{"Spec-Repositorys"}));
    EXPECT_EQ(titles(carthageReviewItems(carthageRoots, lookup)),
              (std::vector<std::string>{"Carthage-Cache", "Carthage-Build", "Carthage"}));
}

// Answers purely from its sets, so permission combinations can be tested without creating files or
// depending on the user who runs the tests. A path in no set does not exist and can be neither
// read nor deleted.
class FakeJudge : public PathAccessJudge {
public:
    std::set<std::string> existing, readable, deletable;

    bool exists(const std::string& path) const override { return existing.contains(path); }
    bool isReadable(const std::string& path) const override { return readable.contains(path); }
    bool isDeletable(const std::string& path) const override { return deletable.contains(path); }
};

TEST_F(FolderArtifactReviewItemsTests, FilesystemCheckSortsPathsByWhatTheUserMayDo) {
    FakeJudge judge;
    judge.existing = {"/a", "/b", "/c", "/d"};
    judge.readable = {"/a", "/b"};
    judge.deletable = {"/a", "/c"};

    // Paths are normalised before the judge is asked, so "/a/" becomes "/a" and "/x/../b" becomes
    // "/b". The accessible count covers what may be deleted, "/a" and "/c", even though "/c" is
    // unreadable. "/d" lands in both the unreadable and the blocked list, while a missing path is
    // reported only as missing.
    EXPECT_EQ(filesystemPreflightCheck({"/a/", "/x/../b", "/c", "/d", "/missing"}, judge),
              (FilesystemPreflightCheck{.accessibleCount = 2,
                                        .missingPaths = {"/missing"},
                                        .unreadablePaths = {"/c", "/d"},
                                        .blockedPaths = {"/b", "/d"}}));
    EXPECT_EQ(filesystemPreflightCheck({}, judge), FilesystemPreflightCheck{});
}

TEST_F(FolderArtifactReviewItemsTests, RealJudgeSeesExistenceAndAStickyFoldersOwner) {
    const auto file = fixture.file("plain/file", 1);
    fixture.link("plain/dangling", fixture.path("nowhere"));
    const PathAccessJudge judge;

    EXPECT_TRUE(judge.exists(file));
    // Existence follows the link, so a link whose target is gone counts as missing even though the
    // link itself is on disk.
    EXPECT_FALSE(judge.exists(fixture.path("plain/dangling")));
    EXPECT_TRUE(judge.isReadable(file));
    EXPECT_TRUE(judge.isDeletable(file));
    EXPECT_FALSE(judge.isDeletable(fixture.path("missing/file")));
    // Without a judge argument the check asks the real file system.
    EXPECT_EQ(filesystemPreflightCheck({file, fixture.path("plain/dangling")}).missingPaths,
              Paths{fixture.path("plain/dangling")});
}

TEST_F(FolderArtifactReviewItemsTests, WhatAnotherUserCannotReadIsLeftOutOrReported) {
    // Root ignores permission bits and only root may switch to another user, so the test needs to
    // start as root and then give that up.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs to drop privileges from root";
    fixture.file("cargo/locked/secret", 9000);
    const auto visible = fixture.file("cargo/open/visible", 40);
    fixture.file("cargo/open/sealed/inner", 7);
    const auto unreadable = fixture.file("cargo/open/unreadable", 3);
    ::chmod(fixture.path("").c_str(), 0755);
    ::chmod(fixture.path("cargo/locked").c_str(), 0);
    ::chmod(fixture.path("cargo/open/sealed").c_str(), 0);
    ::chmod(unreadable.c_str(), 0);
    ::chmod(fixture.path("cargo/open").c_str(), 0555);

    // Rights are dropped in a child process, so the test process itself keeps root. Results come
    // back as lines of text and are compared in the parent.
    const auto lines = testing::linesFromChild([&]() -> std::vector<std::string> {
        // The group has to change first: once the user id is no longer root, the process may not
        // change its group.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            return {"cannot drop privileges"};
        std::vector<std::string> result{std::to_string(pathByteSize(fixture.path("cargo")))};
        for (const auto& item :
             cargoReviewItems({fixture.path("cargo/locked"), fixture.path("cargo/open")}, {}))
            result.push_back(item.title + " " + std::to_string(item.bytes));
        const auto check = filesystemPreflightCheck(
            {fixture.path("cargo/open/visible"), unreadable, fixture.path("cargo/locked")});
        result.push_back(std::to_string(check.accessibleCount));
        for (const auto& path : check.unreadablePaths)
            result.push_back("unreadable " + std::string(lastPathComponent(path)));
        for (const auto& path : check.blockedPaths)
            result.push_back("blocked " + std::string(lastPathComponent(path)));
        return result;
    });

    // The locked folders count nothing; the unreadable file still has its size. Nothing in
    // folders the other user may not write to can be deleted.
    const auto size = [](const std::string& path) { return std::to_string(onDisk(path)); };
    // The lines are the total size, the items by name, the accessible count, then the unreadable
    // and blocked paths. The count is 0 although "visible" can be read, because its folder is
    // read-only and nothing in it may be deleted. "sealed" is listed with 0 since its contents
    // cannot be entered.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         std::to_string(onDisk(visible) + onDisk(unreadable)), "sealed 0",
                         "unreadable " + size(unreadable), "visible " + size(visible), "0",
                         "unreadable unreadable", "unreadable locked", "blocked visible",
                         "blocked unreadable", "blocked locked"}));
}

} // namespace
} // namespace kelvane
