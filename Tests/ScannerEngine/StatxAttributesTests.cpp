#include "ScannerEngine/StatxAttributes.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

namespace kelvane {
namespace {

struct FileTimeCase {
    std::int64_t secondsSince1970;
    double expectedSecondsSince1970;
};

// Some file systems hold file times far beyond the years a node file can hold; such a file
// still counts, at the nearest time a node file holds.
TEST(StatxAttributesTests, FileTimesAreKeptWithinTheYearsNodeFilesHold) {
    const double earliest = Date(Date::earliestISO8601Seconds).secondsSince1970();
    const double latest = Date(Date::endOfISO8601Seconds - 1).secondsSince1970();
    for (const FileTimeCase& timeCase : {
             FileTimeCase{1'704'164'645, 1'704'164'645},
             FileTimeCase{-1, -1},
             FileTimeCase{400'000'000'000, latest},
             FileTimeCase{-400'000'000'000, earliest},
         }) {
        struct statx status {};
        status.stx_mtime.tv_sec = timeCase.secondsSince1970;
        const Date date = modificationDate(status);
        EXPECT_TRUE(date.hasISO8601Form()) << timeCase.secondsSince1970;
        EXPECT_EQ(date.secondsSince1970(), timeCase.expectedSecondsSince1970)
            << timeCase.secondsSince1970;
    }
}

} // namespace
} // namespace kelvane
