#pragma once

#include "Support/Environment.h"
#include "Support/Logging.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>

namespace kelvane {

enum class LogLevel : std::uint8_t { debug = 0, info = 1, warn = 2, error = 3 };

/// The word of a level in a log line: "debug", "info", "warn", "error".
std::string_view logLevelName(LogLevel level);

/// Written sorted by key, bytewise.
using LogMetadata = std::map<std::string, std::string>;

/// The variable every levelled logger falls back to when its own is not set.
inline constexpr std::string_view generalLogLevelVariable = "LOG_LEVEL";

/// "debug", "info", "warn" or "warning", "error", after trimming white space and line breaks and
/// ignoring case; none for any other text, the empty text included.
std::optional<LogLevel> parseLogLevel(std::string_view text);

/// The minimum level of the application's diagnostic lines, from LOG_LEVEL: as `parseLogLevel`,
/// with "trace" and "verbose" also giving debug; none ("off", "none", "disabled") means silence;
/// an unset variable or any other text gives info.
std::optional<LogLevel> diagnosticLogLevelFromEnvironment(
    const EnvironmentLookup& environment = processEnvironmentVariable);

/// A value holding a minimum level and a sink. A message reaches the sink only when a minimum
/// level is present and the message's level is at or above it. Copies are independent and may be
/// used from any thread.
class LevelledLogger {
public:
    /// Must be safe to call from several threads at once. The source location is where the
    /// message was logged.
    using Sink = std::function<void(LogLevel, std::string_view message, const LogMetadata&,
                                    const std::source_location&)>;

    LevelledLogger(std::optional<LogLevel> minimumLevel, Sink sink);

    /// No minimum level and a sink that does nothing.
    static LevelledLogger disabled();

    /// The minimum level comes from `variable` when it is set (even to an unknown word, which
    /// disables the logger), else from LOG_LEVEL, read by `parseLogLevel`. With a level, the sink
    /// is `consoleSink(category, lineSink)`; without one, the logger is `disabled()`.
    static LevelledLogger
    fromEnvironment(std::string category, std::string_view variable,
                    const EnvironmentLookup& environment = processEnvironmentVariable,
                    LogSink lineSink = standardOutputSink());

    /// Writes "[category] level message key=value key=value\n" to `lineSink` in one call; the
    /// pairs (sorted by key, not quoted or escaped) and the blank before them appear only when
    /// there is metadata.
    static Sink consoleSink(std::string category, LogSink lineSink = standardOutputSink());

    std::optional<LogLevel> minimumLevel() const { return minimumLevel_; }
    bool isEnabled(LogLevel level) const;

    void log(LogLevel level, std::string_view message, const LogMetadata& metadata = {},
             const std::source_location& location = std::source_location::current()) const;
    void debug(std::string_view message, const LogMetadata& metadata = {},
               const std::source_location& location = std::source_location::current()) const;
    void info(std::string_view message, const LogMetadata& metadata = {},
              const std::source_location& location = std::source_location::current()) const;
    void warn(std::string_view message, const LogMetadata& metadata = {},
              const std::source_location& location = std::source_location::current()) const;
    void error(std::string_view message, const LogMetadata& metadata = {},
               const std::source_location& location = std::source_location::current()) const;

private:
    std::optional<LogLevel> minimumLevel_;
    Sink sink_;
};

} // namespace kelvane
