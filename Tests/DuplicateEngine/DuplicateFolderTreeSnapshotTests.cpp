/*
 * Checks the snapshot of a folder tree against real files, links and pipes made in a temporary
 * folder. The fixture writes a tree below its root, takes the snapshot with a chosen package
 * policy and compares the folders, files, packages and excluded metadata recorded. Trees that
 * cannot be proven must end in a revalidation error naming the case and the path, while a failure
 * to list a folder must come through as a file system error. Two table tests then cover the error
 * texts and the recognition of packages by extension.
 */
#include "DuplicateEngine/DuplicateFolderApplyRevalidationError.h"
#include "DuplicateEngine/DuplicateFolderListing.h"
#include "DuplicateEngine/DuplicateFolderTreeSnapshot.h"
#include "FolderScanFixtures.h"
#include "Support/FileSystemError.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

namespace kelvane::duplicateengine {
namespace {

using namespace kelvane::testing;
namespace fs = std::filesystem;
using Kind = DuplicateFolderApplyRevalidationError::Kind;

class DuplicateFolderTreeSnapshotTests : public ::testing::Test {
protected:
    // Parent folders are made on demand, so the first write also creates the root. A test that
    // writes nothing has to create the root itself.
    void write(const std::string& relative, const std::string& bytes = "x") {
        fs::create_directories(fs::path(path(relative)).parent_path());
        writeRawFile(path(relative), bytes);
    }

    std::string path(const std::string& relative) const { return root + "/" + relative; }

    DuplicateFolderTreeSnapshot
    snapshot(DuplicateFolderPackagePolicy policy = DuplicateFolderPackagePolicy::boundary) const {
        return snapshotFolderTree(root, folderConfiguration(log.logger(), policy));
    }

    /// The case and path of the revalidation error the snapshot throws.
    std::pair<Kind, std::string> refusal(const std::string& tree) const {
        // Only the revalidation error is caught here. Another exception leaves the helper and
        // fails the test, so a listing error cannot pass for a refusal.
        try {
            snapshotFolderTree(tree, folderConfiguration(log.logger()));
        } catch (const DuplicateFolderApplyRevalidationError& error) {
            return {error.kind(), error.path()};
        }
        ADD_FAILURE() << "no refusal for " << tree;
        // The failure above does not stop the test, so a default pair is returned and the caller's
        // comparison still runs.
        return {};
    }

    // The folder has to be declared before root, whose initialiser reads its path, because members
    // are initialised in order of declaration.
    TemporaryFolder folder{"kelvane-folder-snapshot"};
    std::string root = folder.path() + "/root";
    ScanLog log;
};

TEST_F(DuplicateFolderTreeSnapshotTests, RecordsTheTreeAndKeepsPackagesWhole) {
    write(".hidden", "h");
    write("sub/deeper/file.bin", "12345");
    write("sub/.DS_Store");
    write("Tool.app/Contents/binary");
    // A symlink and a pipe would normally make the snapshot refuse the tree. With these names they
    // are counted as metadata instead, so the name has to be judged before the file type.
    fs::create_symlink("/nowhere", path("sub/._link"));
    fs::create_directories(path(".Trashes/inner"));
    ASSERT_EQ(::mkfifo(path("sub/._fifo").c_str(), 0600), 0);

    const DuplicateFolderTreeSnapshot tree = snapshot();
    EXPECT_EQ(tree.rootPath, root);
    // Neither Tool.app nor .Trashes appears here: the first is kept as a closed package, and the
    // second is excluded together with the folder inside it.
    EXPECT_EQ(tree.folderPaths, (std::vector<std::string>{root, path("sub"), path("sub/deeper")}));
    ASSERT_EQ(tree.fileRecords.size(), 2U);
    // A leading dot alone does not make a file metadata, so .hidden counts as content.
    EXPECT_EQ(tree.fileRecords[0].path, path(".hidden"));
    EXPECT_EQ(tree.fileRecords[1].path, path("sub/deeper/file.bin"));
    EXPECT_EQ(tree.fileRecords[1].name, "file.bin");
    EXPECT_EQ(tree.fileRecords[1].sizeInBytes, 5);
    EXPECT_FALSE(tree.fileRecords[1].cloudProviderState);
    EXPECT_EQ(tree.packageBoundaryPaths, std::vector<std::string>{path("Tool.app")});
    // With the boundary policy the package's contents are not read, so its path is also listed as
    // unproven.
    EXPECT_EQ(tree.unprovenDescendantPaths, tree.packageBoundaryPaths);
    // The root's 1 is .Trashes, and the 3 in sub are .DS_Store, ._link and ._fifo. The folder
    // sub/deeper excluded nothing and has no entry, not a zero.
    EXPECT_EQ(tree.excludedMetadataCountByFolder,
              (std::map<std::string, std::int64_t>{{root, 1}, {path("sub"), 3}}));

    const DuplicateFolderTreeSnapshot inside = snapshot(DuplicateFolderPackagePolicy::scanInside);
    EXPECT_TRUE(inside.packageBoundaryPaths.empty());
    // The third record is Tool.app/Contents/binary, which is reached now that the package is
    // walked like a plain folder.
    EXPECT_EQ(inside.fileRecords.size(), 3U);
}

TEST_F(DuplicateFolderTreeSnapshotTests, AnEmptyRootHasOnlyItself) {
    fs::create_directories(root);
    const DuplicateFolderTreeSnapshot tree = snapshot();
    EXPECT_EQ(tree.folderPaths, std::vector<std::string>{root});
    EXPECT_TRUE(tree.fileRecords.empty());
    EXPECT_TRUE(tree.excludedMetadataCountByFolder.empty());
}

TEST_F(DuplicateFolderTreeSnapshotTests, RefusesWhatAProofCannotCover) {
    // Each refused tree holds a single reason for refusal, so the expected case does not depend on
    // the order in which entries are visited.
    write("tree/sub/file");
    write("regular");
    fs::create_directory_symlink(path("tree"), path("rootLink"));
    write("linked/sub/file");
    fs::create_symlink(path("regular"), path("linked/sub/link"));
    write("special/file");
    ASSERT_EQ(::mkfifo(path("special/pipe").c_str(), 0600), 0);

    EXPECT_EQ(refusal(path("missing")), std::pair(Kind::missing, path("missing")));
    // The link leads to a sound directory, yet it must be reported as a symlink, so the root is
    // examined without following it.
    EXPECT_EQ(refusal(path("rootLink")), std::pair(Kind::symlink, path("rootLink")));
    EXPECT_EQ(refusal(path("regular")), std::pair(Kind::notDirectory, path("regular")));
    // For a fault deeper in the tree the error names the offending entry, not the root that was
    // asked for.
    EXPECT_EQ(refusal(path("linked")), std::pair(Kind::symlink, path("linked/sub/link")));
    EXPECT_EQ(refusal(path("special")), std::pair(Kind::unreadable, path("special/pipe")));
}

TEST_F(DuplicateFolderTreeSnapshotTests, PassesOnAListingFailureAsItCame) {
    write("sub/file");
    // The replacement opener fails the way open does, with -1 and errno, for sub only. Other
    // folders are opened for real, so the walk gets past the root first. Injecting the error keeps
    // the test independent of the rights of the user who runs it.
    const MetadataScanFileSystem refusing{[this](const std::string& opened, int flags) {
                                              if (opened == path("sub")) {
                                                  errno = EACCES;
                                                  return -1;
                                              }
                                              return LinuxDirectoryReader::openDirectory(opened,
                                                                                         flags);
                                          },
                                          MountTable::current()};
    try {
        snapshotFolderTree(root, folderConfiguration(log.logger()), refusing);
        ADD_FAILURE() << "the unlistable folder was not reported";
    } catch (const FileSystemError& error) {
        EXPECT_EQ(error.path(), path("sub"));
        EXPECT_EQ(error.errorNumber(), EACCES);
    }
}

TEST(DuplicateFolderApplyRevalidationErrorTests, DescribesEachCaseWithItsPath) {
    using Error = DuplicateFolderApplyRevalidationError;
    for (const auto& [error, description] : std::vector<std::pair<Error, std::string>>{
             {Error::missing("/p"), "Folder is missing: /p"},
             {Error::symlink("/p"), "Folder path is now a symlink: /p"},
             {Error::notDirectory("/p"), "Path is no longer a directory: /p"},
             {Error::unreadable("/p"), "Folder tree is not readable: /p"},
             {Error::hashFailed("/p"), "Folder fingerprint hash failed: /p"},
             {Error::emptyOrMetadataOnly("/p"),
              "Folder has no included content for exact folder proof: /p"}})
        EXPECT_EQ(error.errorDescription(), description);
}

// These paths are not created, so the answer must come from the name alone. Case does not matter,
// as .APP shows, and a name that is nothing but .app has no extension and is no package.
TEST(DuplicateFolderPackageTests, KnowsPackagesByExtension) {
    for (const auto& [folderPath, isPackage] :
         std::vector<std::pair<std::string, bool>>{{"/r/Photos Library.photoslibrary", true},
                                                   {"/r/Tool.APP", true},
                                                   {"/r/Music.musiclibrary", true},
                                                   {"/r/Installer.pkg", true},
                                                   {"/r/Settings.prefPane", true},
                                                   {"/r/.app", false},
                                                   {"/r/app", false},
                                                   {"/r/notes.txt", false}})
        EXPECT_EQ(isPackageDirectory(folderPath), isPackage) << folderPath;
}

} // namespace
} // namespace kelvane::duplicateengine
