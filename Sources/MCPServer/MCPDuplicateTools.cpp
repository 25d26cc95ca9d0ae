/*
 * Answers two queries about duplicate files by building a DuplicateReport from the store and
 * rendering it as JSON. Both tools check the store, bound their arguments, build the report and
 * turn a builder error into the unavailable answer. Small helpers render the parts, and
 * duplicateGroupPayload renders a group for both tools, so a group looks the same in each. Folder
 * paths pass through applyPathPolicy before they enter an answer, while the log lines written here
 * carry limits, counts and the policy's name but no paths.
 */
#include "MCPServer/MCPDuplicateTools.h"

#include "DuplicateIndex/DuplicateIndexStoreType.h"
#include "MCPServer/MCPDateText.h"
#include "MCPServer/MCPPagination.h"
#include "MCPServer/MCPPathPolicy.h"
#include "MCPServer/MCPToolArguments.h"
#include "MCPServer/MCPToolServiceError.h"
#include "ReportsEngine/DuplicateReport.h"
#include "ReportsEngine/DuplicateReportBuilder.h"
#include "ReportsEngine/DuplicateReportBuilderError.h"
#include "Support/SaturatingArithmetic.h"
#include "Support/Unicode.h"

#include <algorithm>
#include <limits>

namespace kelvane {
namespace {

using Object = JSONValue::Object;
using Array = JSONValue::Array;

constexpr std::int64_t defaultSummaryLimit = 10;
constexpr std::int64_t maximumSummaryLimit = 50;

// Null tells the client that there is no estimate, where 0 would read as an estimate of no
// savings.
JSONValue optionalNumber(const std::optional<std::int64_t>& value) {
    return value ? JSONValue(*value) : JSONValue(nullptr);
}

std::string lowercaseID(const UUID& id) {
    return unicode::lowercased(id.uuidString());
}

Array reasonTexts(const std::vector<DuplicateSavingsUncertaintyReason>& reasons) {
    Array texts;
    for (const DuplicateSavingsUncertaintyReason reason : reasons)
        texts.emplace_back(rawValue(reason));
    return texts;
}

// Only the key is a path and subject to the policy; the numbers are sent as the report has them.
JSONValue locationPayload(const DuplicateReportLocation& location, MCPPathPolicy policy,
                          const MCPPathPlaces& places) {
    return Object{{"key", applyPathPolicy(location.key, policy, places)},
                  {"logicalDuplicateBytes", location.logicalDuplicateBytes},
                  {"groupCount", location.groupCount},
                  {"fileCount", location.fileCount}};
}

JSONValue summaryPayload(const DuplicateReportSummary& summary) {
    return Object{
        {"groupsCount", summary.groupsCount},
        {"filesCount", summary.filesCount},
        {"logicalDuplicateBytes", summary.logicalDuplicateBytes},
        {"logicalReclaimableBytes", summary.logicalReclaimableBytes},
        {"estimatedPhysicalSavingsBytes",
         optionalNumber(summary.savingsEstimate.estimatedPhysicalSavingsBytes)},
        {"physicalSavingsConfidence", rawValue(summary.savingsEstimate.confidence)},
        {"physicalSavingsUncertaintyReasons",
         reasonTexts(summary.savingsEstimate.uncertaintyReasons)},
        {"ignoredGroupsCount", summary.ignoredGroupsCount},
        {"ignoredReviewStatesCount", summary.ignoredReviewStatesCount},
        {"topLocationsCount", summary.topLocationsCount},
    };
}

// Without a comparison the caller still sends the "delta" key, with null, so the summary keeps the
// same set of keys.
JSONValue deltaPayload(const std::optional<DuplicateReportDelta>& delta) {
    if (!delta)
        return nullptr;
    return Object{
        {"previousSessionId", lowercaseID(delta->previousSessionID)},
        {"groupsDelta", delta->groupsDelta},
        {"logicalDuplicateBytesDelta", delta->logicalDuplicateBytesDelta},
        {"logicalReclaimableBytesDelta", delta->logicalReclaimableBytesDelta},
        {"estimatedPhysicalSavingsDelta", optionalNumber(delta->estimatedPhysicalSavingsDelta)},
        {"uncertaintyReason", JSONValue(delta->uncertaintyReason)},
    };
}

// A missing report is an ordinary answer and not an error, and both tools send this same object. A
// client has to read "available" first: "items" is empty here, but keys such as "summary" or
// "totalGroups" are absent.
JSONValue unavailableResult() {
    return Object{
        {"available", false}, {"reason", "no_completed_duplicate_scans"}, {"items", Array{}}};
}

// An absent limit gives 10, 200 is cut to 50 and -3 is raised to 0, so the report builder gets a
// value from 0 to 50.
std::int64_t summaryLimit(const JSONValue::Object& arguments, std::string_view key) {
    return std::clamp<std::int64_t>(
        MCPToolArguments::integerArgument(arguments, key).value_or(defaultSummaryLimit), 0,
        maximumSummaryLimit);
}

std::string policyName(MCPPathPolicy policy) {
    return std::string(rawValue(policy));
}

} // namespace

MCPDuplicateTools::MCPDuplicateTools(std::shared_ptr<duplicateindex::DuplicateIndexStoreType> store,
                                     DuplicateReportLogger logger, std::function<Date()> now,
                                     MCPPathPlaces places)
    : store_(std::move(store)), logger_(std::move(logger)), now_(std::move(now)),
      places_(std::move(places)) {}

// Both tools call this before they read arguments, since store_ is handed on to the report builder
// without another check.
void MCPDuplicateTools::requireStore() const {
    if (!store_)
        throw MCPToolServiceError::notFound("Duplicate index is not configured.");
}

JSONValue MCPDuplicateTools::duplicateGroupPayload(const DuplicateReportGroup& group,
                                                   MCPPathPolicy policy) const {
    Array locations;
    for (const DuplicateReportLocation& location : group.locations)
        locations.push_back(locationPayload(location, policy, places_));
    // A group without a primary location keeps the key and sends null.
    const JSONValue primaryLocation =
        group.primaryLocation ? JSONValue(applyPathPolicy(*group.primaryLocation, policy, places_))
                              : JSONValue(nullptr);
    return Object{
        {"id", group.id},
        {"rank", group.rank},
        {"memberCount", group.memberCount},
        {"fileSizeBytes", group.fileSizeBytes},
        {"logicalDuplicateBytes", group.logicalDuplicateBytes},
        {"logicalReclaimableBytes", group.logicalReclaimableBytes},
        {"estimatedPhysicalSavingsBytes",
         optionalNumber(group.savingsEstimate.estimatedPhysicalSavingsBytes)},
        {"physicalSavingsConfidence", rawValue(group.savingsEstimate.confidence)},
        {"physicalSavingsUncertaintyReasons",
         reasonTexts(group.savingsEstimate.uncertaintyReasons)},
        {"queueState", rawValue(group.queueState)},
        {"riskLabel", group.riskLabel},
        {"primaryLocation", primaryLocation},
        {"locations", std::move(locations)},
    };
}

JSONValue MCPDuplicateTools::getDuplicateSummary(const JSONValue::Object& arguments,
                                                 const MCPToolContext& context) const {
    requireStore();
    const std::int64_t topGroupsLimit = summaryLimit(arguments, "topGroupsLimit");
    const std::int64_t topLocationsLimit = summaryLimit(arguments, "topLocationsLimit");
    logger_.debug("mcp duplicate summary started",
                  {{"pathPolicy", policyName(context.pathPolicy)},
                   {"topGroupsLimit", std::to_string(topGroupsLimit)},
                   {"topLocationsLimit", std::to_string(topLocationsLimit)}});

    // Declared outside the try block because logging and rendering use it afterwards. Any
    // DuplicateReportBuilderError becomes the unavailable answer, whatever its cause; other
    // exceptions leave the tool.
    DuplicateReport report;
    try {
        report =
            DuplicateReportBuilder(store_, logger_, now_).build(topGroupsLimit, topLocationsLimit);
    } catch (const DuplicateReportBuilderError&) {
        return unavailableResult();
    }
    // The log gets only a bucket for the number of groups, while the answer below carries the
    // exact count.
    logger_.info("mcp duplicate summary completed",
                 {{"groupsBucket",
                   std::string(DuplicateReportBuilder::countBucket(report.summary.groupsCount))},
                  {"locations", std::to_string(report.topLocations.size())},
                  {"pathPolicy", policyName(context.pathPolicy)}});

    Array topLocations;
    for (const DuplicateReportLocation& location : report.topLocations)
        topLocations.push_back(locationPayload(location, context.pathPolicy, places_));
    Array topGroups;
    for (const DuplicateReportGroup& group : report.topGroups)
        topGroups.push_back(duplicateGroupPayload(group, context.pathPolicy));
    // The previous session and the delta are separate optionals in the report, so each is tested
    // by itself.
    const JSONValue previousSessionID = report.previousSession
                                            ? JSONValue(lowercaseID(report.previousSession->id))
                                            : JSONValue(nullptr);
    return Object{
        {"available", true},
        {"generatedAt", mcpDateText(report.generatedAt)},
        {"latestSessionId", lowercaseID(report.latestSession.id)},
        {"previousSessionId", previousSessionID},
        {"rootScope", applyPathPolicy(report.latestSession.rootPath, context.pathPolicy, places_)},
        {"summary", summaryPayload(report.summary)},
        {"topLocations", std::move(topLocations)},
        {"topGroups", std::move(topGroups)},
        {"delta", deltaPayload(report.delta)},
    };
}

// Pages through the ranked groups with an offset as the cursor. With cursor 40, limit 20 and 75
// groups, the report is asked for 60 groups, the slice takes offsets 40 to 59 and the answer
// offers cursor 60; the next call returns the last 15 and no nextCursor. Each call ranks afresh,
// so a scan that completes between two calls can move groups from one page to another.
JSONValue MCPDuplicateTools::listDuplicateGroups(const JSONValue::Object& arguments,
                                                 const MCPToolContext& context) const {
    requireStore();
    const std::int64_t limit = MCPToolArguments::pageLimit(arguments);
    // A very large cursor plus the limit could overflow a plain addition, so the end of the page
    // is computed with saturatingSum below.
    const std::int64_t offset = MCPToolArguments::cursorOffset(arguments);
    logger_.debug("mcp duplicate groups started", {{"pathPolicy", policyName(context.pathPolicy)},
                                                   {"limit", std::to_string(limit)},
                                                   {"cursor", std::to_string(offset)}});

    DuplicateReport report;
    try {
        // The report ranks every group anyway; asking only up to the page's end keeps the
        // prepared group records few.
        report =
            DuplicateReportBuilder(store_, logger_, now_).build(saturatingSum(offset, limit), 0);
    } catch (const DuplicateReportBuilderError&) {
        return unavailableResult();
    }

    // The list in the report starts at the first ranked group and not at the page, so the slice
    // needs the full offset. The slice's own nextOffset is left unused: the list was requested
    // only up to the page's end, so it can't tell whether more groups follow.
    const MCPPage page = MCPPage::slice(report.topGroups.size(), offset, limit);
    Array items;
    for (const DuplicateReportGroup& group :
         page.of(std::span<const DuplicateReportGroup>(report.topGroups)))
        items.push_back(duplicateGroupPayload(group, context.pathPolicy));
    const std::int64_t returned = static_cast<std::int64_t>(items.size());
    // Taken from the summary because topGroups is limited to the groups asked for.
    const std::int64_t totalGroups = report.summary.groupsCount;
    const std::int64_t next = offset + returned;
    // When nothing is returned, next equals the current offset, and the first test keeps the
    // client from being sent to the same cursor again.
    const bool hasNext = returned > 0 && next < totalGroups;

    Object result{{"available", true},
                  {"latestSessionId", lowercaseID(report.latestSession.id)},
                  {"items", std::move(items)},
                  {"limit", limit},
                  {"cursor", std::to_string(offset)},
                  {"totalGroups", totalGroups}};
    // On the last page the key is left out rather than sent as null, so its absence is the sign to
    // stop.
    if (hasNext)
        result.emplace("nextCursor", std::to_string(next));
    logger_.info("mcp duplicate groups completed",
                 {{"returned", std::to_string(returned)},
                  {"hasNext", hasNext ? "true" : "false"},
                  {"pathPolicy", policyName(context.pathPolicy)}});
    return result;
}

} // namespace kelvane
