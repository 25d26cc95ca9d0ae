#pragma once

#include "Support/Logging.h"

#include <functional>
#include <string>
#include <string_view>

namespace kelvane {

/// The uninstaller engine's timing lines: "[AppUninstaller <stamp>] <message>", the stamp being
/// the clock's seconds since 2001 modulo 10,000 with three decimals, so it wraps every 10,000
/// seconds. Durations are measured on the same clock. Copies share the sink; any thread.
class AppUninstallerLog {
public:
    /// Seconds since 2001-01-01 UTC.
    using Clock = std::function<double()>;

    /// Standard output and the system clock.
    AppUninstallerLog();
    AppUninstallerLog(LogSink sink, Clock clock);

    double now() const { return clock_(); }
    /// Milliseconds from `start` (a reading of `now()`) until now.
    double millisecondsSince(double start) const { return (now() - start) * 1000; }
    void line(std::string_view message) const;

    /// "%.1f" of `milliseconds`, whatever the locale.
    static std::string milliseconds(double milliseconds);

private:
    LogSink sink_;
    Clock clock_;
};

} // namespace kelvane
