#pragma once

namespace kelvane {

/// What the export status line says: nothing yet, an export writing, one written, one failed.
enum class ReportExportOutcome { none, running, exported, failed };

} // namespace kelvane
