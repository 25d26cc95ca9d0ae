/*
 * Runs AdministratorRemoval on a temporary Applications folder, with a shell script in place of
 * `pkexec`, so no test needs elevation. A test chooses the script's body, which sets the exit
 * code, output and effect, then compares the returned CleanupResult with what is left on disk. The
 * script records its arguments before the body runs, so the `arguments` file shows the exact
 * command and, by its absence, that nothing was started. `shellQuoted` is tested apart, without
 * the fixture.
 */
#include "ActionsEngine/AdministratorRemoval.h"
#include "ActionsEngine/TrashFakes.h"
#include "TestSupport/FakeEnvironment.h"
#include "TestSupport/TemporaryFolder.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace kelvane {
namespace {

using testing::exists;
using testing::fileContents;
using testing::TemporaryFolder;
using testing::writeRawFile;

constexpr std::string_view notEligible =
    "Elevated removal only supported for .app bundles in /Applications (excluding SIP-protected)";
// Also the answer for a bundle that does not exist, not just for the two cases it words.
constexpr std::string_view rejected =
    "Elevated removal rejected: path is a symlink or resolves outside /Applications";

/// A fixture Applications folder and a fake `pkexec` first on a fixture PATH. The fake writes
/// its arguments, one a line, to `arguments`, then runs `body`.
class AdministratorRemovalTests : public ::testing::Test {
protected:
    AdministratorRemovalTests() : applications(fixture.path() + "/Applications") {
        std::filesystem::create_directories(applications);
        std::filesystem::create_directories(fixture.path() + "/bin");
    }

    // Each call rewrites the one script, so a later body replaces an earlier one. The returned
    // object logs into this fixture and must not outlive it.
    AdministratorRemoval removal(const std::string& body,
                                 std::chrono::milliseconds timeLimit = std::chrono::seconds(60)) {
        const std::string fake = fixture.path() + "/bin/pkexec";
        writeRawFile(fake, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + fixture.path() +
                               "/arguments'\n" + body + "\n");
        ::chmod(fake.c_str(), 0755);
        return AdministratorRemoval(
            {.program = "pkexec", .timeLimit = timeLimit, .applicationsFolder = applications},
            ProcessRunner(testing::fakeEnvironment({{"PATH", fixture.path() + "/bin"}})),
            [this](std::string_view line) { log += line; });
    }

    // Calling it again with the same name is harmless, which the loop over tool outcomes relies
    // on. The file inside makes the bundle a non-empty folder, so only a recursive delete removes
    // it.
    std::string bundle(const std::string& name) {
        const std::string path = applications + "/" + name;
        std::filesystem::create_directories(path + "/Contents");
        writeRawFile(path + "/Contents/binary", "x");
        return path;
    }

    std::string arguments() { return fileContents(fixture.path() + "/arguments"); }

    // Declared before `applications`, whose initializer reads this folder's path: members are
    // initialized in declaration order.
    TemporaryFolder fixture;
    std::string applications;
    std::string log;
};

TEST_F(AdministratorRemovalTests, SuccessRemovesTheValidatedBundlesAndAccountsForTheRest) {
    const std::string quoted = bundle("Bob's \"Tool\" \\ x.app");
    const std::string plain = bundle("Plain.app");
    const std::string outside = fixture.path() + "/Elsewhere.app";
    const std::string link = applications + "/Link.app";
    std::filesystem::create_directory_symlink(plain, link);

    // `shift 4` drops `--disable-internal-agent /bin/rm -rf --`, so the script deletes exactly the
    // paths it was handed.
    const CleanupResult result =
        removal("shift 4; exec /bin/rm -rf -- \"$@\"").remove({quoted, outside, link, plain});

    // The tool gets the raw paths, quotes and backslash included, as separate arguments in request
    // order; quoting is for the log alone.
    EXPECT_EQ(arguments(),
              "--disable-internal-agent\n/bin/rm\n-rf\n--\n" + quoted + "\n" + plain + "\n");
    EXPECT_FALSE(exists(quoted) || exists(plain));
    EXPECT_EQ(result.attemptedItemsCount, 4);
    EXPECT_EQ(result.successfulPaths, (std::vector<std::string>{quoted, plain}));
    // `outside` fails on its location, while `link` lies in the right folder and is refused only
    // for being a symlink.
    EXPECT_EQ(
        result.itemErrors,
        (std::vector<CleanupItemError>{
            {outside, CleanupErrorReason::permissionDenied, std::string(notEligible), std::nullopt},
            {link, CleanupErrorReason::permissionDenied, std::string(rejected), std::nullopt}}));
    EXPECT_NE(log.find("/Applications/Bob'\\''s \"Tool\" \\ x.app' '" + plain + "'"),
              std::string::npos)
        << log;
}

TEST_F(AdministratorRemovalTests, OutcomesOfTheToolBecomeTheirReports) {
    struct Case {
        std::string body;
        CleanupErrorReason reason;
        std::string message;
        std::size_t errors;
    };
    // Exit code 126 means cancelled by itself, whereas with code 1 the output decides. A failure
    // message keeps the output's trailing newline. `true` exits with 0 but deletes nothing, so a
    // bundle still on disk counts as an error despite the success code.
    const std::vector<Case> cases{
        {"exit 126", CleanupErrorReason::elevationCancelled,
         "User cancelled administrator authentication", 2},
        {"echo 'Request dismissed: User Cancelled'; exit 1", CleanupErrorReason::elevationCancelled,
         "User cancelled administrator authentication", 2},
        {"echo 'Error executing command as another user: Not authorized'; exit 127",
         CleanupErrorReason::elevationFailed,
         "Elevated removal failed: Exit code 127: Error executing command as another user: Not "
         "authorized\n",
         2},
        {"true", CleanupErrorReason::unknown,
         "Elevated removal command succeeded but file still exists", 2},
    };
    for (const Case& entry : cases) {
        const std::string app = bundle("App.app");
        const std::string ineligible = applications + "/notes.txt";
        const CleanupResult result = removal(entry.body).remove({app, ineligible});
        EXPECT_EQ(result.successfulItemsCount, 0) << entry.body;
        ASSERT_EQ(result.itemErrors.size(), entry.errors) << entry.body;
        EXPECT_EQ(result.itemErrors[0],
                  (CleanupItemError{app, entry.reason, entry.message, std::nullopt}))
            << entry.body;
        EXPECT_TRUE(exists(app));
    }
}

TEST_F(AdministratorRemovalTests, AFailedRunReportsEveryRequestedPath) {
    const std::string app = bundle("App.app");
    const std::string ineligible = "/opt/Other.app";
    // `exec` makes `sleep` the started process itself, with no shell left waiting on a child; 30
    // seconds far exceeds the 300 ms limit.
    const CleanupResult result =
        removal("exec sleep 30", std::chrono::milliseconds(300)).remove({app, ineligible});
    ASSERT_EQ(result.itemErrors.size(), 2U);
    // The ineligible path carries the run's failure too, not the message about eligibility.
    for (const CleanupItemError& error : result.itemErrors) {
        EXPECT_EQ(error.reason, CleanupErrorReason::elevationFailed);
        EXPECT_EQ(error.message, "Elevated removal failed: Execution timed out");
    }
    EXPECT_TRUE(exists(app));

    std::filesystem::remove(fixture.path() + "/bin/pkexec");
    // PATH names the fixture's root, which holds no `pkexec`, and the program name is left at its
    // default.
    const CleanupResult missing =
        AdministratorRemoval({.applicationsFolder = applications},
                             ProcessRunner(testing::fakeEnvironment({{"PATH", fixture.path()}})),
                             [](std::string_view) {})
            .remove({app});
    ASSERT_EQ(missing.itemErrors.size(), 1U);
    EXPECT_EQ(missing.itemErrors[0].reason, CleanupErrorReason::elevationFailed);
    EXPECT_EQ(missing.itemErrors[0].message, "Elevated removal failed: pkexec was not found");
}

TEST_F(AdministratorRemovalTests, NothingRunsWithoutAnEligibleValidPath) {
    const AdministratorRemoval unrun = removal("exit 0");
    EXPECT_EQ(unrun.remove({}).attemptedItemsCount, 0);

    // Refused by form alone: an upper-case extension, paths outside the configured folder, and an
    // empty string.
    const std::vector<std::string> ineligible{applications + "/Lower.APP",
                                              "/Applications/Safari.app",
                                              "/Applications/Utilities/Console.app/Contents",
                                              fixture.path() + "/home/Applications/X.app", ""};
    const CleanupResult refused = unrun.remove(ineligible);
    EXPECT_EQ(refused.attemptedItemsCount, 5);
    ASSERT_EQ(refused.itemErrors.size(), 5U);
    for (const CleanupItemError& error : refused.itemErrors)
        EXPECT_EQ(error.message, notEligible);

    // The text starts with the Applications folder but resolves to its sibling. The target is
    // created so that a missing file cannot be the cause.
    const std::string escaping = applications + "/../Escaping.app";
    std::filesystem::create_directories(fixture.path() + "/Escaping.app");
    // `/opt/x.app` would be ineligible by itself, but once some path is eligible and none passes
    // validation, every requested path gets the `rejected` message.
    const CleanupResult invalid =
        unrun.remove({escaping, applications + "/Missing.app", "/opt/x.app"});
    ASSERT_EQ(invalid.itemErrors.size(), 3U);
    for (const CleanupItemError& error : invalid.itemErrors)
        EXPECT_EQ(error.message, rejected);
    EXPECT_FALSE(exists(fixture.path() + "/arguments"));
}

// Runs between single quotes are wrapped and each single quote becomes `\'` outside them: a'b
// gives 'a', \' and 'b' joined. A quote at either end leaves no empty '' pair.
TEST(ShellQuotingTests, QuotesEveryRunAndEscapesSingleQuotes) {
    EXPECT_EQ(shellQuoted("/Applications/Tool.app"), "'/Applications/Tool.app'");
    EXPECT_EQ(shellQuoted("/Applications/Bob's Tool.app"), "'/Applications/Bob'\\''s Tool.app'");
    EXPECT_EQ(shellQuoted("a'b"), "'a'\\''b'");
    EXPECT_EQ(shellQuoted("'lead"), "\\''lead'");
    EXPECT_EQ(shellQuoted("trail'"), "'trail'\\'");
    EXPECT_EQ(shellQuoted("say \"hi\" \\"), "'say \"hi\" \\'");
}

} // namespace
} // namespace kelvane
