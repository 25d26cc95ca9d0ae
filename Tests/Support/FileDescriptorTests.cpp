/*
 * Follows real descriptors through an owning wrapper to check when each is closed: on destruction,
 * on reset, and when another is moved in. Moving and releasing give up ownership without closing.
 */
#include "Support/FileDescriptor.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <utility>

namespace kelvane {
namespace {

int openNull() {
    return ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}

bool isOpen(int fd) {
    // F_GETFD changes nothing and fails on a number that is not open, so it serves as a probe.
    return ::fcntl(fd, F_GETFD) != -1;
}

TEST(FileDescriptorTests, ClosesWhatItHoldsWhenDestroyed) {
    int fd = -1;
    {
        const FileDescriptor held(openNull());
        fd = held.get();
        ASSERT_TRUE(held);
        EXPECT_TRUE(isOpen(fd));
    }
    EXPECT_FALSE(isOpen(fd));
}

TEST(FileDescriptorTests, AFailedOpenHoldsNothing) {
    const FileDescriptor failed(::open("/nonexistent/file", O_RDONLY | O_CLOEXEC));
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.get(), -1);
    EXPECT_FALSE(FileDescriptor());
}

TEST(FileDescriptorTests, MovingHandsTheDescriptorOverAndAssigningClosesTheOldOne) {
    FileDescriptor first(openNull());
    const int firstFd = first.get();
    FileDescriptor moved(std::move(first));
    EXPECT_FALSE(first);
    EXPECT_EQ(moved.get(), firstFd);
    EXPECT_TRUE(isOpen(firstFd));

    // Opened while firstFd is still open, so the two numbers must differ.
    FileDescriptor second(openNull());
    const int secondFd = second.get();
    second = std::move(moved);
    EXPECT_FALSE(isOpen(secondFd));
    EXPECT_EQ(second.get(), firstFd);
    EXPECT_TRUE(isOpen(firstFd));
}

TEST(FileDescriptorTests, ReleaseKeepsTheDescriptorOpenAndResetClosesIt) {
    FileDescriptor held(openNull());
    const int released = held.release();
    EXPECT_FALSE(held);
    EXPECT_TRUE(isOpen(released));

    held.reset(released);
    EXPECT_EQ(held.get(), released);
    // The argument is opened before reset() closes the old descriptor, so the new one cannot reuse
    // that number and make the next check misleading.
    held.reset(openNull());
    EXPECT_FALSE(isOpen(released));
    const int current = held.get();
    held.reset();
    EXPECT_FALSE(held);
    EXPECT_FALSE(isOpen(current));
}

} // namespace
} // namespace kelvane
