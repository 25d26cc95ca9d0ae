/*
 * Walks real folder trees with the folder metadata scan and checks the snapshot, the counters, the
 * events and the error it ends with. The walk helper runs one scan to its end, then drains the
 * event channel and turns each event into a line of text, so a test can compare a whole event
 * sequence at once. Folder opening can be swapped for a function that refuses one path or records
 * each path, which gives conditions that the disk alone cannot provide. The last test leaves the
 * temporary tree and scans /dev to meet a kernel mount.
 */
#include "DuplicateEngine/DuplicateFolderMetadataScan.h"
#include "DuplicateEngine/DuplicateScanError.h"
#include "FolderScanFixtures.h"
#include "Support/Concurrency/CancellationError.h"
#include "TestSupport/PseudoFileSystems.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <iterator>

namespace kelvane::duplicateengine {
namespace {

using namespace kelvane::testing;
namespace fs = std::filesystem;

// Gives an issue as its reason and path, and progress as the scanned, candidate, dropped and
// completed counts in that order. In "progress 3 1 3 3" three entries were scanned, one is a
// candidate, three were dropped and three are completed.
std::string describeFolderEvent(const DuplicateFolderScanEvent& event) {
    if (const auto* issue = std::get_if<DuplicateFolderScanEvent::Issue>(&event.value))
        return fmt::format("issue {} {}", rawValue(issue->issue.reason), issue->issue.path);
    if (const auto* progress = std::get_if<DuplicateFolderScanEvent::StageProgress>(&event.value))
        return fmt::format("progress {} {} {} {}", progress->progress.scannedCount,
                           progress->progress.candidateCount, progress->progress.droppedCount,
                           progress->progress.completedCount);
    return "other";
}

/// Opens folders for real but refuses one with EACCES: tests run as root, so permissions
/// cannot make a folder unreadable.
MetadataScanFileSystem refusing(const std::string& refused) {
    return {[refused](const std::string& path, int flags) {
                if (path == refused) {
                    // Callers of an open function read errno after -1, so it has to be set here as
                    // a real failed open would set it.
                    errno = EACCES;
                    return -1;
                }
                return LinuxDirectoryReader::openDirectory(path, flags);
            },
            MountTable::current()};
}

// Keeps the error next to the events, so that a scan which throws can be examined like one that
// returns. When error is set, result is still in its default state.
struct FolderWalk {
    FolderMetadataScanResult result;
    std::vector<std::string> events;
    std::exception_ptr error;
};

// The scan finishes before the first event is read, so the channel has to hold all the events of a
// walk. The default file system and stop token give an ordinary scan that nobody cancels.
FolderWalk walk(const std::string& root, const DuplicateFolderScanConfiguration& configuration,
                const MetadataScanFileSystem& fileSystem = {}, std::stop_token stop = {}) {
    auto [producer, consumer] = AsyncChannel<DuplicateFolderScanEvent>::make();
    SkippedEventLimiter limiter({}, configuration.maximumIssueEventsPerReason);
    FolderWalk walked;
    try {
        walked.result = runMetadataScan(root, configuration, limiter, producer, fileSystem, stop);
    } catch (...) {
        walked.error = std::current_exception();
    }
    // The channel is finished after a throw as well, since the loop below ends when next() returns
    // nothing.
    producer.finish();
    while (auto event = consumer.next())
        walked.events.push_back(describeFolderEvent(*event));
    return walked;
}

class DuplicateFolderMetadataScanTests : public ::testing::Test {
protected:
    // Creates the parent folders too, so a nested path such as "b/one.txt" also makes root and b.
    // Tests that write no file through it must create root themselves.
    void write(const std::string& relative, const std::string& bytes = "x") {
        fs::create_directories(fs::path(root + "/" + relative).parent_path());
        writeRawFile(root + "/" + relative, bytes);
    }

    std::string path(const std::string& relative) const { return root + "/" + relative; }

    TemporaryFolder folder{"kelvane-folder-walk"};
    // Built from folder, which therefore has to be declared first. A folder below the temporary
    // one lets a test delete and rebuild the root.
    std::string root = folder.path() + "/root";
    ScanLog log;
};

// One tree holds a case for each way an entry can leave the comparison: metadata noise, a package,
// an excluded folder, a cloud file, a pipe, a symlink and an unreadable folder.
TEST_F(DuplicateFolderMetadataScanTests, SnapshotsWhatAFolderComparisonMayCover) {
    write("a/.DS_Store");
    write("a/._resource");
    // The noise rule takes .Trashes as a whole, so the two levels below it are neither listed nor
    // counted.
    write(".Trashes/never/listed");
    write("b/one.txt", "1");
    write("b/two.txt", "22");
    write("Photos.photoslibrary/inner.txt");
    write("excluded/inside.txt");
    write("cloud.txt");
    fs::create_directories(path("locked"));
    fs::create_directory_symlink(path("b"), path("linkdir"));
    // A symlink whose name marks it as noise. The name decides first: it is counted as metadata
    // and raises no symlink issue.
    fs::create_symlink(path("nowhere"), path("._link"));
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    auto resolver = std::make_shared<FakeCloudResolver>();
    // With the locality unknown, the file counts as a provider whose state is unknown and not as
    // cloud only, which the two counters below tell apart.
    resolver->states[path("cloud.txt")] = DuplicateCloudProviderState::providerManaged(
        DuplicateCloudProviderKind::dropbox, DuplicateCloudLocality::unknown,
        DuplicateCloudDetectionConfidence::injected, "injected", "Open Dropbox.");

    // The trailing "/./" checks that the root is normalised, as the snapshot has to name it
    // without that ending.
    const FolderWalk walked =
        walk(root + "/./",
             folderConfiguration(log.logger(), DuplicateFolderPackagePolicy::boundary,
                                 {path("excluded")}, std::nullopt, resolver),
             refusing(path("locked")));
    ASSERT_FALSE(walked.error);
    const FolderMetadataScanResult& result = walked.result;
    const DuplicateFolderTreeSnapshot& snapshot = result.snapshot;

    EXPECT_EQ(snapshot.rootPath, root);
    // The folder locked stays in the list although it could not be opened. Its place among the
    // unproven paths is what marks its content as unknown.
    EXPECT_EQ(snapshot.folderPaths,
              (std::vector<std::string>{root, path("a"), path("b"), path("locked")}));
    ASSERT_EQ(snapshot.fileRecords.size(), 2U);
    EXPECT_EQ(snapshot.fileRecords[0].path, path("b/one.txt"));
    EXPECT_EQ(snapshot.fileRecords[1].sizeInBytes, 2);
    EXPECT_EQ(snapshot.fileRecords[1].volumeIdentifier,
              "dev:" + std::to_string(snapshot.fileRecords[1].identity.device));
    EXPECT_EQ(snapshot.packageBoundaryPaths,
              std::vector<std::string>{path("Photos.photoslibrary")});
    // These are the paths whose content the scan cannot vouch for, in byte order, so the capital P
    // comes first. Noise such as ._link is missing here, because it does not put its folder in
    // doubt.
    EXPECT_EQ(
        snapshot.unprovenDescendantPaths,
        (std::vector<std::string>{path("Photos.photoslibrary"), path("cloud.txt"), path("excluded"),
                                  path("fifo"), path("linkdir"), path("locked")}));
    // The root has .Trashes and ._link, and a has .DS_Store and ._resource. The count belongs to
    // the folder that directly holds the entry.
    EXPECT_EQ(snapshot.excludedMetadataCountByFolder,
              (std::map<std::string, std::int64_t>{{root, 2}, {path("a"), 2}}));

    // The root has 10 entries, a has 2 and b has 2, which makes 14. What lies inside the package,
    // the excluded folder and .Trashes is not part of it.
    EXPECT_EQ(result.metadataEntriesScanned, 14);
    EXPECT_EQ(result.inaccessibleCount, 1);
    // The four are cloud.txt, excluded, fifo and linkdir. The unreadable folder has its own
    // counter, and so do the package and the noise.
    EXPECT_EQ(result.skippedCount, 4);
    EXPECT_EQ(result.skippedCloudProviderUnknownCount, 1);
    EXPECT_EQ(result.skippedCloudOnlyCount, 0);
    EXPECT_EQ(result.excludedMetadataCount, 4);
    EXPECT_EQ(result.packageBoundaryCount, 1);

    // Issues come in path order and the progress line last. The package raises no issue, as it is
    // a boundary and not a skip. The 4 in the progress line equals the number of folders listed
    // above.
    EXPECT_EQ(walked.events,
              (std::vector<std::string>{
                  "issue cloudProviderStateUnknown " + path("cloud.txt"),
                  "issue excludedFolder " + path("excluded"),
                  "issue nonRegularFile " + path("fifo"), "issue symlink " + path("linkdir"),
                  "issue inaccessible " + path("locked"), "progress 14 4 9 14"}));
    const auto completed = log.find("folder metadata scan completed");
    ASSERT_EQ(completed.size(), 1U);
    EXPECT_EQ(completed[0].at("mode"), "exact_folder");
    EXPECT_EQ(completed[0].at("fileCount"), "2");
}

// Under scanInside the package leaves no boundary path, and its inner file is recorded like one in
// a plain folder.
TEST_F(DuplicateFolderMetadataScanTests, WalksPackagesLikeFoldersWhenAskedTo) {
    write("Photos.photoslibrary/inner.txt");
    const FolderWalk walked =
        walk(root, folderConfiguration(log.logger(), DuplicateFolderPackagePolicy::scanInside));
    ASSERT_FALSE(walked.error);
    EXPECT_TRUE(walked.result.snapshot.packageBoundaryPaths.empty());
    ASSERT_EQ(walked.result.snapshot.fileRecords.size(), 1U);
    EXPECT_EQ(walked.result.snapshot.fileRecords[0].path, path("Photos.photoslibrary/inner.txt"));
}

// The root itself is given as an excluded prefix. The walk still enters it and keeps direct.txt,
// but sub matches the prefix and is left out as unproven.
TEST_F(DuplicateFolderMetadataScanTests, TestsOnlySubfoldersAgainstTheExcludedPrefixes) {
    write("direct.txt");
    write("sub/inside.txt");
    const FolderWalk walked = walk(
        root, folderConfiguration(log.logger(), DuplicateFolderPackagePolicy::boundary, {root}));
    ASSERT_FALSE(walked.error);
    ASSERT_EQ(walked.result.snapshot.fileRecords.size(), 1U);
    EXPECT_EQ(walked.result.snapshot.fileRecords[0].path, path("direct.txt"));
    EXPECT_EQ(walked.result.snapshot.unprovenDescendantPaths,
              std::vector<std::string>{path("sub")});
}

// The four folders are excluded in the same way, by prefix. The reason in the event comes from
// where the folder lies, with excludedFolder for a place that has no reason of its own, such as
// Library/Preferences.
TEST_F(DuplicateFolderMetadataScanTests, NamesEachExcludedSubtreeAsTheLocationItIs) {
    write(".cache/thumbs/a.png");
    write(".local/share/Trash/files/old.txt");
    write("Library/Containers/app/data.bin");
    write("Library/Preferences/kept.plist");
    const FolderWalk walked =
        walk(root, folderConfiguration(log.logger(), DuplicateFolderPackagePolicy::boundary,
                                       {path(".cache"), path(".local/share/Trash"),
                                        path("Library/Containers"), path("Library/Preferences")}));
    ASSERT_FALSE(walked.error);
    std::vector<std::string> issues;
    // Drops the progress line, since this test is about the reasons alone. Sorting then makes the
    // comparison independent of the order of the walk.
    std::copy_if(walked.events.begin(), walked.events.end(), std::back_inserter(issues),
                 [](const std::string& event) { return event.starts_with("issue "); });
    std::sort(issues.begin(), issues.end());
    EXPECT_EQ(issues,
              (std::vector<std::string>{"issue appContainer " + path("Library/Containers"),
                                        "issue cacheFolder " + path(".cache"),
                                        "issue excludedFolder " + path("Library/Preferences"),
                                        "issue trash " + path(".local/share/Trash")}));
}

// With a limit of 1, the three symlinks give one issue, for l1, while the skipped count and the
// dropped count in the progress line both reach 3.
TEST_F(DuplicateFolderMetadataScanTests, CapsIssueEventsPerReasonButCountsEverySkip) {
    // No file is written here, so root has to be created before the links. Their target does not
    // exist, which does not matter to a walk that does not follow them.
    fs::create_directories(root);
    for (const char* name : {"l1", "l2", "l3"})
        fs::create_symlink("/nowhere", path(name));
    const FolderWalk walked = walk(
        root, folderConfiguration(log.logger(), DuplicateFolderPackagePolicy::boundary, {}, 1));
    EXPECT_EQ(walked.result.skippedCount, 3);
    EXPECT_EQ(walked.events,
              (std::vector<std::string>{"issue symlink " + path("l1"), "progress 3 1 3 3"}));
}

// 600 entries give lines at 250, 500 and the final 600, while 100 entries stay below the first
// step and give the final line alone.
TEST_F(DuplicateFolderMetadataScanTests, SendsProgressEvery250EntriesAndAtTheEnd) {
    struct Case {
        int entries;
        std::vector<std::string> progress;
    };
    for (const Case& scenario :
         {Case{100, {"progress 100 1 0 100"}},
          Case{600, {"progress 250 1 0 250", "progress 500 1 0 500", "progress 600 1 0 600"}}}) {
        // Both cases use the same root. Files left from the 100 would otherwise mix with the
        // entries of the next case.
        fs::remove_all(root);
        fs::create_directories(root);
        for (int index = 0; index < scenario.entries; ++index)
            writeRawFile(path(std::to_string(index)), "");
        EXPECT_EQ(walk(root, folderConfiguration(log.logger())).events, scenario.progress)
            << scenario.entries;
    }
}

// An unreadable subfolder is counted and the walk goes on, but an unreadable root leaves nothing
// to compare and ends the scan with an error that names it.
TEST_F(DuplicateFolderMetadataScanTests, EndsOnAnUnreadableRootOrCancellation) {
    write("file");
    const FolderWalk unreadable = walk(root, folderConfiguration(log.logger()), refusing(root));
    try {
        std::rethrow_exception(unreadable.error);
    } catch (const DuplicateScanError& error) {
        EXPECT_EQ(error.kind(), DuplicateScanError::Kind::unableToEnumerateRoot);
        EXPECT_EQ(error.path(), root);
    }

    // The stop is requested before the walk begins, so the test does not depend on timing.
    std::stop_source stop;
    stop.request_stop();
    const FolderWalk cancelled =
        walk(root, folderConfiguration(log.logger()), {}, stop.get_token());
    EXPECT_THROW(std::rethrow_exception(cancelled.error), CancellationError);
}

// Needs a real mount, so it scans /dev instead of a temporary tree and checks what is said about
// /dev/pts, not the rest of the machine's content.
TEST(DuplicateFolderMetadataScanMountTests,
     KernelPseudoFileSystemsAreNeitherEnteredNorCountedButUnproven) {
    if (!devPtsIsAPseudoFileSystemMount())
        GTEST_SKIP() << "/dev/pts is not a pseudo file system mounted on /dev";
    // Shared, because the recording function is stored inside the file system object while the
    // test still has to read the list afterwards.
    auto opened = std::make_shared<std::vector<std::string>>();
    const MetadataScanFileSystem recording{[opened](const std::string& path, int flags) {
                                               opened->push_back(path);
                                               return LinuxDirectoryReader::openDirectory(path,
                                                                                          flags);
                                           },
                                           MountTable::current()};
    const FolderWalk walked =
        walk("/dev", folderConfiguration(DuplicateScanLogger::disabled()), recording);
    ASSERT_FALSE(walked.error);
    // Matches a bare path, as in the list of opened folders, and a path that follows a space, as
    // in an event line such as "issue symlink /dev/pts".
    const auto mentionsPts = [](const std::string& text) {
        return text.starts_with("/dev/pts") || text.find(" /dev/pts") != std::string::npos;
    };
    EXPECT_EQ(std::count_if(opened->begin(), opened->end(), mentionsPts), 0);
    EXPECT_EQ(std::count_if(walked.events.begin(), walked.events.end(), mentionsPts), 0);
    EXPECT_EQ(std::count(walked.result.snapshot.folderPaths.begin(),
                         walked.result.snapshot.folderPaths.end(), "/dev/pts"),
              0);
    // Not counted, yet no folder holding a kernel mount may be grouped.
    const auto& unproven = walked.result.snapshot.unprovenDescendantPaths;
    EXPECT_NE(std::find(unproven.begin(), unproven.end(), "/dev/pts"), unproven.end());
}

} // namespace
} // namespace kelvane::duplicateengine
