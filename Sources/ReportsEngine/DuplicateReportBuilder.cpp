/*
 * Reads completed scan sessions from the store and condenses the newest one into a report, with
 * the one before it as the baseline for the changes. Both sessions pass through the same analysis,
 * which joins groups with file records by path and with review states through their hash records.
 * The hash records and review states are read once per build and shared by the two analyses. The
 * session totals cover every group, while the ranked groups and folders are cut to the caller's
 * limits after sorting. Missing file records do not stop a build; they leave the physical savings
 * unknown.
 */
#include "ReportsEngine/DuplicateReportBuilder.h"

#include "DuplicateEngine/DuplicateSavingsEstimator.h"
#include "ReportsEngine/DuplicateReportBuilderError.h"
#include "Support/Paths.h"
#include "Support/SaturatingArithmetic.h"
#include "Support/StringFormat.h"

#include <fmt/format.h>

#include <algorithm>
#include <future>
#include <unordered_set>

namespace kelvane {

namespace {

using duplicateindex::DuplicateGroupSummary;
using duplicateindex::DuplicateHashRecord;
using duplicateindex::DuplicateReviewGroupUserState;
using duplicateindex::DuplicateReviewQueueState;
using duplicateindex::DuplicateScanSession;
using duplicateindex::DuplicateScanSessionStatus;
using StoredFileRecord = duplicateindex::DuplicateFileRecord;
using GroupList = std::vector<DuplicateGroupSummary>;

std::int64_t count(std::size_t size) {
    return static_cast<std::int64_t>(size);
}

// A negative limit becomes 0 and returns nothing. Cast directly, -1 would turn into the largest
// size_t and lift the limit altogether.
std::size_t clampedLimit(std::int64_t limit) {
    return static_cast<std::size_t>(atLeastZero(limit));
}

/// Keeps, per key, the entry that `isLater` prefers; on a tie the one listed first.
template <typename Entry, typename KeyOf, typename IsLater>
StringKeyedMap<Entry> latestByKey(const std::vector<Entry>& entries, KeyOf keyOf, IsLater isLater) {
    StringKeyedMap<Entry> table;
    table.reserve(entries.size());
    for (const Entry& entry : entries) {
        // try_emplace leaves an entry that is already there untouched, so `found` names the kept
        // entry in both cases and only a strictly later one overwrites it.
        const auto [found, inserted] = table.try_emplace(keyOf(entry), entry);
        if (!inserted && isLater(entry, found->second))
            found->second = entry;
    }
    return table;
}

// A session without a finish date is placed by its start date.
Date sortDate(const DuplicateScanSession& session) {
    return session.finishedAt.value_or(session.startedAt);
}

// Counts every copy, including the one that would stay: three members of 10 bytes give 30. Each
// factor is clamped before the product, as two negative values would otherwise multiply to a
// positive size.
std::int64_t logicalDuplicateBytes(const DuplicateGroupSummary& group) {
    return atLeastZero(group.sizeInBytes) * atLeastZero(group.memberCount);
}

// A path listed in several groups counts once. The set holds views into the groups' own strings,
// so `groups` must stay unchanged while it is in use.
std::int64_t distinctMemberPathCount(const GroupList& groups) {
    std::unordered_set<std::string_view> paths;
    for (const DuplicateGroupSummary& group : groups)
        paths.insert(group.memberPaths.begin(), group.memberPaths.end());
    return count(paths.size());
}

// The list is taken by value, so the sort leaves the stored order of the group's members alone.
std::vector<std::string> inCanonicalOrder(std::vector<std::string> paths) {
    std::sort(paths.begin(), paths.end(), duplicateindex::canonicallyBefore);
    return paths;
}

std::string joinedMemberPaths(const DuplicateGroupSummary& group) {
    std::string joined;
    for (std::size_t index = 0; index < group.memberPaths.size(); ++index) {
        // The separator keeps different lists apart: "a" and "b" joined without it would equal the
        // single path "ab".
        if (index > 0)
            joined += '\x1f';
        joined += group.memberPaths[index];
    }
    return joined;
}

/// The largest reclaimable bytes first, then the larger files, then more members, then the
/// joined member paths in canonical order.
bool isInGroupOrder(const DuplicateGroupSummary& lhs, const std::string& lhsJoined,
                    const DuplicateGroupSummary& rhs, const std::string& rhsJoined) {
    if (lhs.logicalReclaimableBytes != rhs.logicalReclaimableBytes)
        return lhs.logicalReclaimableBytes > rhs.logicalReclaimableBytes;
    if (lhs.sizeInBytes != rhs.sizeInBytes)
        return lhs.sizeInBytes > rhs.sizeInBytes;
    if (lhs.memberCount != rhs.memberCount)
        return lhs.memberCount > rhs.memberCount;
    return duplicateindex::canonicallyBefore(lhsJoined, rhsJoined);
}

// Whole seconds and the rest are converted separately because a present-day nanosecond count,
// above 10^18, exceeds the 2^53 up to which a double holds every integer. Division and remainder
// both truncate toward zero, so a time before 1970 works too: -1,500,000,000 splits into -1 and
// -0.5 seconds.
Date dateOfNanosecondsSince1970(std::int64_t nanoseconds) {
    const std::int64_t seconds = nanoseconds / 1'000'000'000;
    const std::int64_t remainder = nanoseconds % 1'000'000'000;
    return Date::fromSecondsSince1970(static_cast<double>(seconds) +
                                      static_cast<double>(remainder) / 1e9);
}

/// The estimator's view of a stored record that has a file identity.
DuplicateSavingsCandidate savingsCandidate(const StoredFileRecord& record,
                                           bool isReclaimableDuplicate) {
    // The caller must have checked `fileIdentity`, which is dereferenced below without a test;
    // savingsEstimate skips records that lack it. A missing modification time is passed on as
    // missing, not as 1970.
    std::optional<Date> modifiedAt;
    if (record.modifiedAtNanoseconds)
        modifiedAt = dateOfNanosecondsSince1970(*record.modifiedAtNanoseconds);
    DuplicateFileRecord fileRecord(record.path, record.path, record.name, record.sizeInBytes,
                                   {record.fileIdentity->device, record.fileIdentity->inode},
                                   record.hardLinkCount, modifiedAt, record.allocatedSizeInBytes,
                                   record.volumeIdentifier, std::nullopt,
                                   record.modifiedAtNanoseconds);
    return {std::move(fileRecord), isReclaimableDuplicate, 0};
}

// One of these three reasons is enough for riskLabel to answer "caution", even when the confidence
// of the estimate is neither low nor unknown.
bool hasCautionReason(const std::vector<DuplicateSavingsUncertaintyReason>& reasons) {
    return std::any_of(reasons.begin(), reasons.end(),
                       [](DuplicateSavingsUncertaintyReason reason) {
                           return reason == DuplicateSavingsUncertaintyReason::hardLink ||
                                  reason == DuplicateSavingsUncertaintyReason::sameFileIdentity ||
                                  reason == DuplicateSavingsUncertaintyReason::cloudManagedFile;
                       });
}

// Keeps an absent estimate apart from an estimate of 0 bytes, which goes through the ordinary byte
// buckets.
std::string physicalBucket(const DuplicateReportSavingsEstimate& estimate) {
    if (!estimate.estimatedPhysicalSavingsBytes)
        return "unknown";
    return std::string(
        DuplicateReportBuilder::bytesBucket(*estimate.estimatedPhysicalSavingsBytes));
}

} // namespace

DuplicateReportBuilder::DuplicateReportBuilder(
    std::shared_ptr<duplicateindex::DuplicateIndexStoreType> store, DuplicateReportLogger logger,
    Clock now)
    : store_(std::move(store)), logger_(std::move(logger)), now_(std::move(now)) {}

// Throws DuplicateReportBuilderError when the store has no completed session. With exactly one,
// the report is still built, but without a previous session and without a delta.
DuplicateReport DuplicateReportBuilder::build(std::int64_t topGroupLimit,
                                              std::int64_t topLocationLimit) const {
    logger_.debug("duplicate report build started");
    const std::vector<DuplicateScanSession> sessions = completedSessionsNewestFirst();
    if (sessions.empty()) {
        logger_.warn("duplicate report build skipped", {{"reason", "no_completed_sessions"}});
        throw DuplicateReportBuilderError();
    }
    // Both refer to elements of `sessions`, which must therefore not change until the analyses
    // have copied what they need.
    const DuplicateScanSession& latestSession = sessions.front();
    const DuplicateScanSession* previousSession = sessions.size() > 1 ? &sessions[1] : nullptr;
    logger_.debug("duplicate report sessions selected",
                  {{"latestSessionID", latestSession.id.uuidString()},
                   {"previousAvailable", previousSession ? "true" : "false"},
                   {"sessionCountBucket", std::string(countBucket(count(sessions.size())))}});

    const SessionContents latestContents = loadRecordsAndGroups(latestSession);
    // These two reads are not tied to a session. The previous session is thus judged by the review
    // states of today, not by those that held when it was scanned.
    const std::vector<DuplicateHashRecord> hashRecords = store_->allHashRecords();
    const std::vector<DuplicateReviewGroupUserState> reviewStates = store_->reviewStates();
    // The ignored states are counted over the raw list, before reviewStatesByKey merges entries of
    // the same key, and the same number goes into both summaries. It is separate from the ignored
    // groups that analyze counts per session.
    IndexWideInputs inputs{.hashRecords = hashRecordsByID(hashRecords),
                           .reviewStates = reviewStatesByKey(reviewStates),
                           .ignoredReviewStatesCount =
                               count(std::count_if(reviewStates.begin(), reviewStates.end(),
                                                   [](const DuplicateReviewGroupUserState& state) {
                                                       return state.queueState ==
                                                              DuplicateReviewQueueState::ignored;
                                                   })),
                           .topGroupLimit = topGroupLimit,
                           .topLocationLimit = topLocationLimit};

    SessionAnalysis latest = analyze(latestSession, latestContents, inputs);
    std::optional<SessionAnalysis> previous;
    if (previousSession)
        previous = analyze(*previousSession, loadRecordsAndGroups(*previousSession), inputs);

    // The delta has to be worked out first, because building the report moves the latest summary
    // away.
    std::optional<DuplicateReportDelta> reportDelta =
        delta(latest, previous ? &*previous : nullptr);
    // The clock is read only now, so `generatedAt` falls after the loading and the analysis.
    DuplicateReport report(now_(), DuplicateReportSession(latest.session),
                           previous ? std::optional(DuplicateReportSession(previous->session))
                                    : std::nullopt,
                           std::move(latest.summary), std::move(latest.topGroups),
                           std::move(latest.topLocations), std::move(reportDelta));
    logBuilt(report);
    return report;
}

// Sessions in any other status drop out before sorting, so they can become neither the latest
// session nor the baseline.
std::vector<DuplicateScanSession> DuplicateReportBuilder::completedSessionsNewestFirst() const {
    std::vector<DuplicateScanSession> completed;
    for (DuplicateScanSession& session : store_->sessions()) {
        if (session.status == DuplicateScanSessionStatus::completed)
            completed.push_back(std::move(session));
    }
    std::stable_sort(completed.begin(), completed.end(), isNewerSession);
    return completed;
}

DuplicateReportBuilder::SessionContents
DuplicateReportBuilder::loadRecordsAndGroups(const DuplicateScanSession& session) const {
    // The two reads run side by side; the store takes them in turn.
    auto records = std::async(std::launch::async,
                              [store = store_, id = session.id] { return store->records(id); });
    auto groups = std::async(std::launch::async,
                             [store = store_, id = session.id] { return store->groups(id); });
    SessionContents contents;
    // get() waits for its task and rethrows what the store threw there. If the first call throws,
    // the destructor of the other future still waits for its task. Each task holds its own copy of
    // the store pointer and the session id, so neither depends on the caller's objects.
    contents.records = records.get();
    contents.groups = groups.get();
    return contents;
}

// Produces everything the report says about one session. It runs unchanged for the latest and the
// previous session, which is what makes the two summaries comparable in delta.
DuplicateReportBuilder::SessionAnalysis
DuplicateReportBuilder::analyze(const DuplicateScanSession& session,
                                const SessionContents& contents,
                                const IndexWideInputs& inputs) const {
    const GroupList& groups = contents.groups;
    const RecordsByPath records = recordsByPath(contents.records);
    const QueueStatesByGroup queueStatesByGroup = queueStates(groups, inputs);

    // Groups without a known state are absent from the map and so do not count as ignored.
    const std::int64_t ignoredGroups = count(
        std::count_if(queueStatesByGroup.begin(), queueStatesByGroup.end(), [](const auto& entry) {
            return entry.second == DuplicateReviewQueueState::ignored;
        }));
    // The totals run over all groups, before topGroups applies its limit. Negative stored values
    // add 0 instead of lowering the sum.
    std::int64_t duplicateBytes = 0;
    std::int64_t reclaimableBytes = 0;
    for (const DuplicateGroupSummary& group : groups) {
        duplicateBytes += logicalDuplicateBytes(group);
        reclaimableBytes += atLeastZero(group.logicalReclaimableBytes);
    }
    const std::int64_t memberPaths = distinctMemberPathCount(groups);

    DuplicateReportSavingsEstimate estimate = savingsEstimate(groups, records, reclaimableBytes);
    std::vector<DuplicateReportLocation> locations =
        topLocations(groups, records, inputs.topLocationLimit);
    std::vector<DuplicateReportGroup> leadingGroups =
        topGroups(groups, records, queueStatesByGroup, inputs.topGroupLimit);

    const std::string sessionID = session.id.uuidString();
    // Fewer records than distinct member paths means that at least one member has no record. The
    // reverse does not follow, so savingsEstimate still looks up each path itself. This check only
    // warns and leaves the result as it is.
    const std::int64_t recordCount = count(contents.records.size());
    if (recordCount < memberPaths)
        logger_.warn("duplicate report records incomplete",
                     {{"sessionID", sessionID},
                      {"recordsBucket", std::string(countBucket(recordCount))},
                      {"memberPathsBucket", std::string(countBucket(memberPaths))}});
    logger_.debug("duplicate report session analyzed",
                  {{"sessionID", sessionID},
                   {"groupsBucket", std::string(countBucket(count(groups.size())))},
                   {"recordsBucket", std::string(countBucket(recordCount))},
                   {"topLocations", decimal(count(locations.size()))}});

    // The location count is the number returned after the limit: 12 folders with a limit of 5 are
    // reported as 5. The summary is built before the return statement moves `locations` away.
    DuplicateReportSummary summary(count(groups.size()), memberPaths, duplicateBytes,
                                   reclaimableBytes, std::move(estimate), ignoredGroups,
                                   inputs.ignoredReviewStatesCount, count(locations.size()));
    return {session, std::move(summary), std::move(leadingGroups), std::move(locations)};
}

// Finds the review state of each group in two steps, from the group to its full hash record and
// from there to the state key. A group that fails at any step gets no entry, which topGroups then
// reads as unreviewed.
DuplicateReportBuilder::QueueStatesByGroup
DuplicateReportBuilder::queueStates(const GroupList& groups, const IndexWideInputs& inputs) const {
    QueueStatesByGroup states;
    for (const DuplicateGroupSummary& group : groups) {
        if (!group.fullHashRecordID)
            continue;
        const auto hashRecord = inputs.hashRecords.find(*group.fullHashRecordID);
        if (hashRecord == inputs.hashRecords.end())
            continue;
        // The lookup goes by size, hash algorithm, digest and member paths, not by the group's id,
        // so one stored state can serve groups of both sessions.
        const auto key = duplicateindex::DuplicateReviewGroupStateKey::make(
            group.sizeInBytes, hashRecord->second.hashAlgorithmName, hashRecord->second.hexDigest,
            group.memberPaths);
        const auto state = inputs.reviewStates.find(key.rawValue);
        if (state != inputs.reviewStates.end())
            states.insert_or_assign(group.id, state->second.queueState);
    }
    return states;
}

// The estimate is all or nothing: a single member without a usable record makes it unavailable for
// the whole list passed in. The session can therefore have no estimate while topGroups, which
// passes one group at a time, still gets one for each group whose members are complete.
DuplicateReportSavingsEstimate
DuplicateReportBuilder::savingsEstimate(const GroupList& groups, const RecordsByPath& records,
                                        std::int64_t logicalReclaimableBytes) const {
    std::vector<DuplicateSavingsCandidate> candidates;
    // The loop goes on after the first gap so that the warning can give the size of the whole
    // shortfall.
    std::int64_t missingRecords = 0;
    for (const DuplicateGroupSummary& group : groups) {
        // Sorting makes the choice of the kept copy independent of the stored order. Members "/b"
        // and "/a" become "/a", which stays, and "/b", which counts as reclaimable.
        const std::vector<std::string> paths = inCanonicalOrder(group.memberPaths);
        for (std::size_t index = 0; index < paths.size(); ++index) {
            const auto record = records.find(paths[index]);
            if (record == records.end() || !record->second.fileIdentity) {
                ++missingRecords;
                continue;
            }
            // The first path in canonical order is the copy that stays.
            candidates.push_back(savingsCandidate(record->second, index != 0));
        }
    }
    // Without this exit the estimator would see only part of the copies and its sum would pass for
    // a complete one. An empty group list has no gaps and does reach the estimator, with no
    // candidates.
    if (missingRecords > 0) {
        logger_.warn("duplicate report physical savings unknown",
                     {{"missingRecordsBucket", std::string(countBucket(missingRecords))},
                      {"groupsBucket", std::string(countBucket(count(groups.size())))}});
        return DuplicateReportSavingsEstimate::unavailable(logicalReclaimableBytes);
    }
    return DuplicateReportSavingsEstimate(
        DuplicateSavingsEstimator::estimate(candidates, DuplicateScanLogger::disabled()),
        logicalReclaimableBytes);
}

// Sums the members by the folder that directly holds them. One group of 10-byte files at "/x/a",
// "/x/b" and "/y/c" gives "/x" 20 bytes, 1 group and 2 files, and "/y" 10 bytes, 1 group and 1
// file.
std::vector<DuplicateReportLocation>
DuplicateReportBuilder::topLocations(const GroupList& groups, const RecordsByPath& records,
                                     std::int64_t limit) const {
    StringKeyedMap<LocationAccumulator> accumulators;
    for (const DuplicateGroupSummary& group : groups) {
        for (const std::string& memberPath : group.memberPaths) {
            std::string path = standardizedFilePath(memberPath);
            const auto record = records.find(path);
            // A member without a record still counts, with the size stored for its group, so gaps
            // in the records do not make folders disappear.
            const std::int64_t size =
                record == records.end() ? group.sizeInBytes : record->second.sizeInBytes;
            LocationAccumulator& accumulator = accumulators[locationKey(path)];
            accumulator.bytes += atLeastZero(size);
            // Groups and files are kept as sets, so several copies of one group in the same folder
            // count as one group.
            accumulator.groups.insert(group.id);
            // The path is moved from here, so the record lookup and the folder key have to come
            // before this line.
            accumulator.files.insert(std::move(path));
        }
    }
    std::vector<DuplicateReportLocation> locations;
    locations.reserve(accumulators.size());
    for (const auto& [key, accumulator] : accumulators)
        locations.emplace_back(key, accumulator.bytes, count(accumulator.groups.size()),
                               count(accumulator.files.size()));
    // Sorting comes before the cut; otherwise the limit would keep whichever folders the map
    // happened to list first.
    sortIntoLocationOrder(locations);

    // The minimum keeps resize from growing the list with empty locations when the limit is above
    // the number found. The log line needs the full count and so stands before the cut.
    const std::size_t returned = std::min(clampedLimit(limit), locations.size());
    logger_.info("duplicate report top locations built",
                 {{"locationCountBucket", std::string(countBucket(count(locations.size())))},
                  {"returned", decimal(count(returned))}});
    locations.resize(returned);
    return locations;
}

// Sorts all groups, keeps the leading ones and only then works out folders, savings and labels, so
// that this costlier work is done for the returned rows alone.
std::vector<DuplicateReportGroup>
DuplicateReportBuilder::topGroups(const GroupList& groups, const RecordsByPath& records,
                                  const QueueStatesByGroup& queueStates, std::int64_t limit) const {
    // Carries the joined paths beside each group so that they are built once and not in every
    // comparison. The pointer refers into `groups`, which must outlive the list.
    struct Ordered {
        const DuplicateGroupSummary* group;
        std::string joinedPaths;
    };
    std::vector<Ordered> ordered;
    ordered.reserve(groups.size());
    for (const DuplicateGroupSummary& group : groups)
        ordered.push_back({&group, joinedMemberPaths(group)});
    std::stable_sort(ordered.begin(), ordered.end(), [](const Ordered& lhs, const Ordered& rhs) {
        return isInGroupOrder(*lhs.group, lhs.joinedPaths, *rhs.group, rhs.joinedPaths);
    });
    ordered.resize(std::min(clampedLimit(limit), ordered.size()));

    std::vector<DuplicateReportGroup> rows;
    rows.reserve(ordered.size());
    for (std::size_t index = 0; index < ordered.size(); ++index) {
        const DuplicateGroupSummary& group = *ordered[index].group;
        // A list of one lets topLocations and savingsEstimate, written for whole sessions, answer
        // for this group by the same rules. Their log lines therefore appear once more for each
        // row.
        const GroupList alone{group};
        std::vector<DuplicateReportLocation> locations =
            topLocations(alone, records, groupLocationLimit);
        DuplicateReportSavingsEstimate estimate =
            savingsEstimate(alone, records, group.logicalReclaimableBytes);
        const auto state = queueStates.find(group.id);
        // No entry means that no stored state was found for the group, and it is treated as not
        // yet reviewed.
        const DuplicateReviewQueueState queueState =
            state == queueStates.end() ? DuplicateReviewQueueState::unreviewed : state->second;
        // The label and the primary location are taken before the row is built, because that call
        // moves the estimate and the folder list away.
        std::string label = riskLabel(queueState, estimate.confidence, estimate.uncertaintyReasons);
        std::optional<std::string> primaryLocation;
        if (!locations.empty())
            primaryLocation = locations.front().key;
        // Ranks start at 1, and the row id is made from the rank: the first row is
        // "duplicate-group-1". It names a position, so the same group can carry another id in the
        // next report.
        const std::int64_t rank = count(index) + 1;
        rows.emplace_back("duplicate-group-" + decimal(rank), rank, atLeastZero(group.memberCount),
                          atLeastZero(group.sizeInBytes), logicalDuplicateBytes(group),
                          atLeastZero(group.logicalReclaimableBytes), std::move(estimate),
                          queueState, std::move(label), std::move(primaryLocation),
                          std::move(locations));
    }
    return rows;
}

// Differences are latest minus previous: 120 reclaimable bytes after 150 give -30. Without a
// previous session there is no delta at all, as opposed to one filled with zeros.
std::optional<DuplicateReportDelta>
DuplicateReportBuilder::delta(const SessionAnalysis& latest,
                              const SessionAnalysis* previous) const {
    if (!previous) {
        logger_.debug("duplicate report delta skipped", {{"reason", "latestOnly"}});
        return std::nullopt;
    }
    const DuplicateReportSummary& now = latest.summary;
    const DuplicateReportSummary& before = previous->summary;
    DuplicateReportDelta result{.previousSessionID = previous->session.id,
                                .groupsDelta = now.groupsCount - before.groupsCount,
                                .logicalDuplicateBytesDelta =
                                    now.logicalDuplicateBytes - before.logicalDuplicateBytes,
                                .logicalReclaimableBytesDelta =
                                    now.logicalReclaimableBytes - before.logicalReclaimableBytes,
                                .estimatedPhysicalSavingsDelta = std::nullopt,
                                .uncertaintyReason = std::nullopt};
    // Physical savings are compared only when both sessions have an estimate; a missing one is not
    // taken as 0, which would show up as a large change. Either the difference or the reason is
    // set, not both.
    const auto& nowPhysical = now.savingsEstimate.estimatedPhysicalSavingsBytes;
    const auto& beforePhysical = before.savingsEstimate.estimatedPhysicalSavingsBytes;
    if (nowPhysical && beforePhysical)
        result.estimatedPhysicalSavingsDelta = *nowPhysical - *beforePhysical;
    else
        result.uncertaintyReason = std::string(DuplicateReportDelta::physicalSavingsUnavailable);
    logger_.debug(
        "duplicate report delta built",
        {{"physical", result.estimatedPhysicalSavingsDelta ? "comparedWithPrevious" : "unknown"}});
    return result;
}

// Totals are logged as ranges instead of exact values. The number of top locations is given
// exactly, as it is already held down by the caller's limit.
void DuplicateReportBuilder::logBuilt(const DuplicateReport& report) const {
    const DuplicateReportSummary& summary = report.summary;
    logger_.info("duplicate report built",
                 {{"groupsBucket", std::string(countBucket(summary.groupsCount))},
                  {"filesBucket", std::string(countBucket(summary.filesCount))},
                  {"logicalBytesBucket", std::string(bytesBucket(summary.logicalReclaimableBytes))},
                  {"physicalEstimateBucket", physicalBucket(summary.savingsEstimate)},
                  {"topLocationCount", decimal(count(report.topLocations.size()))},
                  {"ignoredGroupsBucket", std::string(countBucket(summary.ignoredGroupsCount))}});
}

bool DuplicateReportBuilder::isNewerSession(const DuplicateScanSession& lhs,
                                            const DuplicateScanSession& rhs) {
    // Equal dates fall back to the id, so that the choice of latest and previous session does not
    // depend on the order in which the store lists them. A session is not newer than itself, as
    // the sort requires of its comparison.
    const Date lhsDate = sortDate(lhs);
    const Date rhsDate = sortDate(rhs);
    if (lhsDate != rhsDate)
        return lhsDate > rhsDate;
    // Upper-case hexadecimal texts order as their bytes do.
    return lhs.id.uuidCharacters() > rhs.id.uuidCharacters();
}

// Expects a path that is already standardized, as topLocations passes it: "/x/a" gives "/x". When
// parentPath has nothing to return, the file is put under "/", so no location has an empty key.
std::string DuplicateReportBuilder::locationKey(std::string_view standardizedPath) {
    const std::string_view parent = parentPath(standardizedPath);
    return parent.empty() ? std::string("/") : std::string(parent);
}

std::string
DuplicateReportBuilder::riskLabel(DuplicateReviewQueueState queueState,
                                  DuplicateSavingsConfidence confidence,
                                  const std::vector<DuplicateSavingsUncertaintyReason>& reasons) {
    // A decision already stored for the group wins over the risk of the estimate: a reviewed group
    // stays "reviewed" even at low confidence. Only an unreviewed group goes on to the checks
    // below.
    switch (queueState) {
    case DuplicateReviewQueueState::ignored:
        return "ignored";
    case DuplicateReviewQueueState::blocked:
        return "blocked";
    case DuplicateReviewQueueState::reviewed:
        return "reviewed";
    case DuplicateReviewQueueState::unreviewed:
        break;
    }
    // An unavailable estimate with unknown confidence ends up here too, so missing knowledge
    // counts as a reason for care.
    if (confidence == DuplicateSavingsConfidence::low ||
        confidence == DuplicateSavingsConfidence::unknown || hasCautionReason(reasons))
        return "caution";
    return "review_required";
}

// The tests run upward and the first match wins: 9 gives "lt_10", 10 gives "lt_100" and 1000 gives
// "gte_1000". Negative counts fall under "zero".
std::string_view DuplicateReportBuilder::countBucket(std::int64_t count) {
    if (count < 1)
        return "zero";
    if (count < 10)
        return "lt_10";
    if (count < 100)
        return "lt_100";
    if (count < 1000)
        return "lt_1000";
    return "gte_1000";
}

std::string_view DuplicateReportBuilder::bytesBucket(std::int64_t bytes) {
    return DuplicateSavingsEstimator::byteBucket(bytes);
}

DuplicateReportBuilder::RecordsByPath
DuplicateReportBuilder::recordsByPath(const std::vector<StoredFileRecord>& records) {
    // Of several records for one path, the one checked last supplies the size and the file
    // identity used in the analysis.
    return latestByKey(
        records, [](const StoredFileRecord& record) -> const std::string& { return record.path; },
        [](const StoredFileRecord& candidate, const StoredFileRecord& kept) {
            return candidate.lastCheckedAt > kept.lastCheckedAt;
        });
}

DuplicateReportBuilder::HashRecordsByID
DuplicateReportBuilder::hashRecordsByID(const std::vector<DuplicateHashRecord>& records) {
    // Keyed by the record id, which is what a group's `fullHashRecordID` refers to in queueStates;
    // the most recently validated record wins.
    return latestByKey(
        records, [](const DuplicateHashRecord& record) -> const std::string& { return record.id; },
        [](const DuplicateHashRecord& candidate, const DuplicateHashRecord& kept) {
            return candidate.lastValidatedAt > kept.lastValidatedAt;
        });
}

DuplicateReportBuilder::ReviewStatesByKey DuplicateReportBuilder::reviewStatesByKey(
    const std::vector<DuplicateReviewGroupUserState>& states) {
    // The key is the same raw text that queueStates builds for a group, and the most recently
    // updated state decides when a key occurs twice.
    return latestByKey(
        states,
        [](const DuplicateReviewGroupUserState& state) -> const std::string& {
            return state.groupKey.rawValue;
        },
        [](const DuplicateReviewGroupUserState& candidate,
           const DuplicateReviewGroupUserState& kept) {
            return candidate.updatedAt > kept.updatedAt;
        });
}

} // namespace kelvane
