/*
 * Checks the metadata walk of the duplicate scan against real directory trees in temporary
 * folders, and once against /dev. A test builds its tree and passes it to walk(), which runs the
 * scan with a directory opener that records paths and can refuse one of them. walk() then drains
 * the event channel into text lines and keeps the result or the thrown error beside them.
 * Expectations compare those lines, the records, the counters, the log and the list of opened
 * directories. An opener's refused path has to be set before its fileSystem() is called.
 */
#include "DuplicateEngine/DuplicateMetadataScan.h"
#include "DuplicateEngine/DuplicateScanError.h"
#include "FileScanFixtures.h"
#include "Support/Paths.h"
#include "TestSupport/PseudoFileSystems.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <mutex>

namespace kelvane::duplicateengine {
namespace {

using namespace kelvane::testing;

/// Opens directories for real, but refuses `refused` with EACCES, and remembers what it opened
/// (from any thread).
struct RecordingOpener {
    // Mutex and list live together on the heap so that each callback made by fileSystem() can
    // share them with the opener it came from.
    struct Opened {
        std::mutex mutex;
        std::vector<std::string> paths;
    };
    // Shared ownership lets a test write RecordingOpener().fileSystem(): the temporary opener dies
    // at the end of that expression, while the callback still holds the list.
    std::shared_ptr<Opened> opened = std::make_shared<Opened>();
    std::string refused;

    // Returns a copy made under the lock, so the caller can sort or search it without holding the
    // mutex.
    std::vector<std::string> openedPaths() const {
        const std::lock_guard lock(opened->mutex);
        return opened->paths;
    }

    MetadataScanFileSystem fileSystem() const {
        // The pointer and the refused path are captured by value here. Changing refused afterwards
        // has no effect on a file system already handed out, but its opens still show up in this
        // opener's list.
        return {[opened = opened, refused = refused](const std::string& path, int flags) {
                    {
                        // The lock covers just the append and is released before the real open, so
                        // reader threads are not serialised on the file system. A refused path is
                        // recorded too, because this comes before the check.
                        const std::lock_guard lock(opened->mutex);
                        opened->paths.push_back(path);
                    }
                    if (path == refused) {
                        // errno is set directly before the return so that nothing can overwrite
                        // it; its text reaches the events as "Permission denied".
                        errno = EACCES;
                        return -1;
                    }
                    return LinuxDirectoryReader::openDirectory(path, flags);
                },
                MountTable::current()};
    }
};

struct Walk {
    MetadataScanResult result;
    std::vector<std::string> events;
    std::exception_ptr error;
};

// Runs one scan to its end and collects everything observable about it. An exception is stored
// instead of propagated, so tests can inspect the events of a failed walk; result then stays
// default-constructed. With a null pool the scan gets no task pool to read ahead on.
Walk walk(const std::string& root, const DuplicateScanConfiguration& configuration,
          const MetadataScanFileSystem& fileSystem, std::stop_token stop = {},
          TaskPool* pool = nullptr) {
    // Nothing reads this channel until the scan has returned, so the events have to wait in it
    // until the loop below.
    auto [producer, consumer] = AsyncChannel<DuplicateScanEvent>::make();
    SkippedEventLimiter limiter(configuration.suppressedSkippedEventReasons,
                                configuration.maximumSkippedEventsPerReason);
    Walk walked;
    try {
        walked.result =
            runMetadataScan(root, configuration, limiter, producer, fileSystem, stop, pool);
    } catch (...) {
        walked.error = std::current_exception();
    }
    // Reached after success and failure alike. Without it the loop below would have no end of
    // stream to stop at.
    producer.finish();
    while (auto event = consumer.next())
        walked.events.push_back(describe(*event));
    return walked;
}

std::vector<std::string> sorted(std::vector<std::string> lines) {
    std::sort(lines.begin(), lines.end());
    return lines;
}

class DuplicateMetadataScanTests : public ::testing::Test {
protected:
    // Builds one example of each kind of entry the walk tells apart: regular files, a hard link, a
    // symlink, a FIFO, an application container, an empty file and a directory that cannot be
    // opened.
    void SetUp() override {
        namespace fs = std::filesystem;
        fs::create_directories(root + "/a");
        fs::create_directories(root + "/b");
        fs::create_directories(root + "/locked");
        fs::create_directories(root + "/home/Library/Containers/app");
        writeRawFile(root + "/home/Library/Containers/app/inside", "never listed");
        writeRawFile(root + "/a/copy1.bin", "same content");
        writeRawFile(root + "/b/copy2.bin", "same content");
        // The hard link gives copy1.bin a link count of 2 and is what forms the one same-file
        // group in the result.
        fs::create_hard_link(root + "/a/copy1.bin", root + "/a/hard");
        fs::create_symlink(root + "/a/copy1.bin", root + "/link");
        ASSERT_EQ(::mkfifo((root + "/fifo").c_str(), 0600), 0);
        writeRawFile(root + "/\xc3\xbcnicode.txt", "other");
        // A lone 0xff byte is not valid UTF-8. The name must still come through the scan byte for
        // byte.
        writeRawFile(root + "/bad\xff.txt", "other");
        writeRawFile(root + "/.hidden", "x");
        writeRawFile(root + "/small", "");
        // The directory itself keeps normal permissions and the refusal comes from the opener, so
        // the test behaves the same for a user whom permission bits would not stop.
        opener.refused = root + "/locked";
    }

    TemporaryFolder folder{"kelvane-duplicate-walk"};
    // Initialised from folder, so folder has to stay declared before it.
    std::string root = folder.path() + "/root";
    ScanLog log;
    RecordingOpener opener;
};

TEST_F(DuplicateMetadataScanTests, WalksTheFixtureTreeAsSpecified) {
    // The trailing "/./" makes the root non-standard on purpose; the expected paths below are
    // still built on the plain root.
    const Walk walked =
        walk(root + "/./", scanConfiguration(root + "/home", log.logger()), opener.fileSystem());
    ASSERT_FALSE(walked.error) << errorText(walked.error);
    const MetadataScanResult& result = walked.result;

    std::vector<std::string> paths;
    for (const DuplicateFileRecord& record : result.records) {
        paths.push_back(record.path);
        // Later stages trust the mark instead of looking at the path, from a root not in
        // standard form as well.
        EXPECT_TRUE(record.standardPath.known && isStandardizedAbsolutePath(record.path.view()))
            << record.path;
    }
    // Records are expected in byte order of their paths: "/b/" sorts before "/bad" because '/' is
    // less than 'a', and the 0xc3 byte compares as unsigned, which puts that name last.
    EXPECT_EQ(paths,
              (std::vector<std::string>{root + "/.hidden", root + "/a/copy1.bin", root + "/a/hard",
                                        root + "/b/copy2.bin", root + "/bad\xff.txt",
                                        root + "/\xc3\xbcnicode.txt"}));
    // The 15 entries are 6 records, 4 skipped ones, 1 inaccessible directory and the 4 directories
    // a, b, home and Library. The root itself is not counted, nor is anything inside Containers.
    EXPECT_EQ(result.metadataEntriesScanned, 15);
    // Link, FIFO, Containers and the empty file small. The last one is counted here but has no
    // line among the expected events.
    EXPECT_EQ(result.skippedCount, 4);
    EXPECT_EQ(result.inaccessibleCount, 1);
    ASSERT_EQ(result.sameFileIdentityGroups.size(), 1U);
    EXPECT_EQ(describe({DuplicateScanEvent::SameFileIdentity{result.sameFileIdentityGroups[0]}}),
              "sameFile " + root + "/a/copy1.bin " + root + "/a/hard");

    struct stat status {};
    ASSERT_EQ(::lstat((root + "/a/copy1.bin").c_str(), &status), 0);
    const DuplicateFileRecord& copy = result.records[1];
    EXPECT_EQ(copy.name, "copy1.bin");
    EXPECT_EQ(copy.url, copy.path);
    EXPECT_EQ(copy.sizeInBytes, 12);
    EXPECT_EQ(copy.identity.device, static_cast<std::uint64_t>(status.st_dev));
    EXPECT_EQ(copy.identity.inode, static_cast<std::uint64_t>(status.st_ino));
    EXPECT_EQ(copy.hardLinkCount, 2U);
    EXPECT_EQ(copy.modifiedAtNanoseconds,
              status.st_mtim.tv_sec * 1'000'000'000LL + status.st_mtim.tv_nsec);
    // st_blocks counts units of 512 bytes, whatever the block size of the file system is.
    EXPECT_EQ(copy.allocatedSizeInBytes, status.st_blocks * 512);
    EXPECT_EQ(copy.volumeIdentifier, "dev:" + std::to_string(status.st_dev));
    EXPECT_EQ(copy.cloudProviderState, std::nullopt);
    EXPECT_EQ(result.records[4].name, "bad\xff.txt");

    // The third number, 5, is the 4 skipped entries plus the 1 inaccessible directory.
    const std::string progress = "progress metadataScan 15 6 5 15";
    // Must be an ASSERT: with fewer than two events the index and iterator arithmetic below would
    // run out of bounds.
    ASSERT_GE(walked.events.size(), 2U);
    EXPECT_EQ(walked.events[walked.events.size() - 2], progress);
    EXPECT_EQ(walked.events.back(), progress);
    std::vector<std::string> issues(walked.events.begin(), walked.events.end() - 2);
    // Both sides are sorted because the events arrive in directory order, which the file system
    // chooses.
    EXPECT_EQ(
        sorted(issues),
        sorted({"skipped symlink " + root + "/link | Symlinks are not hashed as regular files.",
                "skipped nonRegularFile " + root +
                    "/fifo | Only regular files are eligible for exact duplicate hashing.",
                "skipped appContainer " + root +
                    "/home/Library/Containers | Application container paths are excluded "
                    "by default.",
                "inaccessible inaccessible " + root +
                    "/locked | Unable to enumerate child directory. | Permission denied"}));

    const auto opened = opener.openedPaths();
    EXPECT_TRUE(std::none_of(opened.begin(), opened.end(), [](const std::string& path) {
        return path.find("Containers") != std::string::npos;
    }));
    EXPECT_EQ(log.find("metadata progress").size(), 1U);
    const auto completed = log.find("metadata scan completed");
    ASSERT_EQ(completed.size(), 1U);
    EXPECT_EQ(completed[0].size(), 14U);
    EXPECT_EQ(completed[0].at("sameFileIdentityGroups"), "1");
    EXPECT_EQ(completed[0].at("providerKindCounts"), "none");
}

// Compares walks that read ahead on a pool with one walk that has no pool. Events must match in
// order, whereas opened paths are sorted first, since threads may open directories in a varying
// sequence.
TEST_F(DuplicateMetadataScanTests, ReadingAheadOnAPoolKeepsTheEventsOfTheOneThreadWalk) {
    namespace fs = std::filesystem;
    for (int top = 0; top < 12; ++top)
        for (int sub = 0; sub < 3; ++sub) {
            const std::string leaf =
                root + "/tree/t" + std::to_string(top) + "/s" + std::to_string(sub);
            fs::create_directories(leaf + "/deeper");
            writeRawFile(leaf + "/file", std::to_string(top * 3 + sub));
            writeRawFile(leaf + "/deeper/file", "deep");
        }
    // Home is moved to t5 in this test, which puts an excluded container deep in the tree, where a
    // reader running ahead could open it before the exclusion is applied.
    fs::create_directories(root + "/tree/t5/home/Library/Containers/other");
    const DuplicateScanConfiguration configuration =
        scanConfiguration(root + "/tree/t5/home", log.logger(), 1, 4, 8, 4);
    const Walk alone = walk(root, configuration, opener.fileSystem());
    ASSERT_FALSE(alone.error) << errorText(alone.error);
    const std::vector<std::string> openedAlone = sorted(opener.openedPaths());

    TaskPool pool;
    // Thread timing differs between runs, so the comparison is repeated. Each run needs a fresh
    // opener because the recorded list only grows.
    for (int run = 0; run < 5; ++run) {
        RecordingOpener readAheadOpener;
        readAheadOpener.refused = opener.refused;
        const Walk ahead = walk(root, configuration, readAheadOpener.fileSystem(), {}, &pool);
        ASSERT_FALSE(ahead.error) << errorText(ahead.error);
        EXPECT_EQ(ahead.events, alone.events);
        EXPECT_EQ(ahead.result.records, alone.result.records);
        EXPECT_EQ(ahead.result.metadataEntriesScanned, alone.result.metadataEntriesScanned);
        EXPECT_EQ(ahead.result.inaccessibleCount, 1);
        const auto opened = readAheadOpener.openedPaths();
        EXPECT_EQ(sorted(opened), openedAlone);
        // The search includes t5 because the fixture's other Containers directory lies outside the
        // home configured here.
        EXPECT_TRUE(std::none_of(opened.begin(), opened.end(), [](const std::string& path) {
            return path.find("t5/home/Library/Containers") != std::string::npos;
        }));
    }

    std::stop_source stop;
    stop.request_stop();
    // The stop is requested before the walk starts, so the outcome does not depend on timing.
    // Errors are compared by text, as two exception_ptr values are equal only when they refer to
    // the same exception object.
    const Walk cancelled = walk(root, configuration, opener.fileSystem(), stop.get_token(), &pool);
    EXPECT_EQ(errorText(cancelled.error), errorText(std::make_exception_ptr(CancellationError())));
}

TEST_F(DuplicateMetadataScanTests, AnExcludedRootIsReportedOnceAndNeverListed) {
    const std::string containers = root + "/home/Library/Containers";
    const Walk walked =
        walk(containers, scanConfiguration(root + "/home", log.logger()), opener.fileSystem());
    EXPECT_EQ(walked.result.skippedCount, 1);
    EXPECT_TRUE(walked.result.records.empty());
    // A single progress line follows the skip, with 0 entries scanned and 1 skipped: the root
    // counts as skipped but not as a scanned entry.
    EXPECT_EQ(walked.events,
              (std::vector<std::string>{"skipped appContainer " + containers +
                                            " | Application container paths are excluded by "
                                            "default.",
                                        "progress metadataScan 0 0 1 0"}));
    EXPECT_TRUE(opener.openedPaths().empty());
}

TEST_F(DuplicateMetadataScanTests, AnUnlistableRootEndsTheWalkAndCancellationStopsIt) {
    // Works because fileSystem() is called afterwards. It replaces the fixture's refusal of the
    // locked directory.
    opener.refused = root;
    const Walk refused =
        walk(root, scanConfiguration(root + "/home", log.logger()), opener.fileSystem());
    EXPECT_EQ(errorText(refused.error),
              "Unable to enumerate duplicate scan root " + root + ": Permission denied");
    // A refused root fails before any event is sent, so not even a progress line appears. A
    // refused child directory, by contrast, is reported and the walk goes on.
    EXPECT_TRUE(refused.events.empty());

    std::stop_source stop;
    stop.request_stop();
    const Walk cancelled = walk(root, scanConfiguration(root + "/home", log.logger()),
                                RecordingOpener().fileSystem(), stop.get_token());
    EXPECT_EQ(errorText(cancelled.error), errorText(std::make_exception_ptr(CancellationError())));
}

// 1000 is a multiple of 250, so the periodic line for the last entry and the two final ones are
// identical, which gives three equal lines at the end.
TEST(DuplicateMetadataScanProgressTests, SendsProgressEvery250EntriesAndTheFinalOneTwice) {
    TemporaryFolder folder;
    for (int index = 0; index < 1000; ++index)
        writeRawFile(folder.path() + "/f" + std::to_string(index), "x");
    ScanLog log;
    const Walk walked = walk(folder.path(), scanConfiguration(folder.path(), log.logger()),
                             RecordingOpener().fileSystem());
    EXPECT_EQ(walked.events, (std::vector<std::string>{
                                 "progress metadataScan 250 250 0 250",
                                 "progress metadataScan 500 500 0 500",
                                 "progress metadataScan 750 750 0 750",
                                 "progress metadataScan 1000 1000 0 1000",
                                 "progress metadataScan 1000 1000 0 1000",
                                 "progress metadataScan 1000 1000 0 1000",
                             }));
    EXPECT_EQ(log.find("metadata progress").size(), 2U);
}

// Sizes repeat in a cycle of seven and inodes differ, so a status attached to a neighbouring entry
// would show up in the comparisons with lstat.
TEST(DuplicateMetadataScanPartsTests, AHugeDirectoryReadInPartsKeepsEachEntryWithItsStatus) {
    TemporaryFolder folder;
    const std::string big = folder.path() + "/big";
    std::filesystem::create_directories(big + "/sub");
    writeRawFile(big + "/sub/inner", "inner");
    for (int index = 0; index < 2500; ++index) {
        const std::string name = big + "/f" + std::to_string(index);
        writeRawFile(name, std::string(static_cast<std::size_t>(index % 7 + 1), 'x'));
        // Holds for 0, 500, 1000, 1500 and 2000, which gives the five symlinks in the count at the
        // end.
        if (index % 500 == 0)
            std::filesystem::create_symlink(name, name + ".link");
    }
    std::vector<std::string> expectedSkips;
    // The iterator below does not descend, so the file inside sub is added by hand.
    std::vector<std::string> expectedPaths{big + "/sub/inner"};
    for (const auto& entry : std::filesystem::directory_iterator(big)) {
        const std::string path = entry.path().string();
        // The symlink test has to come first, because is_regular_file() follows links and would
        // list each link as a file. The sub directory matches neither branch.
        if (entry.is_symlink())
            expectedSkips.push_back("skipped symlink " + path +
                                    " | Symlinks are not hashed as regular files.");
        else if (entry.is_regular_file())
            expectedPaths.push_back(path);
    }
    std::sort(expectedPaths.begin(), expectedPaths.end());
    ScanLog log;
    auto configuration = scanConfiguration(folder.path(), log.logger());
    // Clears the per-reason cap, so that no symlink line is held back by it.
    configuration.maximumSkippedEventsPerReason = std::nullopt;
    TaskPool pool;
    // The cast gives both list elements one type; a bare nullptr beside &pool would not let the
    // loop deduce it.
    for (TaskPool* readers : {static_cast<TaskPool*>(nullptr), &pool}) {
        const Walk walked =
            walk(folder.path(), configuration, RecordingOpener().fileSystem(), {}, readers);
        ASSERT_FALSE(walked.error) << errorText(walked.error);
        std::vector<std::string> paths;
        for (const DuplicateFileRecord& record : walked.result.records) {
            paths.push_back(record.path);
            struct stat status {};
            ASSERT_EQ(::lstat(record.path.c_str(), &status), 0);
            EXPECT_EQ(record.identity.inode, static_cast<std::uint64_t>(status.st_ino));
            EXPECT_EQ(record.sizeInBytes, status.st_size);
        }
        EXPECT_EQ(paths, expectedPaths);
        std::vector<std::string> skips;
        std::copy_if(walked.events.begin(), walked.events.end(), std::back_inserter(skips),
                     [](const std::string& line) { return line.starts_with("skipped"); });
        // Left unsorted on both sides: skip events must follow the order in which the directory
        // lists its entries, even when it is read in parts.
        EXPECT_EQ(skips, expectedSkips);
        // 2500 files, 5 links, then big, sub and inner: 2508 entries.
        EXPECT_EQ(walked.result.metadataEntriesScanned, 2500 + 5 + 1 + 1 + 1);
    }
}

TEST(DuplicateMetadataScanMountTests, KernelPseudoFileSystemsAreNeitherEnteredNorReported) {
    if (!testing::devPtsIsAPseudoFileSystemMount())
        GTEST_SKIP() << "/dev/pts is not a pseudo file system mounted on /dev";
    ScanLog log;
    // A home that lies outside /dev keeps home-based exclusions out of this walk, and the cleared
    // cap below keeps a report about /dev/pts from being suppressed.
    auto configuration = scanConfiguration("/nonexistent-home", log.logger());
    configuration.maximumSkippedEventsPerReason = std::nullopt;
    const Walk walked = walk("/dev", configuration, RecordingOpener().fileSystem());
    ASSERT_FALSE(walked.error) << errorText(walked.error);
    EXPECT_EQ(std::count_if(walked.events.begin(), walked.events.end(),
                            [](const std::string& line) {
                                return line.find("/dev/pts") != std::string::npos;
                            }),
              0);
}

} // namespace
} // namespace kelvane::duplicateengine
