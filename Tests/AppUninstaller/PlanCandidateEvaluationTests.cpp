/*
 * Checks how the candidates of an uninstall plan are thinned out, sorted and logged. Small
 * factories fill in the fields a test does not care about, so each case names just the values that
 * decide it. The log tests go from choosing the slow results, through the lines written for them,
 * to the shortening of the path inside such a line, and compare exact text.
 */
#include "AppUninstaller/PlanCandidateEvaluation.h"
#include "PinnedCollationLocale.h"

#include <gtest/gtest.h>

using namespace kelvane;
using namespace kelvane::testing;
using Category = UninstallCandidateCategory;

namespace {

UninstallCandidate candidate(std::string path, Category category, RiskLevel risk = RiskLevel::safe,
                             std::int64_t bytes = 0) {
    return {std::move(path), category, risk, 1.0, bytes, PermissionAccessStatus::accessible, "R."};
}

std::vector<std::string> pathsOf(const std::vector<UninstallCandidate>& candidates) {
    std::vector<std::string> paths;
    for (const auto& c : candidates)
        paths.push_back(c.path);
    return paths;
}

TEST(PlanCandidates, AContainerGivesWayToItsSandboxSubPaths) {
    const std::string c = "/h/Library/Containers/id";
    // The match works on whole path components: /Data/DocumentsOld merely begins like
    // /Data/Documents, and /Data/Library lies above the caches folder, so in both cases the
    // container stays.
    const std::vector<std::pair<std::string, bool>> cases{
        {c + "/Data/Documents", true},      {c + "/Data/Documents/x", true},
        {c + "/Data/Library/Caches", true}, {c + "/Data/DocumentsOld", false},
        {c + "/Data/Library", false},       {c + "/Other", false},
    };
    for (const auto& [subPath, supersedes] : cases) {
        const auto kept = withoutSupersededContainers(
            {candidate(c, Category::containers), candidate(subPath, Category::caches)});
        EXPECT_EQ(kept.size(), supersedes ? 1u : 2u) << subPath;
    }
    // Only container candidates give way.
    EXPECT_EQ(withoutSupersededContainers({candidate(c, Category::applicationSupport),
                                           candidate(c + "/Data/Documents", Category::containers)})
                  .size(),
              2u);
}

TEST(PlanCandidates, OrderByRiskThenSizeThenPathIgnoringCase) {
    const PinnedCollationLocale english("en_US");
    std::vector<UninstallCandidate> candidates{
        candidate("/b", Category::caches, RiskLevel::dangerous, 900),
        candidate("/B2", Category::caches, RiskLevel::safe, 10),
        candidate("/a1", Category::caches, RiskLevel::safe, 10),
        candidate("/c", Category::caches, RiskLevel::caution, 5),
        candidate("/d", Category::caches, RiskLevel::safe, 20),
    };
    // Safe candidates come first by falling size: /d with 20, then the two with 10. Between those
    // the path decides, and ignoring case puts /a1 before /B2, where byte order would put the
    // capital first. The 900 bytes of /b do not lift it above its risk.
    sortPlanCandidates(candidates);
    EXPECT_EQ(pathsOf(candidates), (std::vector<std::string>{"/d", "/a1", "/B2", "/c", "/b"}));
}

PlanCandidateEvaluationResult timed(double elapsedMs, std::int64_t bytes, std::string path = "/p") {
    PlanCandidateEvaluationResult result;
    result.path = std::move(path);
    result.category = Category::caches;
    result.elapsedMs = elapsedMs;
    result.bytes = bytes;
    result.accessStatus = PermissionAccessStatus::accessible;
    result.sizeSourceDescription = "computed";
    result.matchReason = "Exact.";
    return result;
}

TEST(PlanEvaluationLog, ListsTheFiveSlowestFromTwoHundredFiftyMilliseconds) {
    // Of the eight results, 249.9 ms misses the limit and 250.0 meets it. The cut to five then
    // drops 251 and 250. The two at 300 ms go by bytes, 9 before 4, although they arrive the other
    // way round.
    const auto slow =
        slowestEvaluations({timed(249.9, 1), timed(250.0, 2), timed(900, 3), timed(300, 4),
                            timed(300, 9), timed(600, 5), timed(700, 6), timed(251, 7)});
    std::vector<std::pair<double, std::int64_t>> shown;
    for (const auto& result : slow)
        shown.emplace_back(result.elapsedMs, result.bytes);
    EXPECT_EQ(shown, (std::vector<std::pair<double, std::int64_t>>{
                         {900, 3}, {700, 6}, {600, 5}, {300, 9}, {300, 4}}));
}

TEST(PlanEvaluationLog, WritesTheSummaryAndSlowCandidateLines) {
    std::vector<std::string> lines;
    const AppUninstallerLog log([&](std::string_view line) { lines.emplace_back(line); },
                                [] { return 5.0; });
    const std::string longPath = "/" + std::string(159, 'x') + "é";
    // 1.25 lies exactly halfway between two tenths and is shown as 1.2, the even one.
    logPlanEvaluation({1.25, 3, 2, 4096, {timed(250, 4096, longPath)}}, "Tool <nil>", log);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "[AppUninstaller 5.000] [Preview] candidate evaluation — Tool <nil>: "
                         "rawCandidates=3, finalCandidates=2, totalBytes=4096, elapsed=1.2ms\n",
                         "[AppUninstaller 5.000] [Preview] slow candidate — Tool <nil>: "
                         "category=caches, bytes=4096, access=accessible, source=computed, "
                         "elapsed=250.0ms, path=…" +
                             std::string(158, 'x') + "é, reason=Exact.\n",
                     }));
}

TEST(PlanEvaluationLog, ShortensPathsLongerThanOneHundredSixtyCharacters) {
    const std::string exact = "/" + std::string(159, 'a');
    EXPECT_EQ(shownLogPath(exact), exact);
    // Two, 158 and one make 161 characters, since the e and its combining accent count as one. The
    // ellipsis takes a place itself, so two characters give way to it and 160 are shown.
    const std::string longer = "/b" + std::string(158, 'a') + "e\u0301";
    EXPECT_EQ(shownLogPath(longer), "…" + std::string(158, 'a') + "e\u0301");
}

} // namespace
