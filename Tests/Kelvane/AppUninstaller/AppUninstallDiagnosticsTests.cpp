/*
 * Checks how the outcome of a removal becomes diagnostic data: short error signatures, a code and
 * level for each kind of event, a JSON context and a plain-text report. Two builders feed the
 * tests, one for item errors with or without a domain and code, the other for a plan with three
 * candidates. The expected counts in the JSON and in the report follow from that plan, so a change
 * to its candidates has to be carried into both tests.
 */
#include "Kelvane/AppUninstaller/AppUninstallDiagnostics.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

// Without `domainAndCode` the error has no diagnostics at all, which is different from having
// empty ones. With it, just the domain and code are filled in, so nothing underlying is recorded.
CleanupItemError
diagnosedItemError(std::string path, CleanupErrorReason reason,
                   std::optional<std::pair<std::string, int>> domainAndCode = std::nullopt) {
    std::optional<CleanupErrorDiagnostics> diagnostics;
    if (domainAndCode) {
        // The optional must hold a value before its fields can be assigned.
        diagnostics = CleanupErrorDiagnostics{};
        diagnostics->domain = domainAndCode->first;
        diagnostics->code = domainAndCode->second;
    }
    return {std::move(path), reason, "message", std::move(diagnostics)};
}

// The initializers go by position, so reordering fields in the plan types would change what these
// values mean. The bundle is both safe and blocked, which makes it count twice in the report's
// "safe: 2, blocked: 1" for 3 candidates; the caution candidate is in neither number.
AppUninstallPlan plan(std::optional<std::string> bundleID) {
    return {{"Writer", std::move(bundleID), std::nullopt, "/Applications/Writer.app", 2048,
             "/Applications"},
            {{"/Applications/Writer.app", UninstallCandidateCategory::appBundle, RiskLevel::safe,
              1.0, 2048, PermissionAccessStatus::blocked, "bundle"},
             {"/home/ada/.cache/writer", UninstallCandidateCategory::caches, RiskLevel::safe, 0.8,
              10, PermissionAccessStatus::accessible, "name"},
             {"/home/ada/.config/writer", UninstallCandidateCategory::preferences,
              RiskLevel::caution, 0.5, 5, PermissionAccessStatus::accessible, "name"}},
            Date(0)};
}

TEST(AppUninstallDiagnosticsTests, SignaturesGroupByDomainCodeAndReason) {
    // Three errors share domain, code and reason and differ just in path, so five errors give
    // three signatures. Those without diagnostics are named by their reason alone.
    const std::vector<CleanupItemError> errors{
        diagnosedItemError("/a", CleanupErrorReason::permissionDenied,
                           std::pair("NSCocoaErrorDomain", 513)),
        diagnosedItemError("/b", CleanupErrorReason::permissionDenied,
                           std::pair("NSCocoaErrorDomain", 513)),
        diagnosedItemError("/c", CleanupErrorReason::permissionDenied,
                           std::pair("NSCocoaErrorDomain", 513)),
        diagnosedItemError("/d", CleanupErrorReason::missingPath),
        diagnosedItemError("/e", CleanupErrorReason::resourceBusy),
    };
    EXPECT_EQ(itemErrorSignatures(errors, 5),
              (std::vector<std::string>{"NSCocoaErrorDomain#513 [permissionDenied]", "missingPath",
                                        "resourceBusy"}));
    // A limit of 0 still gives one signature, whereas an empty error list gives none whatever the
    // limit.
    EXPECT_EQ(itemErrorSignatures(errors, 0).size(), 1u);
    EXPECT_TRUE(itemErrorSignatures({}, 5).empty());

    CleanupResult result;
    EXPECT_EQ(fingerprintErrorSignature(AppUninstallDiagnosticKind::previewFailed, result),
              "no_item_error");
    // Same reason twice, but just the first error has a domain and code. The kind of event decides
    // what is used: a failed preview yields "Posix#2", a denied apply the bare reason.
    result.itemErrors = {
        diagnosedItemError("/a", CleanupErrorReason::missingPath, std::pair("Posix", 2)),
        diagnosedItemError("/b", CleanupErrorReason::missingPath)};
    EXPECT_EQ(fingerprintErrorSignature(AppUninstallDiagnosticKind::previewFailed, result),
              "Posix#2");
    EXPECT_EQ(fingerprintErrorSignature(AppUninstallDiagnosticKind::applyPermissionDenied, result),
              "missingPath");
}

TEST(AppUninstallDiagnosticsTests, KindsLevelsAndSecurityScopedStatus) {
    EXPECT_EQ(appUninstallDiagnosticCode(AppUninstallDiagnosticKind::applyElevatedFailed), 31008);
    EXPECT_EQ(appUninstallDiagnosticKindName(AppUninstallDiagnosticKind::partialSuccess),
              "partialSuccess");
    // A successful elevated removal is reported as well, at the lowest of the three levels checked
    // here.
    EXPECT_EQ(appUninstallDiagnosticLevel(AppUninstallDiagnosticKind::applyElevatedSucceeded, true),
              CrashReportLevel::info);
    EXPECT_EQ(appUninstallDiagnosticLevel(AppUninstallDiagnosticKind::applyPermissionDenied, true),
              CrashReportLevel::warning);
    EXPECT_EQ(appUninstallDiagnosticLevel(AppUninstallDiagnosticKind::applyFailed, false),
              CrashReportLevel::error);

    // Each row empties one more list, from the last to the first, and the last list that still has
    // an entry decides the status. With ["/r"], ["/r"], [] access was requested but not started;
    // no value at all is "unknown", unlike three empty lists.
    const std::pair<std::optional<AppUninstallScopedAccessRoots>, std::string> cases[] = {
        {std::nullopt, "unknown"},
        {AppUninstallScopedAccessRoots{{"/r"}, {"/r"}, {"/r"}}, "started"},
        {AppUninstallScopedAccessRoots{{"/r"}, {"/r"}, {}}, "requested_not_started"},
        {AppUninstallScopedAccessRoots{{"/r"}, {}, {}}, "not_needed"},
        {AppUninstallScopedAccessRoots{}, "not_configured"},
    };
    for (const auto& [roots, status] : cases)
        EXPECT_EQ(securityScopedAccessStatus(roots), status) << status;
    EXPECT_EQ(securityScopedAccessDiagnostics(std::nullopt), nlohmann::json::object());
}

TEST(AppUninstallDiagnosticsTests, ContextHoldsItsSixteenKeysWithUnknownForMissingValues) {
    AppUninstallDiagnosticsContextInputs inputs;
    inputs.kind = AppUninstallDiagnosticKind::applyPermissionDenied;
    inputs.action = "moveToTrash";
    inputs.plan = plan(std::nullopt);
    // Given out of order on purpose: the context lists the paths sorted.
    inputs.lastAttemptedApplyPaths = {"/b", "/a"};
    inputs.result.itemErrors = {
        diagnosedItemError("/a", CleanupErrorReason::permissionDenied, std::pair("Posix", 13))};
    // Being const, the JSON can't gain a key by being read with [], so the checks below don't
    // alter it.
    const nlohmann::json context = appUninstallDiagnosticsContext(inputs);
    // Pins the number of top-level keys; adding or dropping one must be matched here.
    EXPECT_EQ(context.size(), 16u);
    EXPECT_EQ(context["kind"], "applyPermissionDenied");
    // A missing check time has its own word, while a missing identifier or version reads
    // "unknown".
    EXPECT_EQ(context["access_last_checked_at"], "never");
    EXPECT_EQ(context["last_attempted_apply_paths"], nlohmann::json({"/a", "/b"}));
    EXPECT_EQ(context["plan"]["app"]["bundle_id"], "unknown");
    EXPECT_EQ(context["plan"]["app"]["version"], "unknown");
    EXPECT_EQ(context["plan"]["candidate_count"], 3);
    // Candidates keep the plan's order, so index 2 is the caution one.
    EXPECT_EQ(context["plan"]["candidates"][2]["risk"], "caution");
    EXPECT_EQ(context["result"]["item_errors"][0]["diagnostics"]["domain"], "Posix");
    // An absent underlying error leaves its key out instead of writing null.
    EXPECT_FALSE(context["result"]["item_errors"][0]["diagnostics"].contains("underlying"));
    EXPECT_EQ(context["security_scoped_access"], nlohmann::json::object());
    EXPECT_EQ(context["partial_success"], nlohmann::json::object());
}

TEST(AppUninstallDiagnosticsTests, ReportTextShowsTargetErrorsAndDeniedPaths) {
    // With no plan, errors or denied paths, the report drops the candidates line and both lists,
    // and ends with a newline.
    AppUninstallDiagnosticsReportInputs inputs{
        "Debian GNU/Linux 12 (bookworm)", "1.2.0", {}, "idle", false, {}, {}};
    EXPECT_EQ(appUninstallDiagnosticsReportText(inputs),
              "Kelvane App Uninstaller Diagnostics\nSystem: Debian GNU/Linux 12 (bookworm)\n"
              "App: 1.2.0\nTarget: none\nAccess state: idle\nAdmin user: false\n");

    inputs.plan = plan(std::nullopt);
    inputs.accessState = "returnedFromSettings";
    inputs.isAdminUser = true;
    inputs.errorMessages = {"first", "second"};
    inputs.permissionDeniedPaths = {"/Applications/Writer.app"};
    // A missing identifier is "?" here, not the "unknown" of the JSON. Blank lines set off the two
    // lists, and the text ends right after the last path, without a newline.
    EXPECT_EQ(appUninstallDiagnosticsReportText(inputs),
              "Kelvane App Uninstaller Diagnostics\nSystem: Debian GNU/Linux 12 (bookworm)\n"
              "App: 1.2.0\nTarget: Writer (?)\nCandidates: 3 (safe: 2, blocked: 1)\n"
              "Access state: returnedFromSettings\nAdmin user: true\n\nErrors (2):\n1. first\n"
              "2. second\n\nPermission-denied paths:\n  - /Applications/Writer.app");
}

} // namespace
} // namespace kelvane
