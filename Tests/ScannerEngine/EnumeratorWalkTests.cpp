/*
 * Builds small trees on the real file system, scans them and compares the event stream, turned
 * into lines of text, with lines written down in the test. Most tests go through scanLines, which
 * runs a whole engine and reads its stream to the end; the fixture repeats them for the sequential
 * and the parallel strategy, which must give the same lines. Scans that need lower privileges or a
 * mount of their own run in a child process that hands its lines back. Three tests instead drive
 * the walk or read the stream by hand, to inject a probe, a stop request or a cancelling reader.
 */
#include "ScannerEngine/EnumeratorWalk.h"
#include "ScannerEngine/PrototypeScannerEngine.h"
#include "ScannerEngine/ScannerEngineError.h"
#include "ScannerEngine/SizedFiles.h"
#include "ScannerEngine/WalkState.h"
#include "Support/Concurrency/AsyncChannel.h"
#include "Support/Concurrency/CancellationError.h"
#include "TestSupport/ChildProcess.h"
#include "TestSupport/PseudoFileSystems.h"
#include "TestSupport/ScanEventLog.h"
#include "TestSupport/TemporaryFolder.h"

#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>

namespace kelvane {
namespace {

namespace fs = std::filesystem;
using testing::describe;
using testing::linesFromChild;
using testing::readWholeStream;
using testing::writeFile;

ScannerPrototypeConfiguration configuration(ScanPrototype prototype,
                                            ScannerPrototypeConfiguration::Overrides overrides) {
    // A cadence of 1000 is far above the item counts of the small trees built here, so a test that
    // sets none normally sees just the closing progress line, such as "progress 14 14 31" for 14
    // items. Tests about progress set their own cadence.
    if (!overrides.progressCadence)
        overrides.progressCadence = 1000;
    return ScannerPrototypeConfiguration::preset(prototype, overrides);
}

// In the lines, "progress" carries the items scanned, the estimated total (-1 while there is none)
// and the bytes; "finished" carries the path, the items, the inaccessible count and the bytes. So
// "finished R 2 1 3" means two items, one of them inaccessible, and three bytes.
std::vector<std::string> scanLines(const ScannerPrototypeConfiguration& configuration,
                                   const std::string& root) {
    // Declared before the engine that uses it, so it is destroyed after the engine.
    TaskPool pool;
    const PrototypeScannerEngine engine(
        configuration, pool, std::make_shared<LinuxDirectoryReader>(), [](std::string_view) {});
    auto run = readWholeStream(engine.scan(root));
    auto lines = describe(run.events);
    // A failed scan becomes a last line "error: ..." after the events that came before it. A test
    // that expects success then fails on the comparison and shows the message, and a test that
    // expects the failure can also check which events preceded it.
    if (run.error) {
        try {
            std::rethrow_exception(run.error);
        } catch (const std::exception& error) {
            lines.push_back(std::string("error: ") + error.what());
        }
    }
    return lines;
}

/// The file nodes a walk sends as it goes come in the order the system lists each folder; this
/// sorts every run of consecutive node lines so that expected lines can be written down.
std::vector<std::string> withNodeRunsSorted(std::vector<std::string> lines) {
    // Lines of other kinds are barriers that nothing is moved across: {started, node b, node a,
    // progress, node d, node c} becomes {started, node a, node b, progress, node c, node d}.
    // Directory nodes start with "node " too, so their order within a run is not checked either.
    // When no node line is left, begin reaches the end, the sort gets an empty range and the loop
    // stops.
    auto begin = lines.begin();
    while (begin != lines.end()) {
        begin = std::find_if(begin, lines.end(),
                             [](const std::string& line) { return line.starts_with("node "); });
        const auto end = std::find_if(
            begin, lines.end(), [](const std::string& line) { return !line.starts_with("node "); });
        std::sort(begin, end);
        begin = end;
    }
    return lines;
}

/// Root reads every folder, so as root the scan runs in a child that drops to "nobody".
std::vector<std::string> scanLinesAsUnprivilegedUser(const ScannerPrototypeConfiguration& config,
                                                     const std::string& root) {
    // The order of the calls matters: once setuid has given up root, the process may no longer
    // change its groups. Supplementary groups go first, since one of them could still grant access
    // to a folder. If a call fails, the single line returned matches no expectation, so the test
    // fails instead of scanning as root. A run that is not root skips the calls and scans under
    // its own user.
    return linesFromChild([&]() -> std::vector<std::string> {
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            return {"cannot drop privileges"};
        return scanLines(config, root);
    });
}

// Holds one scratch folder for each test run; every TEST_P below runs once for each strategy
// listed in the instantiation.
class EnumeratorWalkTests : public ::testing::TestWithParam<ScanPrototype> {
protected:
    // Must stay above root, which is initialised from its path, because members are initialised in
    // the order of their declaration.
    testing::TemporaryFolder temporary{"kelvane-enumerator"};
    // A subfolder rather than the scratch folder itself, so that a test can place files and links
    // beside the scanned tree without their turning up in the scan.
    const std::string root = temporary.path() + "/root";

    void SetUp() override { fs::create_directory(root); }

    ScannerPrototypeConfiguration
    configuration(ScannerPrototypeConfiguration::Overrides overrides = {}) const {
        // The qualification is needed: inside the class the bare name finds this member, which
        // hides the free function that takes a prototype.
        return kelvane::configuration(GetParam(), overrides);
    }
    std::vector<std::string> scan(ScannerPrototypeConfiguration::Overrides overrides = {}) const {
        return scanLines(configuration(overrides), root);
    }
};

INSTANTIATE_TEST_SUITE_P(Strategies, EnumeratorWalkTests,
                         ::testing::Values(ScanPrototype::sequentialBaseline,
                                           ScanPrototype::boundedParallel),
                         [](const auto& parameter) {
                             // GoogleTest accepts just letters, digits and underscores in a
                             // parameter's name and wants each name to be unique.
                             return std::string(rawValue(parameter.param));
                         });

// The tree has 14 items below the root, which is not counted itself: seven regular files, four
// folders and "empty", a link and a pipe make the set. The files hold 3+1+2+4+5+7+6 = 28 bytes and
// the link adds 3, the length of its target "sub", which gives 31. Following the link would add
// the 12 bytes of "sub" again. The names include a hidden one and one that is not valid UTF-8,
// which must come through byte for byte.
TEST_P(EnumeratorWalkTests, WalksEveryItemOnceWithoutFollowingLinks) {
    writeFile(root + "/a.txt", 3);
    writeFile(root + "/.hidden", 1);
    writeFile(root + "/caf\xc3\xa9.txt", 2);
    writeFile(root + "/\xff\xfe.bin", 4);
    fs::create_directories(root + "/sub/deep");
    writeFile(root + "/sub/b.txt", 5);
    writeFile(root + "/sub/deep/c", 7);
    fs::create_directories(root + "/Thing.app/Contents");
    writeFile(root + "/Thing.app/Contents/bin", 6);
    fs::create_directory(root + "/empty");
    fs::create_directory_symlink("sub", root + "/link-to-sub");
    ASSERT_EQ(::mkfifo((root + "/pipe").c_str(), 0644), 0);

    const std::string r = root;
    EXPECT_EQ(withNodeRunsSorted(scan()),
              withNodeRunsSorted({
                  "started " + r,
                  "node file " + r + "/a.txt a.txt 3",
                  "node file " + r + "/.hidden .hidden 1",
                  "node file " + r + "/caf\xc3\xa9.txt caf\xc3\xa9.txt 2",
                  "node file " + r + "/\xff\xfe.bin \xff\xfe.bin 4",
                  "node file " + r + "/sub/b.txt b.txt 5",
                  "node file " + r + "/sub/deep/c c 7",
                  "node file " + r + "/Thing.app/Contents/bin bin 6",
                  "node symlink " + r + "/link-to-sub link-to-sub 3",
                  "node file " + r + "/pipe pipe 0",
                  "progress 14 14 31",
                  "node directory " + r + "/Thing.app/Contents Contents 6",
                  "node directory " + r + "/Thing.app Thing.app 6 package",
                  "node directory " + r + "/sub/deep deep 7",
                  "node directory " + r + "/empty empty 0",
                  "node directory " + r + "/sub sub 12",
                  "node directory " + r + " root 31",
                  "finished " + r + " 14 0 31",
              }));
}

// Such a scan sends three lines and no progress, even at a cadence of 1, and the node is sent even
// when the emission mode asks for the largest zero files.
TEST_P(EnumeratorWalkTests, ARootThatIsNotAFolderIsTheWholeScan) {
    const std::string file = temporary.path() + "/ten";
    writeFile(file, 10);
    fs::create_directory_symlink("root", temporary.path() + "/link");
    writeFile(root + "/inside", 5);
    const auto largestOnly = NodeEmissionMode::largestOnly(0);
    for (const auto& overrides : {ScannerPrototypeConfiguration::Overrides{},
                                  {.progressCadence = 1, .nodeEmissionMode = largestOnly}}) {
        EXPECT_EQ(scanLines(configuration(overrides), file),
                  (std::vector<std::string>{"started " + file, "node file " + file + " ten 10",
                                            "finished " + file + " 1 0 10"}));
    }
    // The link points to a folder that holds a 5 byte file. As the root it is still not followed:
    // its size is 4, the length of the target "root", and "inside" does not appear.
    const std::string link = temporary.path() + "/link";
    EXPECT_EQ(scanLines(configuration(), link),
              (std::vector<std::string>{"started " + link, "node symlink " + link + " link 4",
                                        "finished " + link + " 1 0 4"}));
}

// The expected list has the error alone, without a "started" line, so the path is checked before
// the stream sends anything.
TEST_P(EnumeratorWalkTests, AMissingRootFailsBeforeAnyEvent) {
    const std::string missing = temporary.path() + "/missing";
    EXPECT_EQ(scanLines(configuration(), missing),
              (std::vector<std::string>{"error: Path does not exist: " + missing}));
}

// Both names count as items, but the bytes and the node belong to whichever name the system lists
// first. With 10 bytes behind two names the totals are 2 items and 10 bytes, not 20, and the
// second name gets no node line.
TEST_P(EnumeratorWalkTests, HardLinksAddTheirBytesOnce) {
    writeFile(root + "/first", 10);
    fs::create_hard_link(root + "/first", root + "/second");
    const auto lines = scan({.emitDirectoryNodes = false});
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(lines[1] == "node file " + root + "/first first 10" ||
                lines[1] == "node file " + root + "/second second 10")
        << lines[1];
    EXPECT_EQ(lines[2], "progress 2 2 10");
    EXPECT_EQ(lines[3], "finished " + root + " 2 0 10");
}

// Whatever the batch, the walk knows no total until it ends.
TEST_P(EnumeratorWalkTests, ProgressCarriesNoEstimateUntilTheWalkEnds) {
    // One byte for each file keeps the byte count equal to the item count, so the expected lines
    // do not depend on the listing order.
    for (const char* name : {"a", "b", "c"})
        writeFile(root + "/" + name, 1);
    const struct {
        std::int64_t batchSize;
        std::vector<std::string> progress;
    } cases[] = {
        {1, {"progress 1 -1 1", "progress 2 -1 2", "progress 3 -1 3", "progress 3 3 3"}},
        {48, {"progress 1 -1 1", "progress 2 -1 2", "progress 3 -1 3", "progress 3 3 3"}},
    };
    // At cadence 1 the third item yields "progress 3 -1 3", and the end of the walk repeats the
    // counts with the total known, as "progress 3 3 3". A batch of 48, larger than the whole
    // folder, must not hold back or merge these lines.
    for (const auto& testCase : cases) {
        std::vector<std::string> progress;
        for (const auto& line : scan({.batchSize = testCase.batchSize, .progressCadence = 1}))
            if (line.starts_with("progress"))
                progress.push_back(line);
        EXPECT_EQ(progress, testCase.progress) << "batch size " << testCase.batchSize;
    }
}

TEST_P(EnumeratorWalkTests, LargestOnlySendsTheFirstFilesThenTheLargestAtTheEnd) {
    writeFile(root + "/five", 5);
    writeFile(root + "/nine", 9);
    writeFile(root + "/seven", 7);
    // The folder is listed in the system's order; an unfiltered scan shows it.
    std::vector<std::string> walkOrder;
    for (const auto& line : scan({.emitDirectoryNodes = false}))
        if (line.starts_with("node file"))
            walkOrder.push_back(line);
    ASSERT_EQ(walkOrder.size(), 3u);

    // The root's node comes first and with size 0, since its total is not known yet, and it is
    // sent although directory nodes are turned off. With a progressive limit of 1, just the first
    // file met follows while the walk runs.
    std::vector<std::string> expected{"started " + root, "node directory " + root + " root 0",
                                      walkOrder[0], "progress 3 3 21"};
    // The two largest are sent at the end in descending size, without the one already sent. If the
    // walk meets "five" first, "nine" and "seven" follow the progress line; if it meets "nine"
    // first, "seven" alone follows.
    for (const auto& largest :
         {"node file " + root + "/nine nine 9", "node file " + root + "/seven seven 7"})
        if (largest != walkOrder[0])
            expected.push_back(largest);
    expected.push_back("finished " + root + " 3 0 21");
    EXPECT_EQ(scan({.nodeEmissionMode = NodeEmissionMode::largestOnly(2),
                    .emitDirectoryNodes = false,
                    .progressiveLargestEmissionLimit = 1}),
              expected);
}

TEST_P(EnumeratorWalkTests, PhysicalAccountingCountsAllocatedBlocks) {
    const std::string sparse = root + "/sparse";
    writeFile(sparse, 1);
    // Growing the file writes no data, so its length becomes 1048576 bytes while far fewer blocks
    // need to be allocated. That keeps the two ways of accounting apart.
    fs::resize_file(sparse, 1 << 20);
    struct stat status {};
    ASSERT_EQ(::lstat(sparse.c_str(), &status), 0);
    const auto lines = scan({.fileSizeAccounting = FileSizeAccountingMode::physicalOnDiskBytes});
    ASSERT_GE(lines.size(), 2u);
    // st_blocks counts units of 512 bytes whatever the block size of the file system, so 8 blocks
    // stand for 4096 bytes.
    EXPECT_EQ(lines[1],
              "node file " + sparse + " sparse " + std::to_string(status.st_blocks * 512));
}

TEST_P(EnumeratorWalkTests, UnreadableItemsAreReportedAndCheckedForProgress) {
    // A folder that can be listed but not searched: its entries' attributes cannot be read.
    const std::string listable = root + "/listable";
    fs::create_directory(listable);
    // Has to come before the permissions change: without the right to search the folder, an
    // ordinary user could no longer create a file in it.
    writeFile(listable + "/f", 1);
    // The scan may run as "nobody", who needs to pass through the scratch folder to reach the
    // tree.
    fs::permissions(temporary.path(),
                    fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    // Read without execute lets the folder be listed but makes lstat on its entries fail. The bits
    // are set for the owner and for others because the scan runs as the owner when the tests are
    // not run as root, and as "nobody" when they are.
    fs::permissions(listable, fs::perms::owner_read | fs::perms::others_read);
    const std::string denied = ": Permission denied";

    // The folder itself is the one counted item. The entry whose attributes cannot be read raises
    // the inaccessible count but not the item count, so the progress line after it repeats 1 and
    // the scan finishes with "1 1 0".
    EXPECT_EQ(
        scanLinesAsUnprivilegedUser(configuration({.batchSize = 1, .progressCadence = 1}), root),
        (std::vector<std::string>{
            "started " + root,
            "progress 1 -1 0",
            "inaccessible " + listable + "/f" + denied + " (item)",
            "progress 1 -1 0",
            "progress 1 1 0",
            "node directory " + listable + " listable 0",
            "node directory " + root + " root 0",
            "finished " + root + " 1 1 0",
        }));
    // As the walk's first outcome, the check sends progress at 0 items whatever the cadence.
    EXPECT_EQ(scanLinesAsUnprivilegedUser(configuration(), listable),
              (std::vector<std::string>{
                  "started " + listable,
                  "inaccessible " + listable + "/f" + denied + " (item)",
                  "progress 0 -1 0",
                  "progress 0 0 0",
                  "node directory " + listable + " listable 0",
                  "finished " + listable + " 0 1 0",
              }));

    // Now the folder cannot even be opened. It still counts as an item next to "ok", which makes 2
    // items and 1 inaccessible, and its line lacks the "(item)" mark because the failure is that
    // of a folder, not of an entry in it.
    fs::permissions(listable, fs::perms::none);
    writeFile(root + "/ok", 3);
    EXPECT_EQ(withNodeRunsSorted(scanLinesAsUnprivilegedUser(configuration(), root)),
              withNodeRunsSorted({
                  "started " + root,
                  "inaccessible " + listable + denied,
                  "node file " + root + "/ok ok 3",
                  "progress 2 2 3",
                  "node directory " + listable + " listable 0",
                  "node directory " + root + " root 3",
                  "finished " + root + " 2 1 3",
              }));
    // With no permission bits left, an ordinary user could not list the folder to remove what is
    // in it.
    fs::permissions(listable, fs::perms::owner_all);
}

TEST_P(EnumeratorWalkTests, AFolderReachedTwiceIsWalkedOnce) {
    fs::create_directories(root + "/a/inner");
    writeFile(root + "/a/inner/f", 4);
    fs::create_directory(root + "/b");
    // A bind mount shows the same folder, with the same device and inode, under a second path. The
    // child first takes a mount namespace of its own and makes its mounts private; otherwise the
    // bind mount could spread to the rest of the system. It goes away with the namespace when the
    // child ends.
    const auto lines = linesFromChild([&]() -> std::vector<std::string> {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount((root + "/a").c_str(), (root + "/b").c_str(), nullptr, MS_BIND, nullptr) != 0)
            return {"skip"};
        return scanLines(configuration(), root);
    });
    if (lines == std::vector<std::string>{"skip"})
        GTEST_SKIP() << "bind mounts are not available";
    ASSERT_EQ(lines.size(), 7u);
    // Which path is walked depends on the order in which the system lists "a" and "b". The other
    // one gets no node and is not counted: the 3 items are the walked folder, "inner" and "f".
    const std::string first = lines[1].find(root + "/a/") != std::string::npos ? "a" : "b";
    const std::string walked = root + "/" + first;
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "started " + root,
                         "node file " + walked + "/inner/f f 4",
                         "progress 3 3 4",
                         "node directory " + walked + "/inner inner 4",
                         "node directory " + walked + " " + first + " 4",
                         "node directory " + root + " root 4",
                         "finished " + root + " 3 0 4",
                     }));
}

TEST_P(EnumeratorWalkTests, KernelPseudoFileSystemsAreNotEntered) {
    if (!testing::devPtsIsAPseudoFileSystemMount())
        GTEST_SKIP() << "/dev/pts is not a pseudo file system mounted on /dev";
    // Emitting all nodes matters here, because a walk that entered the mount would then show its
    // entries as lines.
    const auto lines =
        scanLines(configuration({.nodeEmissionMode = NodeEmissionMode::all()}), "/dev");
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines.back().starts_with("finished /dev ")) << lines.back();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                return line.find("/dev/pts") != std::string::npos;
                            }),
              0);
}

// The probe stands in for a kernel file system mounted in the tree, which a test cannot mount.
TEST_P(EnumeratorWalkTests, AFolderOnAPseudoFileSystemIsNeitherCountedNorEntered) {
    fs::create_directories(root + "/proc/self");
    writeFile(root + "/proc/self/status", 9);
    fs::create_directory(root + "/data");
    writeFile(root + "/data/kept", 3);
    writeFile(root + "/ok", 2);
    std::set<std::string> asked;
    const std::string pseudo = root + "/proc";
    // Records the folders it is asked about. The final check on the set shows that neither the
    // root nor a plain file is probed, and that nothing below the pseudo folder is reached.
    const PseudoFileSystemProbe probe = [&](const std::string& path, std::uint64_t, std::uint64_t) {
        asked.insert(path);
        return path == pseudo;
    };

    auto [producer, consumer] = AsyncChannel<ScanEvent>::make();
    // The state is built by hand here instead of by an engine, which is why the expected lines
    // have no "started" line.
    WalkState state(root, Date::now(), std::nullopt, configuration(), producer,
                    [](std::string_view) {});
    TaskPool pool;
    // The walk runs to its end before the stream is read, so the channel has to keep the events
    // until then.
    EnumeratorWalk(state, pool, {}, probe).run();

    const std::string r = root;
    EXPECT_EQ(withNodeRunsSorted(describe(readWholeStream(std::move(consumer)).events)),
              withNodeRunsSorted({
                  "node file " + r + "/ok ok 2",
                  "node file " + r + "/data/kept kept 3",
                  "progress 3 3 5",
                  "node directory " + r + "/data data 3",
                  "node directory " + r + " root 5",
                  "finished " + r + " 3 0 5",
              }));
    EXPECT_EQ(asked, (std::set<std::string>{r + "/data", pseudo}));
}

// The lines are compared unsorted, so the parallel walk must match the sequential one in order as
// well as in content. Batches of 5 and a cadence of 3 do not line up with the 7 files and one
// subfolder in each folder, so batches and progress lines fall at changing places. The worker
// counts go from one to twice the number of top folders.
TEST(EnumeratorWalkComparisonTests, BoundedParallelSendsWhatSequentialSends) {
    const testing::TemporaryFolder temporary("kelvane-enumerator");
    const std::string root = temporary.path();
    for (int folder = 0; folder < 6; ++folder) {
        const std::string path = root + "/d" + std::to_string(folder);
        fs::create_directories(path + "/inner");
        for (int file = 0; file < 7; ++file)
            writeFile(path + "/f" + std::to_string(file), static_cast<std::size_t>(file * folder));
        writeFile(path + "/inner/g", 3);
    }
    const auto sequential = scanLines(
        configuration(ScanPrototype::sequentialBaseline,
                      {.batchSize = 5, .progressCadence = 3, .directoryEmissionMaxDepth = 1}),
        root);
    for (const std::int64_t workers : {1, 3, 12}) {
        EXPECT_EQ(scanLines(configuration(ScanPrototype::boundedParallel,
                                          {.maxParallelWorkers = workers,
                                           .batchSize = 5,
                                           .progressCadence = 3,
                                           .directoryEmissionMaxDepth = 1}),
                            root),
                  sequential)
            << workers << " workers";
    }
}

TEST(EnumeratorWalkCancellationTests, AStoppedWalkEndsAtItsNextItem) {
    const testing::TemporaryFolder temporary("kelvane-enumerator");
    writeFile(temporary.path() + "/a", 1);
    TaskPool pool;
    for (const auto prototype :
         {ScanPrototype::sequentialBaseline, ScanPrototype::boundedParallel}) {
        auto [producer, consumer] = AsyncChannel<ScanEvent>::make();
        WalkState state(temporary.path(), Date::now(), std::nullopt, configuration(prototype, {}),
                        producer, [](std::string_view) {});
        std::stop_source stop;
        // Requested before the walk starts, so the result does not depend on timing: the one file
        // is neither counted nor sent.
        stop.request_stop();
        EXPECT_THROW(EnumeratorWalk(state, pool, stop.get_token()).run(), CancellationError);
        // Closes the channel, so that next() can report the end of the stream and show that no
        // event was sent before the exception.
        producer.finish();
        EXPECT_FALSE(consumer.next());
        EXPECT_EQ(state.scannedCount(), 0);
    }
}

TEST(EnumeratorWalkCancellationTests, AReaderThatCancelsEndsTheStream) {
    const testing::TemporaryFolder temporary("kelvane-enumerator");
    // A hundred files with a batch size of 1 give the walk plenty left to send when the reader
    // cancels after the first event. The next read must still report the end.
    for (int file = 0; file < 100; ++file)
        writeFile(temporary.path() + "/f" + std::to_string(file), 1);
    TaskPool pool;
    const PrototypeScannerEngine engine(
        configuration(ScanPrototype::sequentialBaseline, {.batchSize = 1}), pool,
        std::make_shared<LinuxDirectoryReader>(), [](std::string_view) {});
    auto stream = engine.scan(temporary.path());
    const auto first = stream.next();
    ASSERT_TRUE(first);
    EXPECT_TRUE(std::holds_alternative<ScanStarted>(*first));
    stream.cancel();
    EXPECT_FALSE(stream.next());
    pool.shutdown();
}

} // namespace
} // namespace kelvane
