#pragma once

#include "Kelvane/Home/HomeTextInputs.h"

#include <optional>
#include <string_view>

namespace kelvane {

class DevCleanupSlice;
class OnboardingSlice;
class ScanSlice;
class SettingsSlice;

/// The slices the Home texts read.
struct HomeTextSources {
    const ScanSlice& scan;
    const OnboardingSlice& onboarding;
    const SettingsSlice& settings;
    const DevCleanupSlice& devCleanup;
};

/// Reads the Home texts' inputs from the slices: the displayed session, the scan warnings and
/// live runtime, the onboarding snapshot, the permissions' last check, the detected developer
/// profiles, the real home and the custom path (checked on the file system now). The selected
/// source is the Home screen's own setting, so the caller passes it.
HomeTextInputs readHomeTextInputs(const HomeTextSources& sources,
                                  std::optional<std::string_view> storedScanSourceRawValue);

} // namespace kelvane
