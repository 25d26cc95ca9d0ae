#pragma once

#include "DevProfiles/DevProfileID.h"

#include <optional>
#include <string>

namespace kelvane {

class DevCleanupSlice;
class LocalizationLookup;

/// The next-step sentence of the eight profiles reviewed item by item (Android emulators, Xcode
/// archives, simulators and device support, Cargo registry and git, CocoaPods, Carthage): wait
/// for the preflight or its list, tick something, the view model's own hint, or the dry run to
/// run or that matches. None for every other profile.
std::optional<std::string> guidedKindHint(const DevCleanupSlice& slice, LocalizationLookup& lookup,
                                          DevProfileID id);

/// The guided apply's next-step sentence for `id`: the profile's own hint, Docker's for Docker,
/// else the running preflight, the running dry run's status, the view model's hint, that the
/// preflight is ready, or the status line.
std::string sheetGuidedHint(const DevCleanupSlice& slice, LocalizationLookup& lookup,
                            DevProfileID id);

} // namespace kelvane
