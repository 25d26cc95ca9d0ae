/*
 * Turns the uninstaller's state and results into what gets reported: fixed names, messages and
 * codes per outcome kind, severity levels, grouping signatures, breadcrumbs, a structured JSON
 * context and a plain-text report. The functions keep no state and work from their arguments and
 * one constant table. The JSON is built bottom up: appUninstallDiagnosticsContext calls the
 * diagnosticsDictionary overloads, which nest one another from plan to candidate and from result
 * to error details. Signatures come in two strengths, a detailed one for listing errors and a
 * coarser one for grouping reports.
 */
#include "Kelvane/AppUninstaller/AppUninstallDiagnostics.h"

#include "DevProfiles/PermissionCoverageImpact.h"
#include "Support/RawEnum.h"

#include <algorithm>
#include <array>

namespace kelvane {
namespace {

// One row of the table below, holding the fixed facts of a single kind. The views point at string
// literals, so handing them out by value leaves nothing dangling.
struct KindFacts {
    AppUninstallDiagnosticKind kind;
    std::string_view name;
    std::string_view message;
    std::int64_t code;
};

// Every enumerator needs a row here, because factsOf dereferences its search result directly. A
// new kind therefore means a new enumerator, a new row and a larger array size. Lookup goes by the
// kind field, so the order of rows is free.
constexpr std::array<KindFacts, 7> kindFacts{{
    {AppUninstallDiagnosticKind::previewPermissionDenied, "previewPermissionDenied",
     "App Uninstaller preview hit permission denied", 31001},
    {AppUninstallDiagnosticKind::applyPermissionDenied, "applyPermissionDenied",
     "App Uninstaller apply hit permission denied", 31002},
    {AppUninstallDiagnosticKind::partialSuccess, "partialSuccess",
     "App Uninstaller removed the app bundle but left protected leftovers", 31003},
    {AppUninstallDiagnosticKind::previewFailed, "previewFailed",
     "App Uninstaller preview failed with non-permission errors", 31004},
    {AppUninstallDiagnosticKind::applyFailed, "applyFailed",
     "App Uninstaller apply failed with non-permission errors", 31005},
    {AppUninstallDiagnosticKind::applyElevatedSucceeded, "applyElevatedSucceeded",
     "App Uninstaller: elevated removal succeeded", 31006},
    {AppUninstallDiagnosticKind::applyElevatedFailed, "applyElevatedFailed",
     "App Uninstaller: elevated removal failed", 31008},
}};

// Returns a reference into the constant table, valid for the whole run. Precondition: the kind has
// a row; for any other value the search would end past the last element.
const KindFacts& factsOf(AppUninstallDiagnosticKind kind) {
    return *std::find_if(kindFacts.begin(), kindFacts.end(),
                         [kind](const KindFacts& facts) { return facts.kind == kind; });
}

// Makes an owned string of the enum's raw value, so it can be concatenated and stored in JSON. The
// raw values thereby become part of the reported data, and changing one changes signatures and
// fingerprints as well.
std::string raw(auto value) {
    return std::string(rawValue(value));
}

std::string orUnknown(const std::optional<std::string>& value) {
    return value.value_or("unknown");
}

} // namespace

std::string_view appUninstallDiagnosticKindName(AppUninstallDiagnosticKind kind) {
    return factsOf(kind).name;
}

std::string_view appUninstallDiagnosticMessage(AppUninstallDiagnosticKind kind) {
    return factsOf(kind).message;
}

std::int64_t appUninstallDiagnosticCode(AppUninstallDiagnosticKind kind) {
    return factsOf(kind).code;
}

// Requested roots are looked at first, and the configured list matters only when none were
// requested. With requested {"/A"} and nothing started the answer is "requested_not_started"; with
// just configured {"/A"} it is "not_needed". One started root is enough for "started", even if
// several were requested.
std::string securityScopedAccessStatus(const std::optional<AppUninstallScopedAccessRoots>& roots) {
    if (!roots)
        return "unknown";
    if (!roots->requested.empty())
        return roots->started.empty() ? "requested_not_started" : "started";
    return roots->configured.empty() ? "not_configured" : "not_needed";
}

// With domain "D", code 5 and reason "r" this gives "D#5 [r]"; without diagnostics it gives plain
// "r". Path and message stay out, so the same failure on different files yields one signature.
std::string itemErrorSignature(const CleanupItemError& error) {
    if (!error.diagnostics)
        return raw(error.reason);
    return error.diagnostics->domain + "#" + std::to_string(error.diagnostics->code) + " [" +
           raw(error.reason) + "]";
}

std::vector<std::string> itemErrorSignatures(const std::vector<CleanupItemError>& errors,
                                             std::size_t limit) {
    // A limit of 0 becomes 1, so a non-empty error list yields at least one signature.
    limit = std::max<std::size_t>(limit, 1);
    std::vector<std::string> signatures;
    for (const CleanupItemError& error : errors) {
        // The limit counts distinct signatures, not errors read: with limit 2, errors signing as
        // A, A, B, C give A, B. Testing before the signature is built stops the loop without
        // formatting further errors.
        if (signatures.size() == limit)
            break;
        std::string signature = itemErrorSignature(error);
        if (std::find(signatures.begin(), signatures.end(), signature) == signatures.end())
            signatures.push_back(std::move(signature));
    }
    return signatures;
}

// Just the first item error counts, so the order of itemErrors decides how a report is grouped.
std::string fingerprintErrorSignature(AppUninstallDiagnosticKind kind,
                                      const CleanupResult& result) {
    if (result.itemErrors.empty())
        return "no_item_error";
    const CleanupItemError& first = result.itemErrors.front();
    // For these two kinds the reason says little about the cause, so domain and code separate the
    // reports. The permission, partial and elevated kinds group by reason even when diagnostics
    // exist. An error "D", 5 with reason "r" gives "D#5" for applyFailed but "r" for
    // applyPermissionDenied.
    const bool groupsByUnderlyingError = kind == AppUninstallDiagnosticKind::previewFailed ||
                                         kind == AppUninstallDiagnosticKind::applyFailed;
    if (groupsByUnderlyingError && first.diagnostics)
        return first.diagnostics->domain + "#" + std::to_string(first.diagnostics->code);
    return raw(first.reason);
}

CrashReportLevel appUninstallDiagnosticLevel(AppUninstallDiagnosticKind kind,
                                             bool expectsManualRemoval) {
    // Tested before expectsManualRemoval, so an elevated success stays at info even when that flag
    // is true.
    if (kind == AppUninstallDiagnosticKind::applyElevatedSucceeded)
        return CrashReportLevel::info;
    if (kind == AppUninstallDiagnosticKind::partialSuccess || expectsManualRemoval)
        return CrashReportLevel::warning;
    return CrashReportLevel::error;
}

// The order of the tests matters. Zero attempts must be caught first, or 0 successes of 0 would
// read as "failed". After that, 0 of 3 is "failed", 3 of 3 without errors is "success", and both 2
// of 3 and 3 of 3 with an item error are "partial".
std::string appUninstallAnalyticsResult(const CleanupResult& result) {
    if (result.attemptedItemsCount == 0)
        return "empty";
    if (result.successfulItemsCount == 0)
        return "failed";
    if (result.itemErrors.empty() && result.successfulItemsCount == result.attemptedItemsCount)
        return "success";
    return "partial";
}

CrashReportBreadcrumb uninstallerBreadcrumb(CrashReportLevel level, std::string category,
                                            std::string message,
                                            std::map<std::string, std::string> data) {
    // The values are matched to the breadcrumb's members by position, so this order has to follow
    // the member order of CrashReportBreadcrumb. Several neighbours are strings, and swapping two
    // of them would still compile.
    return {
        level,          std::move(category), "state", "kelvane.app_uninstaller", std::move(message),
        std::move(data)};
}

std::string breadcrumbListText(const std::vector<std::string>& values) {
    // Parentheses convert the vector itself into a JSON array; braces could wrap it in a further
    // array. The elements "a" and "b" give ["a","b"], and an empty list gives []. JSON escaping
    // keeps a path containing quotes or commas a single element. By default dump throws on text
    // that is not valid UTF-8.
    return nlohmann::json(values).dump();
}

nlohmann::json diagnosticsDictionary(const UninstallCandidate& candidate) {
    // A braced list whose elements are all pairs starting with a string becomes a JSON object,
    // here and in the other overloads. An element of another shape would turn the whole list into
    // an array.
    return {{"path", candidate.path},
            {"category", raw(candidate.category)},
            {"risk", raw(candidate.risk)},
            {"confidence", candidate.confidence},
            {"estimated_bytes", candidate.estimatedBytes},
            {"access_status", raw(candidate.accessStatus)},
            {"match_reason", candidate.matchReason}};
}

nlohmann::json diagnosticsDictionary(const PermissionDiagnostic& diagnostic) {
    return {
        {"title", diagnostic.title},        {"path", diagnostic.path},
        {"status", raw(diagnostic.status)}, {"summary", diagnostic.summary},
        {"hint", raw(diagnostic.hint)},     {"coverage_impact", raw(diagnostic.coverageImpact())}};
}

// The identifier and version are optional and appear as "unknown" when absent, so both keys are
// present for each plan. An empty plan still gets a "candidates" array, with a count of 0.
nlohmann::json diagnosticsDictionary(const AppUninstallPlan& plan) {
    nlohmann::json candidates = nlohmann::json::array();
    for (const UninstallCandidate& candidate : plan.candidates)
        candidates.push_back(diagnosticsDictionary(candidate));
    return {{"app",
             {{"display_name", plan.app.displayName},
              {"bundle_id", orUnknown(plan.app.bundleID)},
              {"version", orUnknown(plan.app.version)},
              {"bundle_path", plan.app.bundlePath},
              {"bundle_size_bytes", plan.app.bundleSizeBytes},
              {"source_root_path", plan.app.sourceRootPath}}},
            {"generated_at", plan.generatedAt.iso8601String()},
            {"candidate_count", plan.candidates.size()},
            {"total_estimated_bytes", plan.totalEstimatedBytes()},
            {"candidates", std::move(candidates)}};
}

nlohmann::json diagnosticsDictionary(const CleanupErrorDiagnostics& diagnostics) {
    nlohmann::json dictionary{{"domain", diagnostics.domain},
                              {"code", diagnostics.code},
                              {"localized_description", diagnostics.localizedDescription},
                              {"user_info", diagnostics.userInfo}};
    // Absent optional details leave their key out instead of writing null, so a reader must test
    // for the key.
    if (diagnostics.operation)
        dictionary["operation"] = *diagnostics.operation;
    if (diagnostics.removalStrategy)
        dictionary["removal_strategy"] = *diagnostics.removalStrategy;
    // The underlying domain alone decides whether this object appears. Given a domain without a
    // code or description, the object holds 0 and an empty text, so a 0 here can also mean that no
    // code was known.
    if (diagnostics.underlyingDomain)
        dictionary["underlying"] = {
            {"domain", *diagnostics.underlyingDomain},
            {"code", diagnostics.underlyingCode.value_or(0)},
            {"localized_description", diagnostics.underlyingLocalizedDescription.value_or("")},
            {"user_info", diagnostics.underlyingUserInfo}};
    return dictionary;
}

nlohmann::json diagnosticsDictionary(const CleanupResult& result) {
    // Starting from an explicit array makes an empty list appear as [] and not as null, which a
    // default JSON value would give.
    nlohmann::json undoRecords = nlohmann::json::array();
    for (const TrashUndoRecord& record : result.undoRecords)
        undoRecords.push_back(
            {{"original_path", record.originalPath}, {"trashed_path", record.trashedPath}});
    nlohmann::json itemErrors = nlohmann::json::array();
    for (const CleanupItemError& error : result.itemErrors) {
        nlohmann::json entry{
            {"path", error.path}, {"reason", raw(error.reason)}, {"message", error.message}};
        // Only errors that carry details get this key; the others keep path, reason and message.
        if (error.diagnostics)
            entry["diagnostics"] = diagnosticsDictionary(*error.diagnostics);
        itemErrors.push_back(std::move(entry));
    }
    return {{"attempted_items_count", result.attemptedItemsCount},
            {"successful_items_count", result.successfulItemsCount},
            {"estimated_freed_bytes", result.estimatedFreedBytes},
            {"successful_freed_bytes", result.successfulFreedBytes},
            {"successful_paths", result.successfulPaths},
            {"undo_records", std::move(undoRecords)},
            {"item_errors", std::move(itemErrors)}};
}

nlohmann::json diagnosticsDictionary(const AppUninstallPartialSuccessState& state) {
    return {{"app_name", state.appName},
            {"remaining_count", state.remainingCount},
            {"remaining_bytes", state.remainingBytes}};
}

nlohmann::json
securityScopedAccessDiagnostics(const std::optional<AppUninstallScopedAccessRoots>& roots) {
    if (!roots)
        return nlohmann::json::object();
    // The status here cannot be "unknown", since that word stands for absent root lists, which
    // have already returned an empty object.
    return {{"status", securityScopedAccessStatus(roots)},
            {"configured_root_paths", roots->configured},
            {"requested_root_paths", roots->requested},
            {"started_root_paths", roots->started}};
}

// Missing optional input changes a value, not the set of keys: an absent plan or partial success
// becomes an empty object and an absent check time becomes "never". The attempted paths come from
// a set and so appear sorted, while the selected paths keep the caller's order.
nlohmann::json appUninstallDiagnosticsContext(const AppUninstallDiagnosticsContextInputs& inputs) {
    nlohmann::json accessDiagnostics = nlohmann::json::array();
    for (const PermissionDiagnostic& diagnostic : inputs.accessDiagnostics)
        accessDiagnostics.push_back(diagnosticsDictionary(diagnostic));
    const AppUninstallRuntimeFacts& runtime = inputs.runtime;
    return {
        {"kind", appUninstallDiagnosticKindName(inputs.kind)},
        {"action", inputs.action},
        {"runtime",
         {{"bundle_id", runtime.bundleID},
          {"bundle_path", runtime.bundlePath},
          {"executable_path", runtime.executablePath},
          {"pid", runtime.pid},
          {"distribution_channel", runtime.distributionChannel},
          {"os_version", runtime.osVersion}}},
        {"target_mode", inputs.targetMode},
        {"access_state", inputs.accessState},
        {"retry_action", inputs.retryAction},
        {"access_last_checked_at",
         inputs.accessLastCheckedAt ? inputs.accessLastCheckedAt->iso8601String() : "never"},
        {"app_management_permission_target", inputs.appManagementPermissionTarget},
        {"selected_paths", inputs.selectedPaths},
        {"last_attempted_apply_paths",
         std::vector<std::string>(inputs.lastAttemptedApplyPaths.begin(),
                                  inputs.lastAttemptedApplyPaths.end())},
        {"permission_denied_paths", inputs.permissionDeniedPaths},
        {"access_diagnostics", std::move(accessDiagnostics)},
        {"security_scoped_access", securityScopedAccessDiagnostics(inputs.roots)},
        {"plan", inputs.plan ? diagnosticsDictionary(*inputs.plan) : nlohmann::json::object()},
        {"result", diagnosticsDictionary(inputs.result)},
        {"partial_success", inputs.partialSuccess ? diagnosticsDictionary(*inputs.partialSuccess)
                                                  : nlohmann::json::object()},
    };
}

std::string appUninstallDiagnosticsReportText(const AppUninstallDiagnosticsReportInputs& inputs) {
    std::vector<std::string> lines{"Kelvane App Uninstaller Diagnostics",
                                   "System: " + inputs.operatingSystem,
                                   "App: " + inputs.appVersion};
    if (!inputs.plan) {
        lines.emplace_back("Target: none");
    } else {
        const AppUninstallPlan& plan = *inputs.plan;
        // Blocked candidates are counted here by access status, while the safe count comes from
        // the plan. They are separate tallies beside the total.
        const auto blocked =
            std::count_if(plan.candidates.begin(), plan.candidates.end(),
                          [](const UninstallCandidate& candidate) {
                              return candidate.accessStatus == PermissionAccessStatus::blocked;
                          });
        // This single entry holds two report lines, joined by its own line feed. A missing bundle
        // identifier shows as "?" here, whereas the JSON says "unknown".
        lines.push_back("Target: " + plan.app.displayName + " (" + plan.app.bundleID.value_or("?") +
                        ")\nCandidates: " + std::to_string(plan.candidates.size()) +
                        " (safe: " + std::to_string(plan.safeCandidateCount()) +
                        ", blocked: " + std::to_string(blocked) + ")");
    }
    lines.push_back("Access state: " + inputs.accessState);
    lines.push_back(std::string("Admin user: ") + (inputs.isAdminUser ? "true" : "false"));
    // The blank entry is added whether or not a section follows. With no errors and no denied
    // paths the report therefore ends in a line feed; with denied paths alone, two blank lines
    // stand before their heading.
    lines.emplace_back();
    if (!inputs.errorMessages.empty()) {
        lines.push_back("Errors (" + std::to_string(inputs.errorMessages.size()) + "):");
        for (std::size_t index = 0; index < inputs.errorMessages.size(); ++index)
            lines.push_back(std::to_string(index + 1) + ". " + inputs.errorMessages[index]);
    }
    if (!inputs.permissionDeniedPaths.empty()) {
        lines.emplace_back();
        lines.emplace_back("Permission-denied paths:");
        for (const std::string& path : inputs.permissionDeniedPaths)
            lines.push_back("  - " + path);
    }
    std::string text;
    // The separator goes before each entry except the first, so the join adds nothing after the
    // last one.
    for (std::size_t index = 0; index < lines.size(); ++index)
        text += (index == 0 ? "" : "\n") + lines[index];
    return text;
}

} // namespace kelvane
