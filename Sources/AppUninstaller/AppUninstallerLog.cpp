/*
 * Formats timing lines and passes them to a sink, with sink and clock replaceable through the
 * second constructor.
 */
#include "AppUninstaller/AppUninstallerLog.h"

#include "Support/Date.h"

#include <fmt/format.h>

#include <cmath>

namespace kelvane {

AppUninstallerLog::AppUninstallerLog()
    : AppUninstallerLog(standardOutputSink(),
                        [] { return Date::now().secondsSinceReferenceDate(); }) {}

AppUninstallerLog::AppUninstallerLog(LogSink sink, Clock clock)
    : sink_(std::move(sink)), clock_(std::move(clock)) {}

void AppUninstallerLog::line(std::string_view message) const {
    // The remainder keeps stamps short: a reading of 812345678.5 is printed as 5678.500. The
    // newline is part of the text given to the sink.
    sink_(fmt::format("[AppUninstaller {:.3f}] {}\n", std::fmod(now(), 10'000.0), message));
}

std::string AppUninstallerLog::milliseconds(double milliseconds) {
    return fmt::format("{:.1f}", milliseconds);
}

} // namespace kelvane
