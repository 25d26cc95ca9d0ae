/*
 * Checks the records that make up an uninstall plan: their JSON text, what decoding refuses, how
 * they compare, and the totals of a plan. The JSON tests compare whole strings, so key order,
 * escaped slashes and left-out optionals are held fixed along with the values. Decoding is tested
 * separately with handwritten text, which may differ from what the encoder writes and still has to
 * be read.
 */
#include "AppUninstaller/AppInventoryPersistedHintsStatus.h"
#include "AppUninstaller/AppUninstallPlan.h"

#include <gtest/gtest.h>

#include <limits>
#include <unordered_set>

namespace kelvane {
namespace {

TEST(UninstallCandidateCategoryTests, EveryCaseRoundTripsThroughItsRawText) {
    const auto cases = allCases<UninstallCandidateCategory>();
    // A new category has to be counted here, and one added at either end also changes the
    // expectations below. ASSERT stops the test on a wrong count, before front() and back() are
    // used.
    ASSERT_EQ(cases.size(), 12u);
    EXPECT_EQ(cases.front(), UninstallCandidateCategory::appBundle);
    EXPECT_EQ(cases.back(), UninstallCandidateCategory::launchAgents);
    for (const auto category : cases) {
        EXPECT_EQ(fromRawValue<UninstallCandidateCategory>(rawValue(category)), category);
        EXPECT_EQ(decodeJson<UninstallCandidateCategory>(encodeJson(category)), category);
    }
    // Raw texts are case-sensitive. An unknown one gives nullopt from fromRawValue but an
    // exception from decodeJson.
    EXPECT_EQ(fromRawValue<UninstallCandidateCategory>("Caches"), std::nullopt);
    EXPECT_THROW(decodeJson<UninstallCandidateCategory>(R"("trash")"), JsonDecodingError);
}

TEST(InstalledAppDescriptorTests, LeavesAbsentOptionalsOutAndReadsThemBackAbsent) {
    const InstalledAppDescriptor app{"Ünïcode", std::nullopt,   std::nullopt, "/Applications/U.app",
                                     42,        "/Applications"};
    const std::string json = encodeJson(app);
    // The absent bundleID and version leave no key behind, slashes are escaped, and the non-ASCII
    // letters stay as UTF-8.
    EXPECT_EQ(json, R"({"displayName":"Ünïcode","bundlePath":"\/Applications\/U.app",)"
                    R"("bundleSizeBytes":42,"sourceRootPath":"\/Applications"})");
    EXPECT_EQ(decodeJson<InstalledAppDescriptor>(json), app);

    // An explicit null reads like a missing key, plain slashes are accepted, and the leading space
    // of the version is kept.
    const auto withNulls = decodeJson<InstalledAppDescriptor>(
        R"({"displayName":"A","bundleID":null,"version":" 1.0","bundlePath":"/a.app",)"
        R"("bundleSizeBytes":0,"sourceRootPath":"/"})");
    EXPECT_EQ(withNulls.bundleID, std::nullopt);
    EXPECT_EQ(withNulls.version, " 1.0");
    // Here bundleSizeBytes is missing. Only the optional fields may be left out; a missing size is
    // refused and not read as 0.
    EXPECT_THROW(decodeJson<InstalledAppDescriptor>(
                     R"({"displayName":"A","bundlePath":"/a.app","sourceRootPath":"/"})"),
                 JsonDecodingError);
}

TEST(InstalledAppDescriptorTests, SizeTakesPartInEqualityButNotIdentity) {
    const InstalledAppDescriptor first{"A", "com.a",        "1", "/Applications/A.app",
                                       0,   "/Applications"};
    InstalledAppDescriptor second = first;
    second.bundleSizeBytes = 10;
    EXPECT_NE(first, second);
    EXPECT_EQ(first.id(), second.id());
    InstalledAppDescriptor withoutID = first;
    withoutID.bundleID.reset();
    EXPECT_NE(first, withoutID);
    // `first` goes in twice and `second` differs only in size. Two entries remain because the set
    // works by equality; by id() there would be one.
    const std::unordered_set<InstalledAppDescriptor> set{first, second, first};
    EXPECT_EQ(set.size(), 2u);
}

TEST(UninstallCandidateTests, WritesEveryFieldAndRequiresEveryKey) {
    const UninstallCandidate candidate{"/h/Library/Caches/com.a",
                                       UninstallCandidateCategory::caches,
                                       RiskLevel::caution,
                                       0.75,
                                       2048,
                                       PermissionAccessStatus::blocked,
                                       "Matched bundle ID"};
    const std::string json = encodeJson(candidate);
    EXPECT_EQ(json, R"({"path":"\/h\/Library\/Caches\/com.a","category":"caches",)"
                    R"("risk":"caution","confidence":0.75,"estimatedBytes":2048,)"
                    R"("accessStatus":"blocked","matchReason":"Matched bundle ID"})");
    EXPECT_EQ(decodeJson<UninstallCandidate>(json), candidate);

    // Deliberately stops before the last key and the closing brace. Adding matchReason makes it
    // valid, while adding only "}" gives a record that lacks exactly that key. The confidence is
    // written as the integer 1 and must still be read.
    const std::string good = R"({"path":"/p","category":"logs","risk":"safe","confidence":1,)"
                             R"("estimatedBytes":1,"accessStatus":"missing")";
    EXPECT_EQ(decodeJson<UninstallCandidate>(good + R"(,"matchReason":"r"})").accessStatus,
              PermissionAccessStatus::missing);
    // One case lacks a key and the others carry an unknown risk or access status, so each is
    // refused for a single reason.
    for (const std::string& bad : std::vector<std::string>{
             good + "}",
             R"({"path":"/p","category":"logs","risk":"risky","confidence":1,)"
             R"("estimatedBytes":1,"accessStatus":"missing","matchReason":"r"})",
             R"({"path":"/p","category":"logs","risk":"safe","confidence":1,)"
             R"("estimatedBytes":1,"accessStatus":"gone","matchReason":"r"})"})
        EXPECT_THROW(decodeJson<UninstallCandidate>(bad), JsonDecodingError) << bad;
}

UninstallCandidate candidateOf(std::int64_t bytes, RiskLevel risk) {
    return {"/p",  UninstallCandidateCategory::caches, risk, 1,
            bytes, PermissionAccessStatus::accessible, "r"};
}

TEST(AppUninstallPlanTests, TotalsClampNegativeEstimatesAndCountByRisk) {
    AppUninstallPlan plan{{}, {}, Date(0)};
    EXPECT_EQ(plan.totalEstimatedBytes(), 0);
    // A negative size adds nothing to the total, which is 100 and not 95, but its candidate still
    // counts under its risk.
    plan.candidates = {candidateOf(100, RiskLevel::safe), candidateOf(-5, RiskLevel::dangerous),
                       candidateOf(0, RiskLevel::safe)};
    EXPECT_EQ(plan.totalEstimatedBytes(), 100);
    EXPECT_EQ(plan.safeCandidateCount(), 2);
    EXPECT_EQ(plan.cautionCandidateCount(), 0);
    EXPECT_EQ(plan.dangerousCandidateCount(), 1);

    // The sum would pass the largest 64-bit value by one. It has to stop at that value, since
    // signed overflow is undefined behaviour in C++.
    plan.candidates = {candidateOf(std::numeric_limits<std::int64_t>::max(), RiskLevel::safe),
                       candidateOf(1, RiskLevel::safe)};
    EXPECT_EQ(plan.totalEstimatedBytes(), std::numeric_limits<std::int64_t>::max());
}

} // namespace
} // namespace kelvane
