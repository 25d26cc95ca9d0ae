/*
 * Makes the loggers for duplicate reports. The two named factories only supply a category and go
 * through fromEnvironment, which wraps what LevelledLogger builds from the level variable.
 */
#include "ReportsEngine/DuplicateReportLogger.h"

namespace kelvane {

const DuplicateReportLogger& DuplicateReportLogger::disabled() {
    // Built once, on the first call, even when threads race for it; callers share the instance, so
    // the returned reference outlives the call.
    static const DuplicateReportLogger logger(LevelledLogger::disabled());
    return logger;
}

std::optional<DuplicateReportLogger::Level> DuplicateReportLogger::levelFromRawValue(int rawValue) {
    // Checked before the cast, which would accept other numbers too: 4 gives no level instead of a
    // value that matches no case.
    if (rawValue < static_cast<int>(Level::debug) || rawValue > static_cast<int>(Level::error))
        return std::nullopt;
    return static_cast<Level>(rawValue);
}

DuplicateReportLogger DuplicateReportLogger::fromEnvironment(std::string category,
                                                             const EnvironmentLookup& environment,
                                                             LogSink lineSink) {
    return DuplicateReportLogger(LevelledLogger::fromEnvironment(std::move(category), levelVariable,
                                                                 environment, std::move(lineSink)));
}

DuplicateReportLogger DuplicateReportLogger::forMCPTools(const EnvironmentLookup& environment,
                                                         LogSink lineSink) {
    return fromEnvironment(std::string(mcpToolsCategory), environment, std::move(lineSink));
}

DuplicateReportLogger DuplicateReportLogger::forReportsApp(const EnvironmentLookup& environment,
                                                           LogSink lineSink) {
    return fromEnvironment(std::string(reportsAppCategory), environment, std::move(lineSink));
}

} // namespace kelvane
