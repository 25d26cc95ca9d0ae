/*
 * Picks the one message a profile card shows in its notice, and the title above it. cardHint tries
 * a selection summary first, then the sentence about a missing runtime, then the first non-empty
 * text from an ordered list of candidates, and last the card's status line. For four profiles with
 * review items, selectionHint counts what is ticked through the slice and fills a localized
 * pattern with the numbers. The functions read the slice, the card signature and the lookup and
 * keep no state of their own, so the result follows whatever these hold at the time of the call.
 */
#include "Kelvane/DevCleanup/DevProfileCardHint.h"

#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/PluralPattern.h"
#include "Kelvane/DevCleanup/DevProfileCardSignature.h"
#include "Kelvane/DevCleanupSlice/DevCleanupInlineTexts.h"
#include "Kelvane/DevCleanupSlice/DevCleanupSlice.h"
#include "Support/StringFormat.h"

#include <set>

namespace kelvane {

namespace {

// The summary of a selection and the instruction while nothing is selected.
struct SelectionTexts {
    KeyedText summary;
    KeyedText instruction;
};

// Neither sentence here has a detail plural, so the third number that selectionHint computes stays
// out of the English text.
const SelectionTexts virtualDeviceSelection{
    {"dev_cleanup.avd.card_hint.selection_summary",
     "Untick the devices you want to keep. %1$@ of %2$@ AVD items are selected right now."},
    {"dev_cleanup.avd.card_hint.instruction",
     "Choose the exact AVDs you want to remove. Unticked devices stay in place."}};

const SelectionTexts archiveSelection{
    {"dev_cleanup.archives.card_hint.selection_summary",
     "Untick the archives you want to keep. %1$@ of %2$@ archive items are selected right now."},
    {"dev_cleanup.archives.card_hint.instruction",
     "Keep only the archives you want to remove selected. Unticked archives stay in Xcode "
     "Archives."}};

// The summary mixes two kinds of placeholder: the positional %1$@ and %2$@ take the selected and
// total counts, while the plural block takes the number named detail. With 3 of 8 items ticked, 2
// of them devices, it ends "3 of 8 items are selected, including 2 simulator devices."
const SelectionTexts simulatorSelection{
    {"dev_cleanup.core_simulator.card_hint.selection_summary",
     "Untick the simulator items you want to keep. %1$@ of %2$@ items are selected, including "
     "{detail, plural, =1 {# simulator device} other {# simulator devices}}."},
    {"dev_cleanup.core_simulator.card_hint.instruction",
     "Leave selected only the simulator devices and support folders you want to remove. "
     "Unticked items stay in CoreSimulator."}};

const SelectionTexts deviceSupportSelection{
    {"dev_cleanup.device_support.card_hint.selection_summary",
     "Untick the support versions you want to keep. %1$@ of %2$@ folders are selected across "
     "{detail, plural, =1 {# device model} other {# device models}}."},
    {"dev_cleanup.device_support.card_hint.instruction",
     "Leave selected only the iOS Device Support versions you want to remove. Unticked support "
     "folders stay in Xcode DeviceSupport."}};

// A null result marks a profile without selection texts, and cardHint then goes on to its other
// sources. The pointers refer to the constants above, so they stay valid and the caller must not
// free them.
const SelectionTexts* selectionTexts(DevProfileID id) {
    switch (id) {
    case DevProfileID::androidEmulatorArtifacts:
        return &virtualDeviceSelection;
    case DevProfileID::xcodeArchives:
        return &archiveSelection;
    case DevProfileID::xcodeCoreSimulator:
        return &simulatorSelection;
    case DevProfileID::xcodeDeviceSupport:
        return &deviceSupportSelection;
    default:
        return nullptr;
    }
}

// The third number of a selection summary: selected simulator devices, or the device models
// the selected support folders span.
std::int64_t selectionDetailCount(const DevCleanupSlice& slice, DevProfileID id,
                                  const std::vector<DevProfileGuidedReviewItem>& items) {
    std::int64_t devices = 0;
    // A set, so that several selected folders for one model count once. Two folders with the same
    // model identifier and a third without one, titled differently, give 2.
    std::set<std::string> models;
    for (const DevProfileGuidedReviewItem& item : items) {
        if (!slice.isGuidedReviewItemSelected(item, id))
            continue;
        devices += item.kind == DevProfileGuidedReviewItem::Kind::deviceBundle ? 1 : 0;
        // Both the metadata and the identifier inside it are optional. An item lacking either is
        // counted under its title, so it still adds to the number of models.
        const bool hasModel = item.metadata && item.metadata->modelIdentifier;
        models.insert(hasModel ? *item.metadata->modelIdentifier : item.title);
    }
    // Both numbers are gathered in the same pass and the profile decides which one is returned.
    // The virtual device and archive profiles also get the model count, although their English
    // summaries don't show it.
    return id == DevProfileID::xcodeCoreSimulator ? devices
                                                  : static_cast<std::int64_t>(models.size());
}

std::string selectionHint(const DevCleanupSlice& slice, LocalizationLookup& lookup, DevProfileID id,
                          const SelectionTexts& texts,
                          const std::vector<DevProfileGuidedReviewItem>& items) {
    const std::string language = lookup.interfaceLanguageIdentifier();
    const int selected = slice.selectedGuidedReviewItemCount(id);
    // With nothing ticked, a sentence such as "0 of 8" gives way to the instruction on what to
    // choose.
    if (selected == 0)
        return texts.instruction.in(lookup);
    const InterfaceLocale locale = lookup.interfaceLocale();
    const auto total = static_cast<std::int64_t>(items.size());
    const std::int64_t detail = selectionDetailCount(slice, id, items);
    // The numbers go in through two passes. The plural pass resolves the blocks that name selected
    // or detail, and formatString then fills the positional placeholders with grouped digits. If
    // the plural pass yields no value, the unchanged pattern goes on to the second pass.
    const std::string format = texts.summary.in(lookup);
    // A language counts a number in its plural, or names it by its position.
    const std::string counted =
        formattedPluralPattern(format, locale, {{"selected", selected}, {"detail", detail}})
            .value_or(format);
    return formatString(counted, locale, groupedIntegerText(selected, locale),
                        groupedIntegerText(total, locale), groupedIntegerText(detail, locale));
}

// An empty list gives an empty string, which the candidate loop in cardHint passes over, so a
// missing blocker or warning needs no special case there.
std::string firstLineOf(const std::vector<std::string>& lines) {
    return lines.empty() ? std::string() : lines.front();
}

} // namespace

std::string explanationTitle(RiskLevel risk, LocalizationLookup& lookup) {
    switch (risk) {
    case RiskLevel::safe:
        return lookup.localizedString("dev_cleanup.explanation.safe.title", "Safe profile");
    case RiskLevel::caution:
        return lookup.localizedString("dev_cleanup.explanation.caution.title",
                                      "Review before removing cached artifacts");
    case RiskLevel::dangerous:
        return lookup.localizedString("dev_cleanup.explanation.danger.title",
                                      "Inspect live runtime data before apply");
    }
    return {};
}

std::string cardHint(const DevCleanupSlice& slice, LocalizationLookup& lookup,
                     const DevProfileCardSignature& card) {
    const DevProfileID id = card.id();
    const auto found = slice.devProfileGuidedPreflight().find(id);
    // Null means that no preflight is stored for this profile. The code below tests the pointer
    // before each use, and the pointer refers into the slice's own map rather than to a copy.
    const DevProfileGuidedPreflight* preflight =
        found == slice.devProfileGuidedPreflight().end() ? nullptr : &found->second;
    // All three conditions must hold: the profile has selection texts, a preflight exists and it
    // lists review items. A preflight with an empty item list falls through to the general hints,
    // which avoids a summary of the form "0 of 0".
    if (const SelectionTexts* texts = selectionTexts(id);
        texts != nullptr && preflight != nullptr && !preflight->reviewItems.empty())
        return selectionHint(slice, lookup, id, *texts, preflight->reviewItems);
    // A runtime whose tool or daemon is missing blocks every step: the sentence saying what is
    // missing and what to do comes before the step the guided apply would ask for next.
    if (card.isRuntimeMissing && !card.statusMessage.empty())
        return card.statusMessage;
    // The order of insertion is the order of priority: guided hint, first blocker, first warning,
    // first consequence. With an empty hint, no blockers and one warning, the warning is returned
    // even if there are consequences.
    std::vector<std::string> candidates{card.guidedHint};
    if (preflight != nullptr) {
        candidates.push_back(firstLineOf(wordedLines(preflight->blockers, lookup)));
        candidates.push_back(firstLineOf(wordedLines(preflight->warnings, lookup)));
    }
    candidates.push_back(firstLineOf(slice.guidedApplyConsequences(id)));
    for (const std::string& candidate : candidates) {
        if (!candidate.empty())
            return candidate;
    }
    return card.statusMessage;
}

} // namespace kelvane
