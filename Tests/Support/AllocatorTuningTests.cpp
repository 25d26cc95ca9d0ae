/*
 * Checks how the allocator settings join an existing tunables string, when the top pad is
 * narrowed, and that a restart keeps the process's name. The first two tests are tables over
 * string functions, where no expected value means nothing to change. The last one forks, and its
 * child restarts the test program with a filter that leads back into the same test. An environment
 * variable tells that run apart, and a file carries its answer to the parent.
 */
#include "Support/AllocatorTuning.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace kelvane {
namespace {

// A tunable that is already given keeps its value: after arena_max=2 only hugetlb and top_pad are
// appended. Names must match whole, so arena_test does not count as arena_max. Any string that
// already holds hugetlb gets no addition.
TEST(AllocatorTuningTests, AddsTheSettingsOnceAndKeepsOtherTunables) {
    const std::string ours = allocatorTunables;
    const struct {
        std::optional<std::string> current;
        std::optional<std::string> expected;
    } cases[] = {
        {std::nullopt, ours},
        {"", ours},
        {"glibc.malloc.check=0", "glibc.malloc.check=0:" + ours},
        {"glibc.malloc.arena_max=2",
         "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=0:glibc.malloc.top_pad=67108864"},
        {"glibc.malloc.arena_test=1", "glibc.malloc.arena_test=1:" + ours},
        {ours, std::nullopt},
        {"glibc.malloc.hugetlb=0", std::nullopt},
        {"glibc.malloc.top_pad=1:glibc.malloc.hugetlb=0", std::nullopt},
    };
    for (const auto& [current, expected] : cases)
        EXPECT_EQ(tunablesWithAllocatorTuning(current), expected) << current.value_or("(unset)");
}

// The value 671088640 begins with the digits of 67108864, so a match on the prefix alone would
// narrow a pad that is someone else's.
TEST(AllocatorTuningTests, NarrowsOnlyTheTopPadOfTheSettings) {
    const std::string ours = allocatorTunables;
    const struct {
        std::optional<std::string> current;
        std::optional<int> expected;
    } cases[] = {
        {std::nullopt, std::nullopt},
        {"", std::nullopt},
        {ours, 32 * 1024 * 1024},
        {"glibc.malloc.check=0:" + ours, 32 * 1024 * 1024},
        {"glibc.malloc.hugetlb=0", std::nullopt},
        {"glibc.malloc.top_pad=1:glibc.malloc.hugetlb=0", std::nullopt},
        {"glibc.malloc.top_pad=671088640", std::nullopt},
    };
    for (const auto& [current, expected] : cases)
        EXPECT_EQ(narrowedTopPad(current), expected) << current.value_or("(unset)");
}

// The restarted test program writes the name the kernel gave it, then ends at once.
constexpr const char* restartedNameFile = "KELVANE_TEST_RESTARTED_NAME_FILE";

std::string firstLineOf(const std::string& path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

TEST(AllocatorTuningTests, TheRestartedProgramKeepsItsName) {
    // Only the restarted run has this variable; without the early exit it would fork again.
    if (const char* nameFile = std::getenv(restartedNameFile)) {
        std::ofstream(nameFile) << firstLineOf("/proc/self/comm") << "\n";
        std::_Exit(0);
    }
    const std::string nameFile = ::testing::TempDir() + "restarted-name";
    std::string filter = "--gtest_filter=AllocatorTuningTests.TheRestartedProgramKeepsItsName";
    const std::string ownName = firstLineOf("/proc/self/comm");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::setenv(restartedNameFile, nameFile.c_str(), 1);
        ::unsetenv("GLIBC_TUNABLES");
        std::string program = "program";
        char* argv[] = {program.data(), filter.data(), nullptr};
        restartWithAllocatorTuning(argv);
        // Reached only if the restart returns; the parent then sees status 3 and fails.
        std::_Exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(firstLineOf(nameFile), ownName);
}

} // namespace
} // namespace kelvane
