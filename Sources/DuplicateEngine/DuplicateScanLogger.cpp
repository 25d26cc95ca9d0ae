/*
 * Makes the silent logger and the one set up from the environment, each by wrapping a
 * `LevelledLogger`.
 */
#include "DuplicateEngine/DuplicateScanLogger.h"

namespace kelvane {

const DuplicateScanLogger& DuplicateScanLogger::disabled() {
    // Built once on the first call, even with concurrent callers, and kept until static
    // destruction, so the returned reference outlives the call.
    static const DuplicateScanLogger logger(LevelledLogger::disabled());
    return logger;
}

DuplicateScanLogger DuplicateScanLogger::fromEnvironment(std::string category,
                                                         const EnvironmentLookup& environment,
                                                         LogSink lineSink) {
    return DuplicateScanLogger(LevelledLogger::fromEnvironment(std::move(category), levelVariable,
                                                               environment, std::move(lineSink)));
}

} // namespace kelvane
