/*
 * Holds what a report says about one scan session as a plain value: public members, a list of
 * named fields and memberwise equality. It can be filled in one step from a scan session or built
 * empty and assigned member by member.
 */
#pragma once

#include "DuplicateIndex/DuplicateScanSession.h"
#include "Support/Date.h"
#include "Support/RecordFields.h"
#include "Support/UUID.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kelvane {

/// One duplicate scan session as the duplicate report shows it; identified by `id`.
struct DuplicateReportSession {
    UUID id;
    std::string rootPath;
    Date startedAt;
    // Not tied to `status`: a default-made record has no finish time and yet reads `completed`.
    std::optional<Date> finishedAt;
    duplicateindex::DuplicateScanSessionStatus status =
        duplicateindex::DuplicateScanSessionStatus::completed;
    std::int64_t confirmedGroups = 0;
    std::int64_t eligibleFiles = 0;

    DuplicateReportSession() = default;
    DuplicateReportSession(UUID id, std::string rootPath, Date startedAt,
                           std::optional<Date> finishedAt,
                           duplicateindex::DuplicateScanSessionStatus status,
                           std::int64_t confirmedGroups, std::int64_t eligibleFiles);
    /// Copies the fields of the same names, unchanged.
    explicit DuplicateReportSession(const duplicateindex::DuplicateScanSession& scanSession);

    // A new member has to be added here by hand, whereas the defaulted equality below takes it in
    // by itself.
    static constexpr auto fields() {
        using S = DuplicateReportSession;
        return std::tuple{Field{"id", &S::id},
                          Field{"rootPath", &S::rootPath},
                          Field{"startedAt", &S::startedAt},
                          Field{"finishedAt", &S::finishedAt},
                          Field{"status", &S::status},
                          Field{"confirmedGroups", &S::confirmedGroups},
                          Field{"eligibleFiles", &S::eligibleFiles}};
    }

    // Compares all members, not just the identity: two records with one `id` and different counts
    // are unequal.
    friend bool operator==(const DuplicateReportSession&, const DuplicateReportSession&) = default;
};

} // namespace kelvane
