#pragma once

#include <string>

namespace kelvane {

class CleanupSlice;
class LocalizationLookup;

/// "2 items · 4 KB · Undo window: 9s" of the live undo offer, the one line every place that
/// offers Undo shows; empty without an offer.
std::string undoOfferSummaryText(const CleanupSlice& cleanup, LocalizationLookup& lookup);

} // namespace kelvane
