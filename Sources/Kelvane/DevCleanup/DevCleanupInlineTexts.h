#pragma once

#include "DevProfiles/DevProfileID.h"

#include <optional>
#include <string_view>

namespace kelvane {

/// A text that carries its own translations, so that the guided apply reads well even where
/// the string tables have no entry for its key.
struct InlineTranslatedText {
    std::string_view key;
    std::string_view english;
    std::string_view russian;
    std::string_view german;
    std::string_view spanish;
    std::string_view french;
    std::string_view japanese;
    std::string_view korean;
    std::string_view dutch;
    std::string_view portugueseBrazil;
    std::string_view chineseSimplified;

    /// The translation for an interface language code, chosen by a lower-cased prefix ("pt-PT"
    /// reads Brazilian Portuguese, "zh-Hant" English).
    std::string_view pick(std::string_view languageCode) const;
};

/// The per-kind texts of the four profiles whose guided apply lists selectable items.
struct GuidedReviewKindTexts {
    InlineTranslatedText nothingSelected;
    InlineTranslatedText dryRunNeeded;
    InlineTranslatedText noPreflight;
    InlineTranslatedText onlySelectedItemsRemoved;
};

/// "Select at least one item to review and remove.": a dry run without a selection.
const InlineTranslatedText& selectReviewItemsBeforeDryRunText();

/// The texts of Xcode archives, simulator items, device support or Android virtual devices;
/// none for every other profile.
const GuidedReviewKindTexts* guidedReviewKindTexts(DevProfileID id);

} // namespace kelvane
