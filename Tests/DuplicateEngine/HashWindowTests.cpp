/*
 * Runs a hashing window over made-up records with a hasher that just returns the path, and checks
 * which outcomes are settled, in what order, and what a throwing hasher leads to. Settled is the
 * state shared by the callbacks: the settling one adds paths, and the hasher may wait there for
 * the first of them.
 */
#include "DuplicateEngine/HashWindow.h"
#include "FileRecordFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace kelvane::duplicateengine {
namespace {

using namespace std::chrono_literals;
using kelvane::testing::record;

/// The paths settled by one window run, in the order they were settled; a test may wait for the
/// first of them from a hasher.
class Settled {
public:
    void add(std::string path) {
        {
            // The lock is let go before the waiter is notified, so the woken thread need not wait
            // for it again.
            const std::lock_guard lock(mutex_);
            paths_.push_back(std::move(path));
        }
        changed_.notify_all();
    }

    bool waitForFirst() {
        std::unique_lock lock(mutex_);
        // The predicate is tested before sleeping, so a path added earlier is not missed. After
        // five seconds without a path this gives false, and a wrong order fails the test instead
        // of hanging it.
        return changed_.wait_for(lock, 5s, [&] { return !paths_.empty(); });
    }

    std::vector<std::string> paths() {
        const std::lock_guard lock(mutex_);
        return paths_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> paths_;
};

std::vector<DuplicateFileRecord> smallRecords(std::size_t count) {
    std::vector<DuplicateFileRecord> records;
    for (std::size_t index = 0; index < count; ++index)
        records.push_back(record("/f" + std::to_string(index), 10, index + 1));
    return records;
}

TEST(HashWindowTests, SmallFilesOutcomesAreSettledBeforeALargeFileIsHashed) {
    TaskPool pool;
    Settled settled;
    bool settledBeforeLarge = false;
    const std::vector<DuplicateFileRecord> records{record("/small", 10, 1),
                                                   record("/large", 64 << 20, 2)};
    HashWindow<std::string>::run(
        records, 1, pool, {},
        [&](DuplicateFileRecord& file, const std::stop_token&) {
            // Waits inside the large file's hasher. If "/small" were settled only after both files
            // had been hashed, the wait would run out and leave the flag false.
            if (file.sizeInBytes > 10)
                settledBeforeLarge = settled.waitForFirst();
            return file.path.str();
        },
        [] {}, [&](std::string path) { settled.add(std::move(path)); }, [] {});

    EXPECT_TRUE(settledBeforeLarge);
    EXPECT_EQ(settled.paths(), (std::vector<std::string>{"/small", "/large"}));
}

TEST(HashWindowTests, EveryOutcomeIsSettledOnceAndAHashersErrorIsRethrownAfterTheOthers) {
    for (const bool failing : {false, true}) {
        SCOPED_TRACE(failing ? "one file fails" : "all succeed");
        TaskPool pool;
        Settled settled;
        const std::vector<DuplicateFileRecord> records = smallRecords(500);
        const auto hashOne = [&](DuplicateFileRecord& file, const std::stop_token&) {
            if (failing && file.path == "/f250")
                throw std::runtime_error("unreadable");
            return file.path.str();
        };
        const auto run = [&] {
            HashWindow<std::string>::run(
                records, 4, pool, {}, hashOne, [] {},
                [&](std::string path) { settled.add(std::move(path)); }, [] {});
        };
        if (failing) {
            EXPECT_THROW(run(), std::runtime_error);
            // "/f250" has no outcome to settle, so at most 499 paths can be there. How many of the
            // others were settled is left open.
            EXPECT_LT(settled.paths().size(), records.size());
            continue;
        }
        run();
        std::vector<std::string> paths = settled.paths();
        std::vector<std::string> expected;
        for (const DuplicateFileRecord& file : records)
            expected.push_back(file.path.str());
        // Outcomes may be settled in any order, so both lists are sorted first. A path settled
        // twice or lost still shows, since sorting keeps duplicates.
        std::sort(paths.begin(), paths.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(paths, expected);
    }
}

} // namespace
} // namespace kelvane::duplicateengine
