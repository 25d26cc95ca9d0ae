#pragma once

#include "DuplicateEngine/DuplicateSavingsEstimate.h"
#include "DuplicateIndex/DuplicateIndexStoreType.h"
#include "ReportsEngine/DuplicateReport.h"
#include "ReportsEngine/DuplicateReportLogger.h"
#include "Support/Hashing.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvane {

/// Builds the duplicate report from the duplicate index: the newest completed scan session
/// (latest finish, else start; ties by the greater upper-case id), the completed session before
/// it, their totals, leading groups and folders, and the change between them. Reads the index
/// only and keeps nothing between builds. Each step is logged with bucketed figures, never
/// exact ones. Any thread; the store serialises its own calls.
class DuplicateReportBuilder {
public:
    using Clock = std::function<Date()>;

    /// The folders listed per group.
    static constexpr std::int64_t groupLocationLimit = 6;

    struct SessionAnalysis {
        duplicateindex::DuplicateScanSession session;
        DuplicateReportSummary summary;
        std::vector<DuplicateReportGroup> topGroups;
        std::vector<DuplicateReportLocation> topLocations;
    };

    /// Running totals of one folder while locations are counted.
    struct LocationAccumulator {
        std::int64_t bytes = 0;
        std::set<std::string> groups;
        std::set<std::string> files;
    };

    using RecordsByPath = StringKeyedMap<duplicateindex::DuplicateFileRecord>;
    using HashRecordsByID = StringKeyedMap<duplicateindex::DuplicateHashRecord>;
    using ReviewStatesByKey = StringKeyedMap<duplicateindex::DuplicateReviewGroupUserState>;
    using QueueStatesByGroup = StringKeyedMap<duplicateindex::DuplicateReviewQueueState>;

    DuplicateReportBuilder(std::shared_ptr<duplicateindex::DuplicateIndexStoreType> store,
                           DuplicateReportLogger logger, Clock now = Date::now);

    /// Negative limits count as 0. Throws DuplicateReportBuilderError when the index holds no
    /// completed session, and the index's own error when one of its reads fails.
    DuplicateReport build(std::int64_t topGroupLimit, std::int64_t topLocationLimit) const;

    /// Whether `lhs` is the newer session: the later of finish (else start) times, then the
    /// greater upper-case id.
    static bool isNewerSession(const duplicateindex::DuplicateScanSession& lhs,
                               const duplicateindex::DuplicateScanSession& rhs);
    /// The folder holding the file at a standardised path; "/" at the top of the volume.
    static std::string locationKey(std::string_view standardizedPath);
    static std::string riskLabel(duplicateindex::DuplicateReviewQueueState queueState,
                                 DuplicateSavingsConfidence confidence,
                                 const std::vector<DuplicateSavingsUncertaintyReason>& reasons);
    /// "zero", "lt_10", "lt_100", "lt_1000", "gte_1000".
    static std::string_view countBucket(std::int64_t count);
    /// "zero", "lt_1mb", "lt_100mb", "lt_1gb", "lt_10gb", "gte_10gb" (powers of 1,024).
    static std::string_view bytesBucket(std::int64_t bytes);

    /// The later of two records for one path (by lastCheckedAt), the earlier listed on a tie.
    static RecordsByPath
    recordsByPath(const std::vector<duplicateindex::DuplicateFileRecord>& records);
    static HashRecordsByID
    hashRecordsByID(const std::vector<duplicateindex::DuplicateHashRecord>& records);
    static ReviewStatesByKey
    reviewStatesByKey(const std::vector<duplicateindex::DuplicateReviewGroupUserState>& states);

    DuplicateReportSavingsEstimate
    savingsEstimate(const std::vector<duplicateindex::DuplicateGroupSummary>& groups,
                    const RecordsByPath& records, std::int64_t logicalReclaimableBytes) const;
    std::vector<DuplicateReportLocation>
    topLocations(const std::vector<duplicateindex::DuplicateGroupSummary>& groups,
                 const RecordsByPath& records, std::int64_t limit) const;
    std::vector<DuplicateReportGroup>
    topGroups(const std::vector<duplicateindex::DuplicateGroupSummary>& groups,
              const RecordsByPath& records, const QueueStatesByGroup& queueStates,
              std::int64_t limit) const;

private:
    struct SessionContents {
        std::vector<duplicateindex::DuplicateFileRecord> records;
        std::vector<duplicateindex::DuplicateGroupSummary> groups;
    };
    /// What every analysed session shares.
    struct IndexWideInputs {
        HashRecordsByID hashRecords;
        ReviewStatesByKey reviewStates;
        std::int64_t ignoredReviewStatesCount = 0;
        std::int64_t topGroupLimit = 0;
        std::int64_t topLocationLimit = 0;
    };

    std::vector<duplicateindex::DuplicateScanSession> completedSessionsNewestFirst() const;
    SessionContents loadRecordsAndGroups(const duplicateindex::DuplicateScanSession& session) const;
    SessionAnalysis analyze(const duplicateindex::DuplicateScanSession& session,
                            const SessionContents& contents, const IndexWideInputs& inputs) const;
    QueueStatesByGroup queueStates(const std::vector<duplicateindex::DuplicateGroupSummary>& groups,
                                   const IndexWideInputs& inputs) const;
    std::optional<DuplicateReportDelta> delta(const SessionAnalysis& latest,
                                              const SessionAnalysis* previous) const;
    void logBuilt(const DuplicateReport& report) const;

    std::shared_ptr<duplicateindex::DuplicateIndexStoreType> store_;
    DuplicateReportLogger logger_;
    Clock now_;
};

} // namespace kelvane
