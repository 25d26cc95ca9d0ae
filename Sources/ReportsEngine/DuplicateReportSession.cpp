/*
 * Builds a report session record from separate values or from a scan session; the second way goes
 * through the first, so both fill the record alike.
 */
#include "ReportsEngine/DuplicateReportSession.h"

namespace kelvane {

// Values are taken as given: a negative count is neither raised to 0 nor refused.
DuplicateReportSession::DuplicateReportSession(UUID id_, std::string rootPath_, Date startedAt_,
                                               std::optional<Date> finishedAt_,
                                               duplicateindex::DuplicateScanSessionStatus status_,
                                               std::int64_t confirmedGroups_,
                                               std::int64_t eligibleFiles_)
    : id(id_), rootPath(std::move(rootPath_)), startedAt(startedAt_), finishedAt(finishedAt_),
      status(status_), confirmedGroups(confirmedGroups_), eligibleFiles(eligibleFiles_) {}

// A field added to the constructor above must be passed on here too.
DuplicateReportSession::DuplicateReportSession(
    const duplicateindex::DuplicateScanSession& scanSession)
    : DuplicateReportSession(scanSession.id, scanSession.rootPath, scanSession.startedAt,
                             scanSession.finishedAt, scanSession.status,
                             scanSession.confirmedGroups, scanSession.eligibleFiles) {}

} // namespace kelvane
