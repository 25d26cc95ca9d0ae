#pragma once

#include "Support/Date.h"

namespace kelvane::testing {

/// The moment that the inventory stores and caches are told it is, so that every age is fixed.
inline const Date fixedNow{800'000'000};

} // namespace kelvane::testing
