#pragma once

#include "Kelvane/Home/HomeTextInputs.h"

#include <optional>
#include <string_view>

namespace kelvane {

class ShellViewModel;

/// Reads the Home texts' inputs from the view model: the displayed session, the scan warnings
/// and live runtime, the onboarding snapshot, the real home and the custom path (checked on the
/// file system now). The selected source is the Home screen's own setting, so the caller passes
/// it.
HomeTextInputs readHomeTextInputs(ShellViewModel& viewModel,
                                  std::optional<std::string_view> storedScanSourceRawValue);

} // namespace kelvane
