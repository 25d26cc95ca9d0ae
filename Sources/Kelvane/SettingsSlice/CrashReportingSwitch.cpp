/*
 * Turns the stored setting into a plain on or off, where only a stored boolean false means off.
 */
#include "Kelvane/SettingsSlice/CrashReportingSwitch.h"

#include "Support/Settings.h"

#include <string>

namespace kelvane::CrashReportingSwitch {

bool diagnosticsEnabled(const Settings& settings) {
    const auto value = settings.value(std::string(diagnosticsEnabledDefaultsKey));
    return !value || value->asBool() == nullptr || *value->asBool();
}

} // namespace kelvane::CrashReportingSwitch
