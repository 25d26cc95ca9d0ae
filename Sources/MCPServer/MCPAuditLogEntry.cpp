/*
 * Corrects the size and latency of an audit entry.
 */
#include "MCPServer/MCPAuditLogEntry.h"

#include <cmath>

namespace kelvane {

MCPAuditLogEntry MCPAuditLogEntry::clamped(MCPAuditLogEntry values) {
    if (values.resultBytes < 0)
        values.resultBytes = 0;
    // NaN needs its own test, as `NaN < 0` is false.
    if (std::isnan(values.latencyMS) || values.latencyMS < 0)
        values.latencyMS = 0;
    return values;
}

} // namespace kelvane
