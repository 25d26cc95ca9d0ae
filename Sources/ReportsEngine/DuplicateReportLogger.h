#pragma once

#include "Support/Environment.h"
#include "Support/LevelledLogger.h"
#include "Support/Logging.h"

#include <string>
#include <string_view>

namespace kelvane {

/// The levelled logger of the duplicate report builder and exporter and of the MCP duplicate
/// tools: a minimum level (none: silent) and a sink that must be safe for concurrent calls.
/// Lines read "[category] level message key=value …", the pairs sorted by key.
class DuplicateReportLogger : public LevelledLogger {
public:
    using Level = LogLevel;

    /// Read before LOG_LEVEL; set to a word that is not a level, it silences the logger.
    static constexpr std::string_view levelVariable = "KELVANE_DUPLICATE_REPORT_LOG_LEVEL";
    /// The category of the one logger the MCP duplicate tools share for the whole run.
    static constexpr std::string_view mcpToolsCategory = "ZEDEdeziv.Duplicates";
    /// The category of the loggers the Reports screen makes for each refresh or export.
    static constexpr std::string_view reportsAppCategory = "DuplicateReports.App";

    DuplicateReportLogger(std::optional<Level> minimumLevel, Sink sink)
        : LevelledLogger(minimumLevel, std::move(sink)) {}

    static const DuplicateReportLogger& disabled();

    /// The level of a raw value from 0 (debug) to 3 (error); none outside that range.
    static std::optional<Level> levelFromRawValue(int rawValue);

    /// Writes lines to `lineSink` at the level of the environment; silent when neither
    /// variable gives a level. The environment is read once, here.
    static DuplicateReportLogger
    fromEnvironment(std::string category,
                    const EnvironmentLookup& environment = processEnvironmentVariable,
                    LogSink lineSink = standardOutputSink());

    /// Made once when the application starts, for the MCP duplicate tools.
    static DuplicateReportLogger
    forMCPTools(const EnvironmentLookup& environment = processEnvironmentVariable,
                LogSink lineSink = standardOutputSink());
    /// Made anew for each refresh or export of the Reports screen, so that it follows the level
    /// in force at that moment.
    static DuplicateReportLogger
    forReportsApp(const EnvironmentLookup& environment = processEnvironmentVariable,
                  LogSink lineSink = standardOutputSink());

private:
    explicit DuplicateReportLogger(LevelledLogger logger) : LevelledLogger(std::move(logger)) {}
};

} // namespace kelvane
