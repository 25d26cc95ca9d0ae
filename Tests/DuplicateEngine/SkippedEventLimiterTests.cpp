/*
 * Checks a limiter that decides for each reason whether another skipped-path event may go out, by
 * asking five times for each of two reasons and counting how often it agrees.
 */
#include "DuplicateEngine/SkippedEventLimiter.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

using Reason = DuplicatePathIssueReason;

int allowedOf(SkippedEventLimiter& limiter, Reason reason, int asks) {
    int allowed = 0;
    for (int ask = 0; ask < asks; ++ask)
        allowed += limiter.shouldEmit(reason) ? 1 : 0;
    return allowed;
}

TEST(SkippedEventLimiterTests, CapsEachReasonOnItsOwnAndNeverLetsASuppressedReasonThrough) {
    struct Case {
        std::set<Reason> suppressed;
        std::optional<std::int64_t> cap;
        int symlinks;
        int fileTypes;
    };
    // A missing cap lets all five asks through, while 0 and -1 let none through.
    const Case cases[] = {
        {{}, std::nullopt, 5, 5},
        {{}, 0, 0, 0},
        {{}, -1, 0, 0},
        {{}, 2, 2, 2},
        {{Reason::symlink}, std::nullopt, 0, 5},
        {{Reason::symlink}, 3, 0, 3},
    };
    for (const Case& expected : cases) {
        // One limiter serves both reasons. With a cap of 2 each still gets 2, so the first does
        // not use up the second's share.
        SkippedEventLimiter limiter(expected.suppressed, expected.cap);
        EXPECT_EQ(allowedOf(limiter, Reason::symlink, 5), expected.symlinks);
        EXPECT_EQ(allowedOf(limiter, Reason::excludedFileType, 5), expected.fileTypes);
    }
}

} // namespace
} // namespace kelvane
