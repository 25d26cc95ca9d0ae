#pragma once

#include "Support/Date.h"

#include <string>

namespace kelvane {

/// "2026-01-31T09:15:02.123Z": UTC with milliseconds (sub-milliseconds dropped), the form of
/// every date an MCP tool sends. Throws std::domain_error for a date without an ISO 8601 form.
std::string mcpDateText(Date date);

} // namespace kelvane
