/*
 * Walks a small real folder tree with DirectoryEnumerator and checks which items come back, in
 * what order and with what errors. The enumerate helper drains one enumerator into a list of items
 * and a list of error texts, which the tests compare with the tree that SetUp builds. A failed
 * open and errors met during the walk share the error list.
 */
#include "ScannerEngine/DirectoryEnumerator.h"
#include "Support/FileSystemError.h"
#include "TestSupport/TemporaryFolder.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

namespace kelvane {
namespace {

namespace fs = std::filesystem;

struct Enumeration {
    std::vector<DirectoryEnumerator::Item> items;
    std::vector<std::string> errors;
};

/// Every item, skipping the descendants of the folders in `skipped`.
Enumeration enumerate(const std::string& root, const std::set<std::string>& skipped = {}) {
    Enumeration enumeration;
    auto enumerator =
        DirectoryEnumerator::open(root, [&](const std::string& path, int errorNumber) {
            enumeration.errors.push_back(path + ": " + systemMessage(errorNumber));
        });
    if (!enumerator) {
        enumeration.errors.push_back("cannot open");
        return enumeration;
    }
    while (auto item = enumerator->next()) {
        // skipDescendants takes no path and acts on the item just returned, so it must be called
        // before the next call to next(). The skipped folder itself is still collected.
        if (skipped.contains(item->path))
            enumerator->skipDescendants();
        enumeration.items.push_back(std::move(*item));
    }
    return enumeration;
}

class DirectoryEnumeratorTests : public ::testing::Test {
protected:
    testing::TemporaryFolder temporary{"kelvane-enumerator"};
    // Initialised from `temporary`, which must therefore stay declared above it.
    const std::string root = temporary.path();

    void SetUp() override {
        fs::create_directories(root + "/a/b/c");
        fs::create_directories(root + "/d");
        for (const char* file : {"/a/f", "/a/b/g", "/a/b/c/h", "/d/i", "/.j"})
            testing::writeRawFile(root + file, "x");
        // The relative target resolves to the folder "/a" beside the link. A walk that followed
        // links would return the items of "/a" twice.
        fs::create_directory_symlink("a", root + "/link");
    }
};

TEST_F(DirectoryEnumeratorTests, ReturnsEveryItemBelowTheRootOnceInPreOrder) {
    const auto enumeration = enumerate(root);
    EXPECT_TRUE(enumeration.errors.empty());
    std::map<std::string, bool> kinds;
    for (const auto& item : enumeration.items)
        kinds[item.path.substr(root.size())] = item.isDirectory;
    EXPECT_EQ(kinds, (std::map<std::string, bool>{{"/.j", false},
                                                  {"/a", true},
                                                  {"/a/b", true},
                                                  {"/a/b/c", true},
                                                  {"/a/b/c/h", false},
                                                  {"/a/b/g", false},
                                                  {"/a/f", false},
                                                  {"/d", true},
                                                  {"/d/i", false},
                                                  {"/link", false}}));
    // The map merges repeated paths, so only equal sizes prove that no item came twice.
    ASSERT_EQ(enumeration.items.size(), kinds.size());

    // Pre-order: every item follows its folder, with only that folder's items in between.
    const auto& items = enumeration.items;
    // For "/a/f", each item between "/a" and it must start with "/a/"; the order "/a", "/d",
    // "/a/f" would fail at "/d". Direct children of the root are passed over because the root
    // itself is not returned.
    for (std::size_t index = 0; index < items.size(); ++index) {
        const std::string folder = fs::path(items[index].path).parent_path();
        if (folder == root)
            continue;
        const auto opening = std::find_if(items.begin(), items.end(),
                                          [&](const auto& item) { return item.path == folder; });
        ASSERT_NE(opening, items.end());
        const auto position = items.begin() + static_cast<long>(index);
        EXPECT_TRUE(std::all_of(opening + 1, position, [&](const auto& item) {
            return item.path.starts_with(folder + "/");
        })) << items[index].path;
    }
}

TEST_F(DirectoryEnumeratorTests, SkippedFoldersAreNotEntered) {
    // "/a/f" must survive the skip of "/a/b": only the skipped folder's own contents are dropped,
    // not the rest of its parent.
    const auto enumeration = enumerate(root, {root + "/a/b", root + "/d"});
    std::vector<std::string> paths;
    for (const auto& item : enumeration.items)
        paths.push_back(item.path.substr(root.size()));
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, (std::vector<std::string>{"/.j", "/a", "/a/b", "/a/f", "/d", "/link"}));
}

TEST_F(DirectoryEnumeratorTests, TellsTheDeviceOfTheContainingFolder) {
    struct stat status {};
    ASSERT_EQ(::stat(root.c_str(), &status), 0);
    auto enumerator = DirectoryEnumerator::open(root, [](const auto&, const auto&) {});
    ASSERT_TRUE(enumerator);
    // The first item in pre-order lies directly in the root, so its containing folder is the root
    // whose device was read above.
    ASSERT_TRUE(enumerator->next());
    EXPECT_EQ(enumerator->containingDevice(), static_cast<std::uint64_t>(status.st_dev));
}

TEST_F(DirectoryEnumeratorTests, ARootThatIsNoFolderCannotBeOpened) {
    // "/link" is refused although its target is a folder. The exact match also shows that a failed
    // open does not call the error callback, which would add a second entry.
    for (const std::string& path : {root + "/missing", root + "/.j", root + "/link"})
        EXPECT_EQ(enumerate(path).errors, std::vector<std::string>{"cannot open"}) << path;
}

} // namespace
} // namespace kelvane
