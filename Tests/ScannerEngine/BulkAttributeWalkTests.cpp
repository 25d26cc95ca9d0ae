/*
 * Runs whole scans of small trees through `PrototypeScannerEngine` and compares the events, as
 * text lines, with lists written out in full. The fixture supplies the root folder, a task pool, a
 * log sink and a reader that sorts each listing, without which the order of events would depend on
 * the file system. In the lines, "progress" gives items, the expected total (-1 while unknown) and
 * bytes; "finished" gives items, inaccessible folders and bytes. The root itself is not counted as
 * an item. Further tests replace folders during the walk, cancel it or vary the accounting and
 * emission settings.
 */
#include "ScannerEngine/PrototypeScannerEngine.h"
#include "ScannerEngine/ScannerEngineError.h"
#include "ScannerEngine/SizedFiles.h"
#include "Support/Concurrency/CancellationError.h"
#include "TestSupport/ScanEventLog.h"
#include "TestSupport/TemporaryFolder.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <latch>
#include <map>
#include <mutex>
#include <set>

namespace kelvane {
namespace {

namespace fs = std::filesystem;
using testing::describe;
using testing::readWholeStream;
using testing::writeFile;

/// The system's reader with entries sorted by name, so expected orders can be written down;
/// chosen directories fail to open and chosen entries sit on a pseudo file system.
class SortingReaderWithPseudoEntries : public DirectoryReader {
public:
    // The opener is passed on to the system's reader, so a test can act at the moment a folder is
    // about to be opened.
    explicit SortingReaderWithPseudoEntries(
        DirectoryOpener open = LinuxDirectoryReader::openDirectory)
        : system_(MountTable::current(), std::move(open)) {}

    // Paths are full, as the walk builds them. Both sets must be filled before the scan starts,
    // since `read` consults them without a lock.
    std::set<std::string> unreadable;
    std::set<std::string> pseudo;
    // Counts calls from a const method that several workers may be running at once, hence mutable
    // and atomic.
    mutable std::atomic<int> reads = 0;

    DirectoryListing read(const DirectoryRequest& directory,
                          const DirectoryReadOptions& options) const override {
        const std::string& path = directory.path;
        ++reads;
        // Refused before the system's reader is asked, so it works even for a user whom file
        // permissions do not stop.
        if (unreadable.contains(path))
            return {EACCES, 0, {}};
        DirectoryListing listing = system_.read(directory, options);
        std::sort(listing.entries.begin(), listing.entries.end(),
                  [](const auto& lhs, const auto& rhs) { return lhs.name < rhs.name; });
        // Overwrites what the system's reader found, so the real mounts under the temporary folder
        // have no influence and only the chosen paths count as pseudo.
        for (auto& entry : listing.entries)
            entry.isOnPseudoFileSystem = pseudo.contains(path + "/" + entry.name);
        return listing;
    }

private:
    LinuxDirectoryReader system_;
};

ScannerPrototypeConfiguration
bulkConfiguration(ScannerPrototypeConfiguration::Overrides overrides) {
    // A cadence of 1000 is more than the small trees here reach, so they show just the closing
    // progress line unless a test sets its own.
    if (!overrides.progressCadence)
        overrides.progressCadence = 1000;
    return ScannerPrototypeConfiguration::preset(ScanPrototype::bulkGetattrlist, overrides);
}

class BulkAttributeWalkTests : public ::testing::Test {
protected:
    testing::TemporaryFolder temporary{"kelvane-bulk"};
    // A folder inside the temporary one, which leaves room beside it for links and folders that
    // lie outside the scan. It is built from `temporary` and so must be declared after it.
    const std::string root = temporary.path() + "/root";
    TaskPool pool;
    // Tests that need another opener put a new reader here before they scan.
    std::shared_ptr<SortingReaderWithPseudoEntries> reader =
        std::make_shared<SortingReaderWithPseudoEntries>();
    std::vector<std::string> logLines;
    // Guards `logLines`, as the engine may log from a pool thread.
    std::mutex logMutex;

    void SetUp() override { fs::create_directory(root); }

    // Reads the stream to its end before returning, so the engine and the log sink outlive the
    // scan.
    testing::ScanRun scan(const ScannerPrototypeConfiguration& configuration,
                          const std::string& path) {
        const PrototypeScannerEngine engine(configuration, pool, reader,
                                            [this](std::string_view line) {
                                                const std::lock_guard lock(logMutex);
                                                // Stored as a string of its own, because the view is
                                                // only good for the duration of the call.
                                                logLines.emplace_back(line);
                                            });
        return readWholeStream(engine.scan(path));
    }

    // For scans of the fixture's root that must not fail. An error is recorded as a test failure,
    // and the events up to it are still returned.
    std::vector<std::string> scanLines(ScannerPrototypeConfiguration::Overrides overrides = {}) {
        auto run = scan(bulkConfiguration(overrides), root);
        EXPECT_FALSE(run.error);
        return describe(run.events);
    }
};

void setModificationTime(const std::string& path, std::int64_t secondsSince1970) {
    // The first value is the access time, the second the modification time.
    const timespec times[2] = {{secondsSince1970, 0}, {secondsSince1970, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// The disk map's details show a folder's modification time from its node.
TEST_F(BulkAttributeWalkTests, EveryWalkGivesFolderNodesTheirModificationTime) {
    fs::create_directories(root + "/sub/deep");
    writeFile(root + "/sub/deep/c", 7);
    // The times are set after everything has been created, because adding an entry to a folder
    // changes that folder's modification time.
    setModificationTime(root + "/sub/deep", 1'400'000'000);
    setModificationTime(root + "/sub", 1'500'000'000);
    setModificationTime(root, 1'600'000'000);
    const std::map<std::string, double> expected{
        {root, 1'600'000'000}, {root + "/sub", 1'500'000'000}, {root + "/sub/deep", 1'400'000'000}};
    for (const ScanPrototype prototype :
         {ScanPrototype::bulkGetattrlist, ScanPrototype::boundedParallel}) {
        SCOPED_TRACE(rawValue(prototype));
        const auto run = scan(ScannerPrototypeConfiguration::preset(prototype, {}), root);
        ASSERT_FALSE(run.error);
        std::map<std::string, double> dated;
        for (const ScanEvent& event : run.events) {
            const auto* node = std::get_if<FileNode>(&event);
            // Nodes without a time are skipped, so a folder sent only without one is missing from
            // the map and fails the comparison.
            if (node && node->kind == FileNodeKind::directory && node->modifiedAt)
                dated[node->path] = node->modifiedAt->secondsSince1970();
        }
        EXPECT_EQ(dated, expected);
    }
}

TEST_F(BulkAttributeWalkTests, WalksBreadthFirstAndRollsUpDirectories) {
    writeFile(root + "/a.txt", 3);
    fs::create_directories(root + "/sub/deep");
    fs::create_directory(root + "/app.app");
    writeFile(root + "/sub/b.txt", 5);
    writeFile(root + "/sub/caf\xc3\xa9.txt", 2);
    writeFile(root + "/sub/deep/c", 7);
    writeFile(root + "/.hidden", 1);
    writeFile(root + "/\xff\xfe.bin", 4);
    fs::create_symlink("missing-target", root + "/gone");

    const std::string r = root;
    // The root's own files come first, then those of "sub", then those of "deep". Names compare as
    // unsigned bytes, which puts the 0xFF name last. The link counts 14 bytes, the length of
    // "missing-target", so the files add up to 1+3+14+4+5+2+7 = 36. Ten items are seven files and
    // links plus three folders. Folder nodes wait until the end and come deepest first, as a total
    // is complete only when everything below has been added: "sub" has 5+2 of its own and 7 from
    // "deep".
    EXPECT_EQ(scanLines(), (std::vector<std::string>{
                               "started " + r,
                               "node file " + r + "/.hidden .hidden 1",
                               "node file " + r + "/a.txt a.txt 3",
                               "node symlink " + r + "/gone gone 14",
                               "node file " + r + "/\xff\xfe.bin \xff\xfe.bin 4",
                               "node file " + r + "/sub/b.txt b.txt 5",
                               "node file " + r + "/sub/caf\xc3\xa9.txt caf\xc3\xa9.txt 2",
                               "node file " + r + "/sub/deep/c c 7",
                               "progress 10 10 36",
                               "node directory " + r + "/sub/deep deep 7",
                               "node directory " + r + "/app.app app.app 0 package",
                               "node directory " + r + "/sub sub 14",
                               "node directory " + r + " root 36",
                               "finished " + r + " 10 0 36",
                           }));
    ASSERT_EQ(logLines.size(), 3u);
    EXPECT_EQ(logLines[0], "[PrototypeScanner] START prototype=bulkGetattrlist root=" + r +
                               " accounting=logicalBytes emitDirs=true dirDepthCap=none\n");
    // Four folders here against three among the items, since the root is included. Only the start
    // of the line is compared because the duration differs from run to run.
    EXPECT_TRUE(logLines[1].starts_with("[PrototypeScanner] FINALIZE scanned=10 dirs=4 bytes=36 "
                                        "duration="));
    // Adds up the folder totals, 7+0+14+36 = 57, so bytes in nested folders count once per level.
    EXPECT_EQ(logLines[2], "[Scanner] emitFinalDirectoryNodes count=4 totalDirBytes=57\n");
}

TEST_F(BulkAttributeWalkTests, ReadingAheadInParallelChangesNothing) {
    for (int folder = 0; folder < 40; ++folder) {
        const std::string path = root + "/f" + std::to_string(folder);
        fs::create_directories(path + "/inner/deeper");
        // Folder 13 gets six files of 0 to 5 bytes, folders 0, 7, 14 and so on none, so the work
        // differs from folder to folder and parallel reads can finish out of order.
        for (int file = 0; file < folder % 7; ++file)
            writeFile(path + "/inner/file" + std::to_string(file), static_cast<std::size_t>(file));
        writeFile(path + "/inner/deeper/x", 9);
    }
    reader = std::make_shared<SortingReaderWithPseudoEntries>();
    // One worker against eight. The cadence of 7 puts progress lines between the nodes, so their
    // places and running totals are compared too.
    const auto inline_ = scanLines({.maxParallelWorkers = 1, .progressCadence = 7});
    const auto readAhead = scanLines({.maxParallelWorkers = 8, .progressCadence = 7});
    EXPECT_EQ(readAhead, inline_);
    // The tree has 121 folders and 155 files, so a scan that stopped early would fall short of
    // this.
    EXPECT_GT(inline_.size(), 200u);
}

TEST_F(BulkAttributeWalkTests, HardLinksCountOnceAndLinkedFoldersAreNotWalked) {
    fs::create_directory(root + "/data");
    writeFile(root + "/data/blob", 10);
    fs::create_hard_link(root + "/data/blob", root + "/twin");
    writeFile(root + "/data/inside", 4);
    fs::create_directory_symlink(root + "/data", root + "/link");

    // "twin" lies in the root and is met before "data/blob", so it gets the node and the 10 bytes.
    // The second name of the same file still counts as an item, which makes five, but sends no
    // node and adds no bytes. The link is sent as a link, and nothing appears below it.
    const auto lines = scanLines({.emitDirectoryNodes = false});
    const std::string r = root;
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "started " + r,
                         "node symlink " + r + "/link link " +
                             std::to_string(fs::read_symlink(root + "/link").string().size()),
                         "node file " + r + "/twin twin 10",
                         "node file " + r + "/data/inside inside 4",
                         "progress 5 5 " +
                             std::to_string(14 + fs::read_symlink(root + "/link").string().size()),
                         "finished " + r + " 5 0 " +
                             std::to_string(14 + fs::read_symlink(root + "/link").string().size()),
                     }));
}

TEST_F(BulkAttributeWalkTests, UnreadableFoldersAndPseudoFileSystemsDoNotStopTheWalk) {
    fs::create_directories(root + "/locked/inner");
    fs::create_directories(root + "/proc/self");
    writeFile(root + "/ok", 2);
    reader->unreadable.insert(root + "/locked");
    reader->pseudo.insert(root + "/proc");

    const std::string r = root;
    // The locked folder is an item and raises the inaccessible count to 1. The folder on the
    // pseudo file system leaves no trace: no node, no error and no place among the two items.
    EXPECT_EQ(scanLines({.emitDirectoryNodes = false}),
              (std::vector<std::string>{
                  "started " + r,
                  "node file " + r + "/ok ok 2",
                  "inaccessible " + r + "/locked: Permission denied",
                  "progress 2 2 2",
                  "finished " + r + " 2 1 2",
              }));
}

// Another process may replace a folder between the listing of its parent and its own opening:
// the opener does so, each time just before the walk opens the folder.
TEST_F(BulkAttributeWalkTests, AFolderReplacedBeforeItIsOpenedIsInaccessibleAndNotWalked) {
    struct Case {
        // Also names the folder the case runs in, which keeps the trees of the cases apart.
        const char* name;
        /// Relative to the case's root: the folder the walk opens last.
        const char* opened;
        std::function<void(const std::string& root, const std::string& outside)> replace;
        const char* reason;
    };
    // Renamed instead of deleted, so the original folder goes on existing beside its replacement.
    const auto moveAside = [](const std::string& path) { fs::rename(path, path + "-moved"); };
    const Case cases[] = {
        {"link to a folder elsewhere", "/victim",
         [&](const std::string& r, const std::string& outside) {
             moveAside(r + "/victim");
             fs::create_directory_symlink(outside, r + "/victim");
         },
         "Not a directory"},
        {"another folder moved in", "/victim",
         [&](const std::string& r, const std::string& outside) {
             // The replacement is a real folder at the expected path, so opening it succeeds. It
             // can be told apart only by not being the folder that was listed.
             moveAside(r + "/victim");
             fs::rename(outside, r + "/victim");
         },
         "No such file or directory"},
        {"ancestor replaced by a link", "/a/victim",
         [&](const std::string& r, const std::string& outside) {
             // "outside" holds a "victim" too, so the full path still leads to a real folder, now
             // by way of a link in the middle of it.
             moveAside(r + "/a");
             fs::create_directory_symlink(outside, r + "/a");
         },
         "No such file or directory"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const std::string caseFolder = temporary.path() + "/" + testCase.name;
        const std::string caseRoot = caseFolder + "/root";
        const std::string outside = caseFolder + "/outside";
        const std::string opened = caseRoot + testCase.opened;
        fs::create_directories(opened);
        writeFile(opened + "/own", 1);
        fs::create_directories(outside + "/victim");
        writeFile(outside + "/secret", 9);
        writeFile(outside + "/victim/secret", 9);
        std::atomic<bool> replaced = false;
        reader = std::make_shared<SortingReaderWithPseudoEntries>(
            [&](const std::string& path, int flags) {
                // Acts once, at the first opening of this path: by then the parent has been
                // listed, and a second rename would fail. The exchange is atomic because the
                // opener may run on any worker.
                if (path == opened && !replaced.exchange(true))
                    testCase.replace(caseRoot, outside);
                return LinuxDirectoryReader::openDirectory(path, flags);
            });

        const auto run = scan(bulkConfiguration({.emitDirectoryNodes = false}), caseRoot);
        EXPECT_FALSE(run.error);
        // One item per folder below the root, so 1 for "/victim" and 2 for "/a/victim".
        const auto folders = std::ranges::count(std::string_view(testCase.opened), '/');
        // Neither "own" nor any "secret" file appears and the bytes stay 0: nothing is read from
        // the replacement.
        EXPECT_EQ(describe(run.events), (std::vector<std::string>{
                                            "started " + caseRoot,
                                            "inaccessible " + opened + ": " + testCase.reason,
                                            fmt::format("progress {} {} 0", folders, folders),
                                            fmt::format("finished {} {} 1 0", caseRoot, folders),
                                        }));
    }
}

// Links met during the walk are not followed, but a root given as a link is. The events keep the
// path as it was asked for and do not switch to the link's target.
TEST_F(BulkAttributeWalkTests, ARootThatIsALinkToAFolderIsFollowed) {
    writeFile(root + "/inside", 5);
    const std::string link = temporary.path() + "/link";
    fs::create_directory_symlink(root, link);
    const auto run = scan(bulkConfiguration({.emitDirectoryNodes = false}), link);
    EXPECT_FALSE(run.error);
    EXPECT_EQ(describe(run.events), (std::vector<std::string>{
                                        "started " + link,
                                        "node file " + link + "/inside inside 5",
                                        "progress 1 1 5",
                                        "finished " + link + " 1 0 5",
                                    }));
}

TEST_F(BulkAttributeWalkTests, ARootThatIsAFileIsReportedAndTheScanStillFinishes) {
    writeFile(root + "/file", 10);
    auto run = scan(bulkConfiguration({}), root + "/file");
    EXPECT_FALSE(run.error);
    const std::string path = root + "/file";
    // The path exists, so the scan starts and the failure shows up only when the root is read. It
    // is reported like any folder that cannot be opened, and the root still gets its directory
    // node with 0 bytes.
    EXPECT_EQ(describe(run.events), (std::vector<std::string>{
                                        "started " + path,
                                        "inaccessible " + path + ": Not a directory",
                                        "progress 0 0 0",
                                        "node directory " + path + " file 0",
                                        "finished " + path + " 0 1 0",
                                    }));
}

TEST_F(BulkAttributeWalkTests, AMissingRootFailsBeforeAnyEvent) {
    auto run = scan(bulkConfiguration({}), root + "/missing/../missing");
    EXPECT_TRUE(run.events.empty());
    ASSERT_TRUE(run.error);
    try {
        std::rethrow_exception(run.error);
    } catch (const ScannerEngineError& error) {
        EXPECT_EQ(error.kind(), ScannerEngineError::Kind::pathDoesNotExist);
        // The message carries the path with "missing/.." resolved, not as it was passed in.
        EXPECT_STREQ(error.what(), ("Path does not exist: " + root + "/missing").c_str());
    }
    // The check comes before the START line is logged as well.
    EXPECT_TRUE(logLines.empty());
}

// The folders still waiting say nothing of what they hold: an estimate counting them would read
// 95 % from the first seconds on. The walk's only total is the one it ends with.
TEST_F(BulkAttributeWalkTests, ProgressCarriesNoEstimateUntilTheWalkEnds) {
    fs::create_directories(root + "/a");
    fs::create_directories(root + "/b");
    writeFile(root + "/c", 1);
    writeFile(root + "/a/d", 1);
    const auto lines = scanLines({.progressCadence = 1, .emitDirectoryNodes = false});
    const std::vector<std::string> progress(lines.begin() + 1, lines.end());
    const std::string r = root;
    // With a cadence of 1 each item brings a progress line. The folders "a" and "b" count as items
    // with 0 bytes. The total stays at -1 even at the fourth and last item, and only the closing
    // line gives it as 4.
    EXPECT_EQ(progress, (std::vector<std::string>{
                            "progress 1 -1 0",
                            "progress 2 -1 0",
                            "node file " + r + "/c c 1",
                            "progress 3 -1 1",
                            "node file " + r + "/a/d d 1",
                            "progress 4 -1 2",
                            "progress 4 4 2",
                            "finished " + r + " 4 0 2",
                        }));
}

TEST_F(BulkAttributeWalkTests, DepthLimitAttributesBytesToTheDeepestTrackedFolder) {
    fs::create_directories(root + "/a/b/c");
    writeFile(root + "/a/b/c/f", 5);
    const std::string r = root;
    // The root is depth 0 and "a" depth 1, the last one to get a node. The 5 bytes of the file
    // four levels down are added to "a", while "b" and "c" send no node but still count among the
    // four items.
    EXPECT_EQ(scanLines({.directoryEmissionMaxDepth = 1}), (std::vector<std::string>{
                                                               "started " + r,
                                                               "node file " + r + "/a/b/c/f f 5",
                                                               "progress 4 4 5",
                                                               "node directory " + r + "/a a 5",
                                                               "node directory " + r + " root 5",
                                                               "finished " + r + " 4 0 5",
                                                           }));
}

TEST_F(BulkAttributeWalkTests, PhysicalAccountingCountsAllocatedBlocks) {
    const int file = ::open((root + "/sparse").c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(file, 0);
    // Sets the length to 10 MiB, 10485760 bytes, without writing the content, so length and
    // allocated space lie far apart.
    ASSERT_EQ(::ftruncate(file, 10 * 1024 * 1024), 0);
    ASSERT_EQ(::pwrite(file, "x", 1, 0), 1);
    ::close(file);
    struct stat status {};
    ::stat((root + "/sparse").c_str(), &status);
    const auto logical = scanLines({.emitDirectoryNodes = false});
    const auto physical =
        scanLines({.fileSizeAccounting = FileSizeAccountingMode::physicalOnDiskBytes,
                   .emitDirectoryNodes = false});
    EXPECT_EQ(logical[1], "node file " + root + "/sparse sparse 10485760");
    // `st_blocks` counts units of 512 bytes whatever the block size of the file system. How many
    // are allocated varies with the file system, so the expected size is taken from `stat`.
    EXPECT_EQ(physical[1],
              "node file " + root + "/sparse sparse " + std::to_string(status.st_blocks * 512));
}

TEST_F(BulkAttributeWalkTests, LargestOnlySendsTheBiggestFilesWithoutModificationTimes) {
    writeFile(root + "/five", 5);
    writeFile(root + "/nine", 9);
    writeFile(root + "/seven", 7);
    auto run = scan(bulkConfiguration({.nodeEmissionMode = NodeEmissionMode::largestOnly(2),
                                       .emitDirectoryNodes = false,
                                       .progressiveLargestEmissionLimit = 1}),
                    root);
    const std::string r = root;
    // Files are read in the order five, nine, seven. One may be sent early, and that is "five",
    // though it is not among the two largest. "nine" and "seven" follow after the walk, biggest
    // first. The root's node comes at the start with 0 bytes even though directory nodes are
    // switched off, and the totals cover all three files: 21 bytes.
    EXPECT_EQ(describe(run.events), (std::vector<std::string>{
                                        "started " + r,
                                        "node directory " + r + " root 0",
                                        "node file " + r + "/five five 5",
                                        "progress 3 3 21",
                                        "node file " + r + "/nine nine 9",
                                        "node file " + r + "/seven seven 7",
                                        "finished " + r + " 3 0 21",
                                    }));
    for (const auto& event : run.events) {
        if (const auto* node = std::get_if<FileNode>(&event)) {
            EXPECT_FALSE(node->modifiedAt) << node->path;
        }
    }
}

TEST_F(BulkAttributeWalkTests, ACancelledReaderStopsTheWalk) {
    for (int folder = 0; folder < 50; ++folder)
        fs::create_directories(root + "/f" + std::to_string(folder));
    // Holds back every finished listing until the test has cancelled the scan, so the cancellation
    // is sure to fall in the middle of the walk.
    class BlockingReader : public SortingReaderWithPseudoEntries {
    public:
        // Not owned. It must be set before the scan starts and stay alive until the last read has
        // returned.
        std::latch* cancelled = nullptr;
        DirectoryListing read(const DirectoryRequest& directory,
                              const DirectoryReadOptions& options) const override {
            auto listing = SortingReaderWithPseudoEntries::read(directory, options);
            cancelled->wait();
            return listing;
        }
    };
    std::latch cancelled(1);
    auto blocking = std::make_shared<BlockingReader>();
    blocking->cancelled = &cancelled;
    {
        const PrototypeScannerEngine engine(bulkConfiguration({.maxParallelWorkers = 1}), pool,
                                            blocking, [](std::string_view) {});
        auto stream = engine.scan(root);
        // Waits for the first event, so the scan has really begun when it is cancelled.
        ASSERT_TRUE(stream.next());
        // Cancelled before the latch opens: the other way round, the walk could go on reading
        // folders before it heard of it.
        stream.cancel();
        cancelled.count_down();
        // Shut down before the count below is taken and while the engine is still alive.
        pool.shutdown();
    }
    // A full walk would take 51 reads, the root and its 50 folders. Two leaves room for the root
    // and one more read already under way.
    EXPECT_LE(blocking->reads.load(), 2);
}

} // namespace
} // namespace kelvane
