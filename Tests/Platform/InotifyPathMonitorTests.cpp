/*
 * Runs the folder monitor against real folder trees and checks which changes lead to a callback,
 * which stay quiet, and when the monitor has to admit that it no longer sees everything. The
 * monitor calls back from a reader thread of its own, so the tests meet it through a log with a
 * mutex and a condition variable, and wait for counts instead of sleeping for a fixed time. To
 * show that nothing was reported, a test touches an excluded file and waits until the reader has
 * handled that batch. Counts of descriptors, threads and inotify instances show whether a stopped
 * or failed monitor left anything behind.
 */
#include "Platform/InotifyPathMonitor.h"
#include "TestSupport/ChildProcess.h"
#include "TestSupport/TemporaryFolder.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>

namespace kelvane {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Long enough for a slow machine. A passing wait ends as soon as its condition holds, so the
// length costs time only on failure.
constexpr auto callbackTimeout = 5s;

/// Counts callbacks and handled batches of events, and lets the test thread wait for them.
class CallbackLog {
public:
    // The function keeps a pointer to this log, so the log has to outlive the monitor that is
    // given it.
    std::function<void()> callback() {
        return [this] { record(); };
    }
    // Batches are counted apart from callbacks because a batch of ignored events has to wake a
    // waiting test without counting as a report.
    std::function<void()> batchHandled() {
        return [this] {
            const std::lock_guard lock(mutex_);
            ++batches_;
            changed_.notify_all();
        };
    }
    /// `lossSeen`: the callback found its monitor no longer watching.
    void record(bool lossSeen = false) {
        // Notified under the lock: a reader left running by a monitor destroyed in its own
        // callback may still be here when the test ends.
        const std::lock_guard lock(mutex_);
        // The count and the loss change under one lock, so a waiting test can't see a callback
        // without its loss.
        ++count_;
        losses_ += lossSeen ? 1 : 0;
        changed_.notify_all();
    }
    int count() const {
        const std::lock_guard lock(mutex_);
        return count_;
    }
    /// Waits until at least `count` callbacks came; false when they did not within the timeout.
    bool waitForCount(int count) {
        return waitUntil([&] { return count_ >= count; });
    }
    bool waitForLoss() {
        return waitUntil([&] { return losses_ > 0; });
    }
    int batchCount() const {
        const std::lock_guard lock(mutex_);
        return batches_;
    }
    // Takes the count read before an action, so a batch that ends before the wait begins is still
    // noticed.
    bool waitForBatchBeyond(int batches) {
        return waitUntil([&] { return batches_ > batches; });
    }

private:
    /// Waits until `condition` holds, testing it at the start and after each callback.
    bool waitUntil(const std::function<bool()>& condition) {
        // The condition runs with the mutex held, so it has to read the fields directly; calling
        // count() from it would lock the same mutex twice. The result is the condition's value at
        // the end, false after a timeout.
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, callbackTimeout, condition);
    }
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    int count_ = 0;
    int losses_ = 0;
    int batches_ = 0;
};

void writeFile(const std::string& path, const std::string& text = "x") {
    testing::writeRawFile(path, text);
}

void appendToFile(const std::string& path) {
    std::ofstream(path, std::ios::app) << "more";
}

/// root/a/b/c holding file.txt and an empty folder, and root/top.txt: folders root, a, b, c
/// and empty.
void makeTree(const std::string& root) {
    fs::create_directories(root + "/a/b/c/empty");
    writeFile(root + "/a/b/c/file.txt");
    writeFile(root + "/top.txt");
}
// The root counts too, since a watch covers a single folder and not its subfolders. The tests of
// the cap build on this number.
constexpr std::size_t treeFolderCount = 5;

InotifyPathMonitor::Options withCap(std::size_t watchCap) {
    InotifyPathMonitor::Options options;
    options.watchCap = watchCap;
    return options;
}

std::size_t entryCount(const char* folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), {}));
}

// The listing's own descriptor is part of the result. It is there at each call, so two results can
// still be compared.
std::size_t openDescriptorCount() {
    return entryCount("/proc/self/fd");
}
std::size_t threadCount() {
    return entryCount("/proc/self/task");
}
std::size_t inotifyInstanceCount() {
    std::size_t count = 0;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        // A descriptor may be closed between being listed and being read; the error code overload
        // then gives an empty path, which counts as zero, instead of throwing.
        count += fs::read_symlink(entry.path(), error) == "anon_inode:inotify" ? 1 : 0;
    }
    return count;
}

/// Waits until `condition` holds; the bound only keeps a broken monitor from hanging the test.
bool eventually(const std::function<bool()>& condition) {
    const auto giveUp = std::chrono::steady_clock::now() + callbackTimeout;
    while (!condition() && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(1ms);
    // Tests once more after the deadline, so a condition that came true during the last sleep
    // still counts.
    return condition();
}

/// For a reader that finishes on its own after a callback that stopped or destroyed its
/// monitor.
bool waitForInotifyInstances(std::size_t count) {
    return eventually([&] { return inotifyInstanceCount() == count; });
}

/// At most `count` threads. A joined thread (a reader, or a helper of a start's walk) stays
/// listed for a moment, until the kernel has reaped it, so a count taken earlier may hold one.
bool waitForThreadsAtMost(std::size_t count) {
    return eventually([&] { return threadCount() <= count; });
}

class InotifyPathMonitorTests : public ::testing::Test {
protected:
    testing::TemporaryFolder temporary{"kelvane-monitor"};
    const std::string root = temporary.path() + "/proj";
    // Excluded, so that touching it wakes the reader without a callback.
    const std::string sentinel = root + "/.sentinel";
    // Declared before the monitor and therefore destroyed after it, so a reader that is still
    // finishing finds a live log.
    CallbackLog log;

    void SetUp() override {
        makeTree(root);
        writeFile(sentinel);
    }

    std::unique_ptr<InotifyPathMonitor> monitor;

    // Adds the sentinel to the caller's excluded folders and puts the log's batch counter into the
    // options. Tests that use waitUntilReaderCaughtUp have to start their monitor through here, or
    // no batch is ever counted.
    void startMonitor(InotifyPathMonitor::Options options = {}) {
        options.excludedFolders.push_back(sentinel);
        options.afterBatch = log.batchHandled();
        // The callback reads the monitor member, which is assigned before start() launches the
        // reader, so it is set by the time of the first callback.
        monitor = std::make_unique<InotifyPathMonitor>(
            root, [this] { log.record(!monitor->isWatching()); }, options);
        ASSERT_TRUE(monitor->start());
    }

    /// Returns once the monitor's reader has handled every event queued before the call, with
    /// the callbacks they cause. A batch reads until the queue is empty, so one that began after
    /// the call saw them all. The first touch of the sentinel ends the batch that may have been
    /// under way during the call; the second starts one that surely began after it.
    void waitUntilReaderCaughtUp() {
        for (int round = 0; round < 2; ++round) {
            // Read before the touch. Read after it, the number could already include the batch
            // that the touch caused, and the wait would run into its timeout.
            const int batches = log.batchCount();
            ASSERT_EQ(::utimensat(AT_FDCWD, sentinel.c_str(), nullptr, 0), 0);
            ASSERT_TRUE(log.waitForBatchBeyond(batches));
        }
    }
};

TEST_F(InotifyPathMonitorTests, EveryKindOfChangeAtDepthThreeIsReported) {
    // The changes start from the tree that makeTree builds, so they may rely on file.txt and the
    // folder empty being there. Each gets a tree, log and monitor of its own, which keeps one
    // change's events out of the next case.
    const std::vector<std::pair<std::string, std::function<void(const std::string&)>>> changes{
        {"touch",
         [](const std::string& c) {
             ASSERT_EQ(::utimensat(AT_FDCWD, (c + "/file.txt").c_str(), nullptr, 0), 0);
         }},
        {"append", [](const std::string& c) { appendToFile(c + "/file.txt"); }},
        {"truncate", [](const std::string& c) { fs::resize_file(c + "/file.txt", 0); }},
        {"chmod", [](const std::string& c) { ::chmod((c + "/file.txt").c_str(), 0600); }},
        {"create", [](const std::string& c) { writeFile(c + "/new.txt"); }},
        {"rename", [](const std::string& c) { fs::rename(c + "/file.txt", c + "/renamed.txt"); }},
        {"delete", [](const std::string& c) { fs::remove(c + "/file.txt"); }},
        {"make folder", [](const std::string& c) { fs::create_directory(c + "/folder"); }},
        {"remove folder", [](const std::string& c) { fs::remove(c + "/empty"); }},
        {"symbolic link", [](const std::string& c) { fs::create_symlink("file.txt", c + "/ln"); }},
        {"hard link",
         [](const std::string& c) { fs::create_hard_link(c + "/file.txt", c + "/h"); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        const std::string caseRoot = temporary.path() + "/" + name;
        makeTree(caseRoot);
        CallbackLog caseLog;
        // Declared after its log, so it is destroyed first and can't call back into a log that is
        // gone.
        InotifyPathMonitor caseMonitor(caseRoot, caseLog.callback());
        ASSERT_TRUE(caseMonitor.start());
        change(caseRoot + "/a/b/c");
        EXPECT_TRUE(caseLog.waitForCount(1));
        EXPECT_TRUE(caseMonitor.isWatching());
    }
}

TEST_F(InotifyPathMonitorTests, FoldersCreatedAfterStartAreWatchedWithWhatTheyHold) {
    startMonitor();
    fs::create_directory(root + "/a/new");
    // Waits for the folder's own report before writing into it, so that the file's report is a
    // separate one.
    ASSERT_TRUE(log.waitForCount(1));
    writeFile(root + "/a/new/file.txt");
    ASSERT_TRUE(log.waitForCount(2));

    // Made faster than the reader adds watches: the new folder is listed when it is watched.
    fs::create_directories(root + "/q/r/s");
    writeFile(root + "/q/r/s/early.txt");
    ASSERT_TRUE(log.waitForCount(3));
    // Waits until the three new folders have their watches. The append that follows then tests the
    // watch on the innermost folder, not the listing that found the file there.
    waitUntilReaderCaughtUp();
    const int before = log.count();
    appendToFile(root + "/q/r/s/early.txt");
    EXPECT_TRUE(log.waitForCount(before + 1));
}

TEST_F(InotifyPathMonitorTests, MovedFoldersAreFollowedToTheirNewPlace) {
    const std::string outside = temporary.path() + "/outside";
    fs::create_directories(outside + "/x/y");
    startMonitor();
    // Makes one change, waits for a report beyond the count taken before it, and then lets the
    // reader catch up. Without that last step, a late callback from one change could pass for the
    // report of the next.
    const auto expectReported = [&](const std::function<void()>& change) {
        const int before = log.count();
        change();
        EXPECT_TRUE(log.waitForCount(before + 1));
        waitUntilReaderCaughtUp();
    };

    // The folder arrives with x/y already inside and no events for them, so the monitor has to
    // look for subfolders itself.
    expectReported([&] { fs::rename(outside, root + "/moved-in"); });
    expectReported([&] { writeFile(root + "/moved-in/x/y/file.txt"); });

    // An inotify watch stays with the folder and not with its name. After the rename the monitor
    // has to know the new path, or it would look for the folder deeper under the old one.
    expectReported([&] { fs::rename(root + "/a", root + "/renamed"); });
    expectReported([&] { fs::create_directory(root + "/renamed/b/c/deeper"); });
    expectReported([&] { writeFile(root + "/renamed/b/c/deeper/file.txt"); });

    // The old name, made again, is a new folder of its own.
    expectReported([&] { fs::create_directory(root + "/a"); });
    expectReported([&] { writeFile(root + "/a/file.txt"); });

    // The name outside is free again, because that folder was moved into the root at the start.
    // The watches would go along with the tree, so the monitor has to drop them or ignore what
    // they send.
    expectReported([&] { fs::rename(root + "/renamed", outside); });
    const int count = log.count();
    appendToFile(outside + "/b/c/file.txt");
    fs::create_directory(outside + "/b/c/after");
    // A count that should stay the same proves something only once the reader has handled the
    // events that might have raised it.
    waitUntilReaderCaughtUp();
    EXPECT_EQ(log.count(), count);
    EXPECT_TRUE(monitor->isWatching());
}

TEST_F(InotifyPathMonitorTests, ReadingListingExcludedFoldersAndSiblingsStayQuiet) {
    fs::create_directories(root + "/excluded/inner");
    fs::create_directories(root + "/excluded-not");
    // These names share a beginning with the root's name proj, so comparing paths as bare text,
    // without regard to the slash, would confuse them.
    for (const auto* sibling : {"/proj-sibling", "/projects", "/pro"}) {
        fs::create_directories(temporary.path() + sibling + "/a");
        writeFile(temporary.path() + sibling + "/a/file.txt");
    }
    // The trailing slash is intended: an excluded folder has to be recognised with or without it.
    startMonitor({.excludedFolders = {root + "/excluded/"}});

    // Opening, reading and listing also exist as inotify events. A monitor that reported them
    // would be set off by anyone who merely looks at the tree.
    EXPECT_EQ(testing::fileContents(root + "/a/b/c/file.txt"), "x");
    for (const auto& entry : fs::recursive_directory_iterator(root))
        (void)entry.status();
    writeFile(root + "/excluded/file.txt");
    fs::create_directory(root + "/excluded/inner/folder");
    writeFile(root + "/excluded/inner/folder/file.txt");
    for (const auto* sibling : {"/proj-sibling", "/projects", "/pro"}) {
        appendToFile(temporary.path() + sibling + "/a/file.txt");
        fs::create_directory(temporary.path() + sibling + "/b");
    }
    // Deleting the excluded folder changes the watched root, yet this has to stay quiet as well.
    fs::remove_all(root + "/excluded");
    waitUntilReaderCaughtUp();
    EXPECT_EQ(log.count(), 0);

    // A folder whose name merely begins with the excluded one's is watched.
    writeFile(root + "/excluded-not/file.txt");
    EXPECT_TRUE(log.waitForCount(1));
}

TEST_F(InotifyPathMonitorTests, FailedStartLeavesNothingRunning) {
    fs::create_directory_symlink(root, temporary.path() + "/link");
    // Covers a missing path, a file, a link to a valid root, a cap of four for five folders, a
    // folder of the proc file system and an empty path.
    const std::vector<std::pair<std::string, InotifyPathMonitor::Options>> cases{
        {temporary.path() + "/missing", {}},
        {root + "/top.txt", {}},
        {temporary.path() + "/link", {}},
        {root, withCap(treeFolderCount - 1)},
        {"/proc", {}},
        {"", {}},
    };
    const std::size_t descriptors = openDescriptorCount();
    const std::size_t threads = threadCount();
    for (const auto& [path, options] : cases) {
        SCOPED_TRACE(path);
        InotifyPathMonitor failing(path, log.callback(), options);
        EXPECT_FALSE(failing.start());
        EXPECT_FALSE(failing.isWatching());
        // Checked while the monitor still exists, so start() itself has to clean up after a
        // failure and can't leave that to the destructor.
        EXPECT_EQ(openDescriptorCount(), descriptors);
        EXPECT_TRUE(waitForThreadsAtMost(threads));
    }
    // The cap is inclusive: five folders fit a cap of five.
    InotifyPathMonitor exactlyAtCap(root, log.callback(), withCap(treeFolderCount));
    EXPECT_TRUE(exactlyAtCap.start());
}

TEST_F(InotifyPathMonitorTests, StartingTwiceKeepsOneReader) {
    const std::size_t threads = threadCount();
    startMonitor();
    // One more thread than before is the reader. Helpers of the start may still be listed for a
    // moment, hence the wait.
    EXPECT_TRUE(waitForThreadsAtMost(threads + 1));
    EXPECT_TRUE(monitor->start());
    EXPECT_TRUE(waitForThreadsAtMost(threads + 1));
    // One event, which a second reader would report a second time.
    ASSERT_EQ(::utimensat(AT_FDCWD, (root + "/top.txt").c_str(), nullptr, 0), 0);
    EXPECT_TRUE(log.waitForCount(1));
    // Gives a second reader the time to report the same event before the count is compared with
    // one.
    waitUntilReaderCaughtUp();
    EXPECT_EQ(log.count(), 1);
}

TEST_F(InotifyPathMonitorTests, NoCallbackAfterStopAndARestartWatchesAgain) {
    const std::size_t descriptors = openDescriptorCount();
    const std::size_t threads = threadCount();
    startMonitor();
    monitor->stop();
    // A second stop has to do nothing, since there is no reader left to join.
    monitor->stop();
    EXPECT_FALSE(monitor->isWatching());
    // Nothing left that could read an event or call back.
    EXPECT_EQ(openDescriptorCount(), descriptors);
    EXPECT_TRUE(waitForThreadsAtMost(threads));
    writeFile(root + "/a/b/c/new.txt");
    fs::remove_all(root + "/a");
    // No waiting is needed here: with the descriptor closed and the thread gone, these changes
    // can't reach the log later.
    EXPECT_EQ(log.count(), 0);

    // The same object starts again on a tree that has lost its folder a in the meantime, so the
    // watches have to come from a new walk.
    ASSERT_TRUE(monitor->start());
    writeFile(root + "/new.txt");
    EXPECT_TRUE(log.waitForCount(1));
}

TEST_F(InotifyPathMonitorTests, LosingTheRootIsALossOfCoverage) {
    const std::vector<std::pair<std::string, std::function<void(const std::string&)>>> losses{
        {"root deleted", [](const std::string& r) { fs::remove_all(r); }},
        {"root moved", [](const std::string& r) { fs::rename(r, r + "-moved"); }},
        {"ancestor moved",
         [](const std::string& r) {
             // Moving the parent doesn't touch the root's own entry, so a watch on the root alone
             // reports nothing. The monitor still has to notice that its path no longer leads
             // there.
             const fs::path parent = fs::path(r).parent_path();
             fs::rename(parent, parent.string() + "-moved");
         }},
    };
    for (const auto& [name, loss] : losses) {
        SCOPED_TRACE(name);
        // The extra level gives each case a parent folder of its own, so moving that parent leaves
        // the other cases alone.
        const std::string caseRoot = temporary.path() + "/" + name + "/proj";
        makeTree(caseRoot);
        CallbackLog caseLog;
        std::unique_ptr<InotifyPathMonitor> caseMonitor;
        // The callback refers to the pointer and not to the object, because the monitor doesn't
        // exist yet while its callback is being built.
        caseMonitor = std::make_unique<InotifyPathMonitor>(
            caseRoot, [&] { caseLog.record(!caseMonitor->isWatching()); });
        ASSERT_TRUE(caseMonitor->start());
        loss(caseRoot);
        // Waits for a loss and not for a first callback, because deleting a tree can cause reports
        // while the monitor is still watching.
        EXPECT_TRUE(caseLog.waitForLoss());
    }
}

TEST_F(InotifyPathMonitorTests, ReachingTheCapLaterIsALossOfCoverage) {
    const std::size_t instances = inotifyInstanceCount();
    // Five folders and a cap of six leave room for one more: first takes the sixth watch, and
    // second would need a seventh.
    startMonitor(withCap(treeFolderCount + 1));
    fs::create_directory(root + "/first");
    ASSERT_TRUE(log.waitForCount(1));
    EXPECT_TRUE(monitor->isWatching());
    fs::create_directory(root + "/second");
    ASSERT_TRUE(log.waitForLoss());
    // Closed before the callback, so nothing later can be reported.
    EXPECT_EQ(inotifyInstanceCount(), instances);
    const int count = log.count();
    writeFile(root + "/first/file.txt");
    EXPECT_EQ(log.count(), count);

    // The tree still has seven folders, so a new start meets the same cap. Removing one brings it
    // down to six, and the start succeeds.
    EXPECT_FALSE(monitor->start());
    fs::remove(root + "/second");
    ASSERT_TRUE(monitor->start());
    EXPECT_TRUE(monitor->isWatching());
    writeFile(root + "/first/other.txt");
    EXPECT_TRUE(log.waitForCount(count + 1));
}

int maximumQueuedEvents() {
    std::ifstream stream("/proc/sys/fs/inotify/max_queued_events");
    // Stays in use when the file can't be opened, because a failed stream leaves the variable as
    // it is.
    int maximum = 16'384;
    stream >> maximum;
    return maximum;
}

// Holds the reader inside its first callback while more events pile up than the kernel's queue
// takes. Once released, the reader meets the overflow and has to report a loss, since it can't
// know which events were dropped.
TEST_F(InotifyPathMonitorTests, AnOverflowedQueueIsALossOfCoverage) {
    std::promise<void> entered;
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    std::once_flag first;
    monitor = std::make_unique<InotifyPathMonitor>(root, [&] {
        // Only the first callback blocks. Later ones pass straight on to the log, or the loss
        // could not be recorded.
        std::call_once(first, [&] {
            entered.set_value();
            released.wait();
        });
        log.record(!monitor->isWatching());
    });
    ASSERT_TRUE(monitor->start());
    writeFile(root + "/trigger.txt");
    // Flooding may begin only when the reader is known to be stuck; otherwise it would empty the
    // queue as fast as it fills.
    ASSERT_EQ(entered.get_future().wait_for(callbackTimeout), std::future_status::ready);

    // Each new file queues at least two events, IN_CREATE and IN_CLOSE_WRITE.
    const int files = maximumQueuedEvents() / 2 + 16;
    for (int index = 0; index < files; ++index)
        writeFile(root + "/a/" + std::to_string(index));
    release.set_value();
    EXPECT_TRUE(log.waitForLoss());
}

TEST_F(InotifyPathMonitorTests, TheCallbackMayStopOrDestroyItsMonitor) {
    const std::size_t instances = inotifyInstanceCount();
    std::unique_ptr<InotifyPathMonitor> stopping;
    stopping = std::make_unique<InotifyPathMonitor>(root, [&] {
        // Stopping comes before recording, so a count of one tells the test thread that stop() has
        // returned. stop() runs on the reader's own thread here, and a thread can't join itself.
        stopping->stop();
        log.record();
    });
    ASSERT_TRUE(stopping->start());
    writeFile(root + "/one.txt");
    ASSERT_TRUE(log.waitForCount(1));
    EXPECT_FALSE(stopping->isWatching());
    // The reader finishes after its callback returns, so its inotify instance may disappear a
    // little later.
    ASSERT_TRUE(waitForInotifyInstances(instances));
    writeFile(root + "/two.txt");
    EXPECT_EQ(log.count(), 1);
    stopping.reset();

    // The test thread leaves `destroyed` alone once it started; the callback takes it.
    std::unique_ptr<InotifyPathMonitor> destroyed;
    destroyed = std::make_unique<InotifyPathMonitor>(root, [&] {
        // The callback destroys the monitor that is calling it. The record after it shows that the
        // destructor returned, and it touches the log, which belongs to the fixture.
        destroyed.reset();
        log.record();
    });
    ASSERT_TRUE(destroyed->start());
    writeFile(root + "/three.txt");
    EXPECT_TRUE(log.waitForCount(2));
    ASSERT_TRUE(waitForInotifyInstances(instances));
    writeFile(root + "/four.txt");
    EXPECT_EQ(log.count(), 2);
}

TEST_F(InotifyPathMonitorTests, AFolderRefusedForPermissionIsWatchedOnceItOpens) {
    constexpr uid_t nobody = 65534;
    const std::string locked = root + "/locked";
    fs::create_directories(locked + "/inner");
    // Returns its findings as text because it may run in a child process, where a failed
    // expectation would not reach the parent's test result.
    const auto body = [&]() -> std::vector<std::string> {
        // Supplementary groups go first, then the group and the user last: once the user id has
        // changed, the process has no right left to change the others.
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0))
            return {"cannot drop privileges"};
        CallbackLog childLog;
        InotifyPathMonitor childMonitor(root, childLog.callback());
        std::vector<std::string> lines{childMonitor.start() ? "started" : "not started"};
        ::chmod(locked.c_str(), 0755);
        // The folder itself can't be watched while it is locked. Its new mode is seen through the
        // watch on the root, and that has to lead to watches on locked and inner.
        lines.push_back(childLog.waitForCount(1) ? "opening reported" : "opening missed");
        writeFile(locked + "/inner/file.txt");
        lines.push_back(childLog.waitForCount(2) ? "inside reported" : "inside missed");
        return lines;
    };
    std::vector<std::string> lines;
    // Root may read a folder whatever its mode, so the refusal needs an ordinary user. The child
    // changes to one, and the parent keeps its rights for the remaining tests.
    if (::geteuid() == 0) {
        ::chmod(temporary.path().c_str(), 0755);
        // The tree goes to the user the child will become; without owning locked, it could not
        // open the folder again with chmod.
        for (const auto& entry : fs::recursive_directory_iterator(root))
            ::lchown(entry.path().c_str(), nobody, nobody);
        ::lchown(root.c_str(), nobody, nobody);
        ::chmod(locked.c_str(), 0);
        lines = testing::linesFromChild(body);
    } else {
        ::chmod(locked.c_str(), 0);
        lines = body();
    }
    if (lines == std::vector<std::string>{"cannot drop privileges"})
        GTEST_SKIP() << "cannot switch to an unprivileged user";
    EXPECT_EQ(lines, (std::vector<std::string>{"started", "opening reported", "inside reported"}));
}

// Not a check: prints how long start() takes on 20,000 folders. Run with
// --gtest_also_run_disabled_tests.
TEST_F(InotifyPathMonitorTests, DISABLED_StartTimeOnTwentyThousandFolders) {
    // Builds 20,000 leaf folders under 1,000 middle and 100 top ones; with the root that makes the
    // 21,101 that are printed.
    const std::string big = temporary.path() + "/big";
    for (int top = 0; top < 100; ++top)
        for (int middle = 0; middle < 10; ++middle)
            for (int leaf = 0; leaf < 20; ++leaf)
                fs::create_directories(big + "/" + std::to_string(top) + "/" +
                                       std::to_string(middle) + "/" + std::to_string(leaf));
    // Each run walks the tree with a new monitor, so the first time can be compared with later
    // ones, when the folders are already in the kernel's caches.
    for (int run = 0; run < 3; ++run) {
        InotifyPathMonitor bigMonitor(big, [] {});
        const auto began = std::chrono::steady_clock::now();
        ASSERT_TRUE(bigMonitor.start());
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - began;
        std::printf("start() on 21,101 folders: %.1f ms\n", took.count());
    }
}

} // namespace
} // namespace kelvane
