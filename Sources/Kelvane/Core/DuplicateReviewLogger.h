#pragma once

#include "Support/Environment.h"
#include "Support/LevelledLogger.h"
#include "Support/Logging.h"

#include <optional>
#include <string_view>

namespace kelvane {

/// The levelled logger that file and folder duplicate review share: a minimum level (none:
/// silent) and a sink that must be safe for concurrent calls. Lines read
/// "[DuplicateReview] level message key=value …", the pairs sorted by key. A small value: the
/// view model makes one at start-up and copies it into accumulators and review models.
class DuplicateReviewLogger : public LevelledLogger {
public:
    using Level = LogLevel;

    /// Read before LOG_LEVEL; set to a word that is not a level (or to nothing), it silences the
    /// logger without falling back.
    static constexpr std::string_view levelVariable = "KELVANE_DUPLICATE_REVIEW_LOG_LEVEL";
    static constexpr std::string_view category = "DuplicateReview";

    DuplicateReviewLogger(std::optional<Level> minimumLevel, Sink sink)
        : LevelledLogger(minimumLevel, std::move(sink)) {}

    static const DuplicateReviewLogger& disabled();

    /// The level of a raw value from 0 (debug) to 3 (error); none outside that range.
    static std::optional<Level> levelFromRawValue(int rawValue);

    /// The environment is read once, here; the level never changes afterwards. With a level the
    /// sink is `consoleSink(lineSink)`, without one the logger is silent.
    static DuplicateReviewLogger
    fromEnvironment(const EnvironmentLookup& environment = processEnvironmentVariable,
                    LogSink lineSink = standardOutputSink());

    /// Writes each entry as one line, in a single call to `lineSink`; keeps no state.
    static Sink consoleSink(LogSink lineSink = standardOutputSink());

private:
    explicit DuplicateReviewLogger(LevelledLogger logger) : LevelledLogger(std::move(logger)) {}
};

} // namespace kelvane
