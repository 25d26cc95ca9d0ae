#pragma once

#include <cstdint>
#include <optional>
#include <string>

#ifndef Q_MOC_RUN
#include "ActionsEngine/CleanupResult.h"
#include "AppUninstaller/AppUninstallPlan.h"
#endif

namespace kelvane {

class AppUninstallerText;

/// The bytes the current safe step covers: the last preview's estimate when there is one
/// (whatever selection it covered), else the selection's; never negative.
std::int64_t safeStepBytes(const std::optional<CleanupResult>& preview, std::int64_t selectedBytes);

/// "The current safe step covers only <safe step>. <review bytes> still need review …".
std::string reviewMoreMessage(const AppUninstallPlan& plan, std::int64_t safeStep,
                              const AppUninstallerText& text);

} // namespace kelvane
