/*
 * Gives the error its one fixed message and keeps the case beside it.
 */
#include "ReportsEngine/DuplicateReportBuilderError.h"

namespace kelvane {

DuplicateReportBuilderError::DuplicateReportBuilderError(Case errorCase)
    : KelvaneError("No completed duplicate scan sessions are available."), case_(errorCase) {}

} // namespace kelvane
