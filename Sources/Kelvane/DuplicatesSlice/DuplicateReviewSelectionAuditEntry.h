#pragma once

#include "Support/Date.h"
#include "Support/UUID.h"

#include <cstdint>
#include <string>

namespace kelvane {

/// One change of a group's removal selection, as the audit trail lists it.
struct DuplicateReviewSelectionAuditEntry {
    UUID id;
    Date createdAt;
    /// The kind of change, named by the operation that records it.
    std::string action;
    std::string reasonID;
    std::int64_t beforeSelectedCount = 0;
    std::int64_t afterSelectedCount = 0;

    friend bool operator==(const DuplicateReviewSelectionAuditEntry&,
                           const DuplicateReviewSelectionAuditEntry&) = default;
};

} // namespace kelvane
