/*
 * Binds the general levelled logger to this logger's category and environment variable. The
 * factories build a base logger, which the private constructor then wraps.
 */
#include "Kelvane/Core/DuplicateReviewLogger.h"

#include <string>

namespace kelvane {

const DuplicateReviewLogger& DuplicateReviewLogger::disabled() {
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid.
    static const DuplicateReviewLogger logger(LevelledLogger::disabled());
    return logger;
}

std::optional<DuplicateReviewLogger::Level> DuplicateReviewLogger::levelFromRawValue(int rawValue) {
    // Checked before the cast, so that 4 or -1 never becomes a Level.
    if (rawValue < static_cast<int>(Level::debug) || rawValue > static_cast<int>(Level::error))
        return std::nullopt;
    return static_cast<Level>(rawValue);
}

DuplicateReviewLogger DuplicateReviewLogger::fromEnvironment(const EnvironmentLookup& environment,
                                                             LogSink lineSink) {
    return DuplicateReviewLogger(LevelledLogger::fromEnvironment(
        std::string(category), levelVariable, environment, std::move(lineSink)));
}

LevelledLogger::Sink DuplicateReviewLogger::consoleSink(LogSink lineSink) {
    return LevelledLogger::consoleSink(std::string(category), std::move(lineSink));
}

} // namespace kelvane
