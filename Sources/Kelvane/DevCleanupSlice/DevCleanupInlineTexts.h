#pragma once

#include "DevProfiles/DevProfileID.h"
#include "Kelvane/Core/KeyedText.h"

#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

class LocalizationLookup;

/// The per-kind texts of the four profiles whose guided apply lists selectable items.
struct GuidedReviewKindTexts {
    KeyedText nothingSelected;
    KeyedText dryRunNeeded;
    KeyedText noPreflight;
    KeyedText onlySelectedItemsRemoved;
};

/// "Select at least one item to review and remove.": a dry run without a selection.
const KeyedText& selectReviewItemsBeforeDryRunText();

/// The texts of Xcode archives, simulator items, device support or Android virtual devices;
/// none for every other profile.
const GuidedReviewKindTexts* guidedReviewKindTexts(DevProfileID id);

} // namespace kelvane
