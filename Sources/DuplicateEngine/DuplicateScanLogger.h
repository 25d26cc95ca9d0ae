#pragma once

#include "Support/Environment.h"
#include "Support/LevelledLogger.h"
#include "Support/Logging.h"

#include <string>
#include <string_view>

namespace kelvane {

/// The levelled logger of the duplicate engines, their revalidators and the savings estimate:
/// a minimum level (none: silent) and a sink that must be safe for concurrent calls.
class DuplicateScanLogger : public LevelledLogger {
public:
    using Level = LogLevel;

    /// Read before LOG_LEVEL; set to a word that is not a level, it silences the logger.
    static constexpr std::string_view levelVariable = "KELVANE_DUPLICATE_LOG_LEVEL";

    DuplicateScanLogger(std::optional<Level> minimumLevel, Sink sink)
        : LevelledLogger(minimumLevel, std::move(sink)) {}

    static const DuplicateScanLogger& disabled();

    /// Lines "[category] level message key=value …" to `lineSink` at the level of the
    /// environment; silent when neither variable gives a level.
    static DuplicateScanLogger
    fromEnvironment(std::string category,
                    const EnvironmentLookup& environment = processEnvironmentVariable,
                    LogSink lineSink = standardOutputSink());

private:
    explicit DuplicateScanLogger(LevelledLogger logger) : LevelledLogger(std::move(logger)) {}
};

} // namespace kelvane
