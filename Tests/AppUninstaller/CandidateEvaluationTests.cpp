/*
 * Checks how a path proposed for removal is judged: whether it can be read and removed, how large
 * it is, how risky removal is and what reason is shown. The first tests run the access rules
 * against real permissions and file attributes. The fixture then drives the evaluator with a
 * counting size function and, where needed, a fixed access verdict, so that each test isolates one
 * decision. The last test covers whether a group container counts as shared with other apps.
 */
#include "AppUninstaller/CandidateEvaluation.h"
#include "AppUninstaller/InMemoryInventoryPathSizeStore.h"
#include "BundleFixtures.h"
#include "TestSupport/ChildProcess.h"

#include <fcntl.h>
#include <grp.h>
#include <linux/fs.h>
#include <sys/ioctl.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>

using namespace kelvane;
using namespace kelvane::testing;
using Category = UninstallCandidateCategory;

namespace {

constexpr uid_t nobody = 65534;

// Packs a verdict into one line so that it can cross from the child process as text. A file that
// is readable but not deletable, in a writable folder, gives "blocked r-w " and then the reason.
std::string describe(const PathAccessEvaluation& evaluation) {
    return std::string(rawValue(evaluation.status)) + (evaluation.isReadable ? " r" : " -") +
           (evaluation.isDeletable ? "d" : "-") + (evaluation.isParentWritable ? "w " : "- ") +
           evaluation.reason.value_or("");
}

// Run as the user nobody when the tests run as root, so that permissions are enforced.
TEST(PathAccess, JudgesReadingAndRemovalAsTheFileSystemWould) {
    TemporaryFolder temporary;
    const std::string r = temporary.path();
    makeFolder(r + "/open");
    makeFolder(r + "/sticky");
    makeFolder(r + "/locked");
    writeFile(r + "/open/file", "x");
    writeFile(r + "/open/secret", "x");
    // In a folder with the sticky bit, others may add files but not remove this one, which belongs
    // to the user running the test.
    writeFile(r + "/sticky/foreign", "x");
    writeFile(r + "/locked/file", "x");
    ::chmod(r.c_str(), 0755);
    ::chmod((r + "/open").c_str(), 0777);
    ::chmod((r + "/sticky").c_str(), 01777);
    ::chmod((r + "/locked").c_str(), 0555);
    ::chmod((r + "/open/secret").c_str(), 0);
    // Runs in a child because the change of user affects the whole process and is final.
    const auto body = [&]() -> std::vector<std::string> {
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0))
            return {"cannot drop privileges"};
        std::vector<std::string> lines;
        for (const std::string name :
             {"open/file", "open/secret", "sticky/foreign", "locked/file", "open/missing"})
            lines.push_back(name + ": " + describe(evaluateAccessStatus(r + "/" + name)));
        return lines;
    };
    if (::geteuid() != 0)
        GTEST_SKIP() << "the sticky-bit case needs a file of another user";
    // Removal depends on the folder and not on the file's own mode, so the secret file is
    // deletable though unreadable. In the locked folder the file is readable, but nothing can be
    // removed.
    EXPECT_EQ(linesFromChild(body),
              (std::vector<std::string>{
                  "open/file: accessible rdw ",
                  "open/secret: blocked -dw " + std::string(AccessReason::notReadable),
                  "sticky/foreign: blocked r-w " + std::string(AccessReason::notDeletable),
                  "locked/file: blocked r-- " + std::string(AccessReason::parentNotWritable),
                  "open/missing: missing --- ",
              }));
}

TEST(PathAccess, ProtectsSystemPathsAndImmutableItems) {
    EXPECT_TRUE(isSIPProtectedPath("/System/Applications/Mail.app"));
    // Parent steps are resolved before the check, and the next case shows that the prefix must end
    // at a whole folder name: "/Systems" is not "/System".
    EXPECT_TRUE(isSIPProtectedPath("/x/../System/Library"));
    EXPECT_FALSE(isSIPProtectedPath("/Systems/Other.app"));
    TemporaryFolder temporary;
    const std::string file = temporary.path() + "/Pinned.app";
    writeFile(file, "");
    EXPECT_FALSE(isSIPProtectedPath(file));
    EXPECT_FALSE(isSIPProtectedPath(temporary.path() + "/missing"));

    // The current flags are read first so that exactly these can be put back later.
    const int fd = ::open(file.c_str(), O_RDONLY);
    int flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) {
        ::close(fd);
        GTEST_SKIP() << "the immutable attribute is not supported here";
    }
    int immutable = flags | FS_IMMUTABLE_FL;
    const bool set = ::ioctl(fd, FS_IOC_SETFLAGS, &immutable) == 0;
    // The verdict has to be taken while the attribute is set, but it is checked only after the
    // flags are restored. An immutable file cannot be deleted, even by root, so leaving it set
    // would block the removal of the temporary folder.
    const bool isProtected = set && isSIPProtectedPath(file);
    if (set)
        ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    ::close(fd);
    if (!set)
        GTEST_SKIP() << "the immutable attribute cannot be set here";
    EXPECT_TRUE(isProtected);
}

class CandidateEvaluationTest : public ::testing::Test {
protected:
    TemporaryFolder temporary;
    const std::string r = temporary.path();
    InstalledAppDescriptor app{"Widget", "com.acme.Widget", {}, "/A/Widget.app", 0, "/A"};
    // Counts the calls of the size function, which lets a test show that a size came from
    // elsewhere or was not needed.
    std::atomic<int> measurements{0};
    // Each measurement gives 4096, so that number in a result means the path was measured.
    CandidateEvaluator evaluator{[this](const std::string&) {
        ++measurements;
        return std::int64_t{4096};
    }};

    PlanCandidateEvaluationResult evaluate(const CandidateSeed& seed, std::int64_t known = 0,
                                           InventoryPathSizeCache* cache = nullptr,
                                           const AppInventoryContext* context = nullptr) {
        return evaluator.evaluate(seed, known, cache, app, context);
    }

    void judgeEverything(PathAccessEvaluation evaluation) {
        // Replaces the real access check by one fixed answer for every path. The answer is copied
        // into the function, which outlives this call.
        evaluator.accessEvaluator = [evaluation](const std::string&) { return evaluation; };
    }
};

TEST_F(CandidateEvaluationTest, AMissingPathGivesNoCandidate) {
    // The trailing slash is gone from the path in the result.
    const auto result = evaluate({r + "/missing/", Category::caches, 1.0, "Because."});
    EXPECT_FALSE(result.candidate);
    EXPECT_EQ(result.path, r + "/missing");
    EXPECT_EQ(result.accessStatus, PermissionAccessStatus::missing);
    EXPECT_EQ(result.bytes, 0);
    EXPECT_EQ(result.sizeSourceDescription, "missing");
    EXPECT_EQ(result.matchReason, "Because.");
    // A missing path is never measured.
    EXPECT_EQ(measurements, 0);
}

TEST_F(CandidateEvaluationTest, AProtectedBundleIsBlockedEvenWhenMissing) {
    // Protection follows from the path alone, so the bundle need not exist. Unlike an ordinary
    // missing path it still gives a candidate, blocked and with the protection reason added to the
    // match reason.
    const auto result =
        evaluate({"/System/Applications/Gone.app", Category::appBundle, 1.0, "Selected."});
    ASSERT_TRUE(result.candidate);
    EXPECT_EQ(result.candidate->accessStatus, PermissionAccessStatus::blocked);
    EXPECT_EQ(result.candidate->risk, RiskLevel::dangerous);
    EXPECT_EQ(result.candidate->matchReason,
              "Selected. " + std::string(AccessReason::systemProtected));
    EXPECT_EQ(result.sizeSourceDescription, "unreadable");
}

TEST_F(CandidateEvaluationTest, AReadableBundleInAFolderThatCannotBeWrittenIsAccessible) {
    makeFolder(r + "/Widget.app");
    // The flags after the status are readable, deletable and parent writable. For the app bundle
    // itself, being readable is enough: the verdict turns from blocked to accessible, and its
    // reason is not added to the match reason.
    judgeEverything({PermissionAccessStatus::blocked, true, false, false,
                     std::string(AccessReason::parentNotWritable)});
    const CandidateSeed seed{r + "/Widget.app", Category::appBundle, 1.0, "Selected."};

    // A known size above zero is taken as it is, even 1 byte, and nothing is measured.
    const auto known = evaluate(seed, 1);
    ASSERT_TRUE(known.candidate);
    EXPECT_EQ(*known.candidate,
              (UninstallCandidate{r + "/Widget.app", Category::appBundle, RiskLevel::safe, 1.0, 1,
                                  PermissionAccessStatus::accessible, "Selected."}));
    EXPECT_EQ(known.sizeSourceDescription, "knownBundleSize");
    EXPECT_EQ(measurements, 0);

    // Zero stands for a size not yet known, so this time the bundle is measured.
    const auto measured = evaluate(seed, 0);
    EXPECT_EQ(measured.bytes, 4096);
    EXPECT_EQ(measured.sizeSourceDescription, "computed");
}

TEST_F(CandidateEvaluationTest, ABlockedLeftoverKeepsItsCandidateAndReason) {
    makeFolder(r + "/Caches/x");
    const CandidateSeed seed{r + "/Caches/x", Category::caches, 1.0, "Exact."};
    // The same kind of verdict as for the app bundle, but a leftover stays blocked. It is
    // readable, so it is still measured, and the reason is appended.
    judgeEverything({PermissionAccessStatus::blocked, true, true, false,
                     std::string(AccessReason::parentNotWritable)});
    const auto readable = evaluate(seed);
    EXPECT_EQ(readable.candidate->accessStatus, PermissionAccessStatus::blocked);
    EXPECT_EQ(readable.candidate->matchReason,
              "Exact. " + std::string(AccessReason::parentNotWritable));
    EXPECT_EQ(readable.bytes, 4096);

    // What cannot be read is not sized and reports 0 bytes, yet it stays in the plan as a
    // candidate.
    judgeEverything({PermissionAccessStatus::blocked, false, true, true,
                     std::string(AccessReason::notReadable)});
    const auto unreadable = evaluate(seed);
    ASSERT_TRUE(unreadable.candidate);
    EXPECT_EQ(unreadable.bytes, 0);
    EXPECT_EQ(unreadable.sizeSourceDescription, "unreadable");
}

TEST_F(CandidateEvaluationTest, RiskFollowsCategoryThenConfidenceWhichIsClamped) {
    makeFolder(r + "/x");
    // For caches, 0.9 is safe, 0.6 is still caution and 0.59 is dangerous. Containers are caution
    // at either end of the scale. Confidence is brought into 0 to 1 before it is stored, so 1.4
    // becomes 1.0, -0.2 becomes 0, and a value that is not a number counts as 0.
    const std::vector<std::tuple<Category, double, RiskLevel, double>> cases{
        {Category::caches, 0.9, RiskLevel::safe, 0.9},
        {Category::caches, 0.6, RiskLevel::caution, 0.6},
        {Category::caches, 0.59, RiskLevel::dangerous, 0.59},
        {Category::logs, std::nan(""), RiskLevel::dangerous, 0},
        {Category::containers, 1.0, RiskLevel::caution, 1.0},
        {Category::containers, 0.1, RiskLevel::caution, 0.1},
        {Category::preferences, 1.4, RiskLevel::safe, 1.0},
        {Category::cookies, -0.2, RiskLevel::dangerous, 0},
    };
    for (const auto& [category, confidence, risk, stored] : cases) {
        const auto result = evaluate({r + "/x", category, confidence, "R."});
        ASSERT_TRUE(result.candidate);
        EXPECT_EQ(result.candidate->risk, risk) << confidence;
        EXPECT_EQ(result.candidate->confidence, stored) << confidence;
    }
}

TEST_F(CandidateEvaluationTest, SizesThroughTheSharedCache) {
    makeFolder(r + "/x");
    InventoryPathSizeCache cache(std::make_shared<InMemoryInventoryPathSizeStore>());
    const CandidateSeed seed{r + "/x", Category::caches, 1.0, "R."};
    // The first call measures and fills the cache, and the second takes its size from there, so
    // the count stays at 1.
    EXPECT_EQ(evaluate(seed, 0, &cache).sizeSourceDescription, "computed");
    EXPECT_EQ(evaluate(seed, 0, &cache).sizeSourceDescription, "completedCache");
    EXPECT_EQ(measurements, 1);
}

TEST(GroupContainerSharing, IsJudgedByTheTeamsOtherContainers) {
    AppInventoryContext context;
    const std::string own = "/h/ABCDE12345.com.vendor.photoeditor";
    const std::optional<std::string> id = "com.vendor.PhotoEditor";
    // A container with the "group." prefix counts as shared even though its name holds the app's
    // identifier.
    EXPECT_TRUE(isSharedGroupContainer("/h/group.com.vendor.photoeditor", id, &context));
    // Without a context there is nothing to compare with, so the answer is the cautious one. The
    // empty context on the next line lists no other container of the team, which makes this one
    // the app's own.
    EXPECT_TRUE(isSharedGroupContainer(own, id, nullptr));
    EXPECT_FALSE(isSharedGroupContainer(own, id, &context));

    // The second container carries the identifier's last piece, "photoeditor", so it counts as the
    // same app's and does not make the first one shared.
    context.groupContainerPathsByTeamID["ABCDE12345"] = {own, "/h/ABCDE12345.photoeditor.cache"};
    EXPECT_FALSE(isSharedGroupContainer(own, id, &context));
    // With no identifier the team's other container cannot be attributed to this app, so the
    // result is shared.
    EXPECT_TRUE(isSharedGroupContainer(own, std::nullopt, &context));
    // A container of another app in the same team is enough to turn the answer to shared.
    context.groupContainerPathsByTeamID["ABCDE12345"].push_back("/h/ABCDE12345.com.vendor.mail");
    EXPECT_TRUE(isSharedGroupContainer(own, id, &context));
}

} // namespace
