#pragma once

#include <string>

#ifndef Q_MOC_RUN
#include "DevProfiles/DevProfileID.h"
#endif

namespace kelvane {

class DevCleanupSlice;
class LocalizationLookup;

/// The one line a card reviewed item by item shows about its selection: how many items are
/// selected with the first two names, or that none is yet. Empty for every other profile and
/// while the profile's preflight lists no review items.
std::string selectionPreview(const DevCleanupSlice& slice, LocalizationLookup& lookup,
                             DevProfileID id);

} // namespace kelvane
