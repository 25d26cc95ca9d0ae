/*
 * Checks the settings a scan runs with: the limits on its numbers, the clean-up of extension and
 * prefix lists, the answers the policy gives for a path, and the level and line format of the
 * logger. Lists are already in their cleaned form once a policy is constructed, and the path
 * questions are then asked of that form. Paths are plain strings, and the logger tests pass in
 * their environment and output, so results do not depend on the machine's own variables.
 */
#include "DuplicateEngine/DuplicateScanConfiguration.h"
#include "TestSupport/FakeEnvironment.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

using Reason = DuplicatePathIssueReason;

// The extension list mixes cases to show the lowering and adds "zip", which the standard policy
// does not have. Mind the order of the two flags: here containers come before packages, while the
// constructor takes packages first.
DuplicateScanPolicy policyWith(std::vector<std::string> prefixes,
                               std::optional<std::set<std::string>> included = std::nullopt,
                               bool excludeAppContainers = true,
                               bool excludeFinderPackages = true) {
    return DuplicateScanPolicy(prefixes, {"app", "PhotosLibrary", "musiclibrary", "zip"}, included,
                               excludeFinderPackages, excludeAppContainers, true,
                               DuplicateCloudScanHandling::localMaterializedOnly);
}

DuplicateScanConfiguration scanConfigurationWithLimits(std::int64_t minimum, std::int64_t partial,
                                                       std::int64_t full, std::int64_t concurrency,
                                                       std::optional<std::int64_t> cap) {
    return DuplicateScanConfiguration(minimum, partial, full, concurrency, policyWith({}), {}, cap,
                                      DuplicateScanLogger::disabled(), std::nullopt, nullptr);
}

TEST(DuplicateScanConfigurationTests, ConstructorClampsItsNumbers) {
    // Values below the range move to the nearest allowed one: 0 for the minimum size and the event
    // cap, 1 for the chunk sizes and the concurrency, so there is always at least one byte to read
    // and one worker.
    const auto low = scanConfigurationWithLimits(-5, 0, -1, 0, -3);
    EXPECT_EQ(low.minimumFileSizeBytes, 0);
    EXPECT_EQ(low.partialChunkSizeBytes, 1);
    EXPECT_EQ(low.fullHashChunkSizeBytes, 1);
    EXPECT_EQ(low.maxHashConcurrency, 1);
    EXPECT_EQ(low.maximumSkippedEventsPerReason, 0);

    // Concurrency also has an upper bound, so 16 becomes 4, while 3 further down lies within 1 to
    // 4 and stays. An empty cap stays empty and does not turn into 0.
    const auto high = scanConfigurationWithLimits(7, 4096, 65536, 16, std::nullopt);
    EXPECT_EQ(high.minimumFileSizeBytes, 7);
    EXPECT_EQ(high.partialChunkSizeBytes, 4096);
    EXPECT_EQ(high.maxHashConcurrency, 4);
    EXPECT_EQ(high.maximumSkippedEventsPerReason, std::nullopt);
    EXPECT_EQ(scanConfigurationWithLimits(0, 1, 1, 3, 5).maxHashConcurrency, 3);
}

TEST(DuplicateScanConfigurationTests, IncludedExtensionsAreTrimmedLoweredAndDroppedWhenEmpty) {
    // ".JPG" loses its dot and its capitals, " png " its spaces, and "." has nothing left and is
    // dropped.
    EXPECT_EQ(policyWith({}, std::set<std::string>{".JPG", " png ", "."}).includedFileExtensions,
              (std::set<std::string>{"jpg", "png"}));
    // When every entry is dropped, the filter becomes empty, which means no restriction. A set
    // with no entries would instead turn every file away.
    EXPECT_EQ(policyWith({}, std::set<std::string>{"", "."}).includedFileExtensions, std::nullopt);
    // Spaces, line breaks and dots go from both ends, even where they are mixed.
    EXPECT_EQ(policyWith({}, std::set<std::string>{" .Tar. \n"}).includedFileExtensions,
              (std::set<std::string>{"tar"}));
    EXPECT_EQ(policyWith({}).excludedPackageExtensions,
              (std::set<std::string>{"app", "musiclibrary", "photoslibrary", "zip"}));
}

TEST(DuplicateScanConfigurationTests, FileTypeTest) {
    const auto filtered = policyWith({}, std::set<std::string>{"jpeg"});
    EXPECT_EQ(filtered.fileTypeIssueReason("/p/photo.JPEG"), std::nullopt);
    // With a filter set, a file without an extension is excluded; without a filter, as in the last
    // check, it passes.
    EXPECT_EQ(filtered.fileTypeIssueReason("/p/Makefile"), Reason::excludedFileType);
    // Only the last extension counts, so this is a png file.
    EXPECT_EQ(filtered.fileTypeIssueReason("/p/a.jpeg.png"), Reason::excludedFileType);
    EXPECT_EQ(policyWith({}).fileTypeIssueReason("/p/Makefile"), std::nullopt);
}

TEST(DuplicateScanConfigurationTests, AppContainerTestMatchesWholeComponents) {
    // The trailing slash is removed when the policy is built, so the folder itself matches and not
    // just what lies below it.
    const auto policy = policyWith({"/Users/a/Library/Containers/"});
    EXPECT_EQ(policy.excludedPathPrefixes,
              (std::vector<std::string>{"/Users/a/Library/Containers"}));
    // ContainersOld must not match by its leading letters, and the path with ".." is resolved
    // before it is compared.
    const std::vector<std::pair<std::string, std::optional<Reason>>> cases{
        {"/Users/a/Library/Containers", Reason::appContainer},
        {"/Users/a/Library/Containers/com.x/Data", Reason::appContainer},
        {"/Users/a/Library/ContainersOld/x", std::nullopt},
        {"/Users/a/Library/Containers/../Containers/y", Reason::appContainer},
        {"/Users/a/Library", std::nullopt},
    };
    const auto disabled = policyWith({"/Users/a/Library/Containers/"}, std::nullopt, false);
    for (const auto& [path, expected] : cases) {
        EXPECT_EQ(policy.appContainerIssueReason(path), expected) << path;
        EXPECT_EQ(disabled.appContainerIssueReason(path), std::nullopt) << path;
    }
    // Root is the special case of removing trailing slashes: it must remain a prefix that covers
    // every absolute path.
    EXPECT_EQ(policyWith({"/"}).appContainerIssueReason("/Users/a"), Reason::appContainer);
}

TEST(DuplicateScanConfigurationTests, StandardPolicyTakesItsContainersFromTheGivenHome) {
    // The home folder is passed in, so the expected prefixes are the same for whichever account
    // runs the test.
    const auto policy = DuplicateScanPolicy::standard(HomeDirectory("/home/fixture"));
    EXPECT_EQ(policy.excludedPathPrefixes,
              (std::vector<std::string>{"/home/fixture/Library/Containers",
                                        "/home/fixture/Library/Group Containers"}));
    EXPECT_EQ(policy.excludedPackageExtensions,
              (std::set<std::string>{"app", "musiclibrary", "photoslibrary"}));
    EXPECT_EQ(policy.includedFileExtensions, std::nullopt);
    EXPECT_TRUE(policy.excludeFinderPackages && policy.excludeAppContainers && policy.skipSymlinks);
    EXPECT_EQ(policy.cloudHandling, DuplicateCloudScanHandling::localMaterializedOnly);
    EXPECT_EQ(policy.appContainerIssueReason("/home/fixture/Library/Group Containers/g/x"),
              Reason::appContainer);
}

TEST(DuplicateScanConfigurationTests, PackageTest) {
    const auto standard = DuplicateScanPolicy::standard(HomeDirectory("/h"));
    auto noPackages = standard;
    noPackages.excludeFinderPackages = false;
    const auto custom = policyWith({});
    // Holds the policy by reference, so the policies must be named variables that outlive the list
    // of cases.
    struct Case {
        const DuplicateScanPolicy& policy;
        std::string path;
        std::optional<Reason> expected;
    };
    // The flag governs just the packages outside the extension list: with it off, Tool.bundle
    // passes but Old.app is still excluded. A listed extension does not always mean appLibrary, as
    // "zip" gives packageDirectory. Case and a trailing slash make no difference.
    const std::vector<Case> cases{
        {standard, "/m/Song.MusicLibrary", Reason::appLibrary},
        {standard, "/m/Tool.bundle", Reason::packageDirectory},
        {standard, "/m/Tool.bundle/", Reason::packageDirectory},
        {noPackages, "/m/Tool.bundle", std::nullopt},
        {noPackages, "/m/Old.app", Reason::appLibrary},
        {custom, "/m/archive.ZIP", Reason::packageDirectory},
        {standard, "/m/plain", std::nullopt},
    };
    for (const auto& each : cases)
        EXPECT_EQ(each.policy.packageIssueReason(each.path), each.expected) << each.path;

    // With no extensions listed, the name alone does not exclude X.app; the second argument
    // decides, and true makes it a package.
    const auto withoutApp = DuplicateScanPolicy({}, {}, std::nullopt, true, true, true,
                                                DuplicateCloudScanHandling::localMaterializedOnly);
    EXPECT_EQ(withoutApp.packageIssueReason("/m/X.app", true), Reason::packageDirectory);
    EXPECT_EQ(withoutApp.packageIssueReason("/m/X.app", false), std::nullopt);
}

TEST(DuplicateScanConfigurationTests, LoggerLevelFromTheEnvironment) {
    struct Case {
        std::map<std::string, std::string, std::less<>> variables;
        std::optional<LogLevel> expected;
    };
    // The specific variable wins whenever it is present, even if its value is empty or unknown:
    // "verbose" beside LOG_LEVEL=debug gives no level at all, not debug. LOG_LEVEL counts only
    // when the specific one is absent. Values are trimmed and read without regard to case, and
    // "warning" is accepted for warn.
    const std::vector<Case> cases{
        {{{"KELVANE_DUPLICATE_LOG_LEVEL", " Warning "}}, LogLevel::warn},
        {{{"KELVANE_DUPLICATE_LOG_LEVEL", "verbose"}, {"LOG_LEVEL", "debug"}}, std::nullopt},
        {{{"KELVANE_DUPLICATE_LOG_LEVEL", ""}, {"LOG_LEVEL", "debug"}}, std::nullopt},
        {{{"LOG_LEVEL", "ERROR"}}, LogLevel::error},
        {{{"KELVANE_DUPLICATE_LOG_LEVEL", "info\n"}, {"LOG_LEVEL", "error"}}, LogLevel::info},
        {{}, std::nullopt},
    };
    for (const auto& each : cases)
        EXPECT_EQ(DuplicateScanLogger::fromEnvironment(
                      "C", testing::fakeEnvironment(each.variables), [](std::string_view) {})
                      .minimumLevel(),
                  each.expected);
}

TEST(DuplicateScanConfigurationTests, LoggerPassesItsLevelAndAboveAsWholeLines) {
    std::vector<std::string> lines;
    // The callback refers to the local vector, which is declared before the logger and so outlives
    // it.
    const auto logger = DuplicateScanLogger::fromEnvironment(
        "DuplicateReview.Engine", testing::fakeEnvironment({{"LOG_LEVEL", "warn"}}),
        [&](std::string_view line) { lines.emplace_back(line); });
    logger.debug("d");
    logger.info("i");
    logger.warn("scan started", {{"root", "/Users/a/Pictures"}, {"duplicateIndex", "enabled"}});
    logger.error("path skipped");
    // debug and info fall below warn and leave no trace. The metadata is written sorted by key, so
    // duplicateIndex precedes root although it was given second, and each line arrives in one call
    // with its line break.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "[DuplicateReview.Engine] warn scan started duplicateIndex=enabled "
                         "root=/Users/a/Pictures\n",
                         "[DuplicateReview.Engine] error path skipped\n"}));
    // A disabled logger refuses even the error level.
    EXPECT_FALSE(DuplicateScanLogger::disabled().isEnabled(LogLevel::error));
}

} // namespace
} // namespace kelvane
