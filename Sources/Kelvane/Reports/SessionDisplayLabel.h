#pragma once

#include "DomainModels/ScanSession.h"
#include "Support/InterfaceLocale.h"

#include <string>
#include <string_view>

namespace kelvane {

/// The label of a report snapshot of `session`: the last component of its root path (the root
/// path itself when that is empty, as for "/"), " · ", then its finishing time as a numeric
/// date and a short time in `locale`, in the zone `timeZoneIdentifier` (empty: the system's).
std::string sessionDisplayLabel(const ScanSession& session, const InterfaceLocale& locale,
                                std::string_view timeZoneIdentifier = {});

} // namespace kelvane
