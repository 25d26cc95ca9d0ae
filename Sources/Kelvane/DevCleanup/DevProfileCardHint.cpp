#include "Kelvane/DevCleanup/DevProfileCardHint.h"

#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DevCleanup/DevCleanupSlice.h"
#include "Kelvane/DevCleanup/DevProfileCardSignature.h"
#include "Support/StringFormat.h"

#include <charconv>
#include <set>
#include <sstream>

namespace kelvane {

namespace {

struct SelectionTexts {
    std::string_view summaryKey;
    std::string_view summary;
    std::string_view instruction;
};

const SelectionTexts* selectionTexts(DevProfileID id) {
    static const SelectionTexts virtualDevices{
        "dev_cleanup.avd.card_hint.selection_summary",
        "Untick the devices you want to keep. %1$@ of %2$@ AVD items are selected right now.",
        "Choose the exact AVDs you want to remove. Unticked devices stay in place."};
    static const SelectionTexts archives{
        "dev_cleanup.archives.card_hint.selection_summary",
        "Untick the archives you want to keep. %1$@ of %2$@ archive items are selected right "
        "now.",
        "Keep only the archives you want to remove selected. Unticked archives stay in Xcode "
        "Archives."};
    static const SelectionTexts simulators{
        "dev_cleanup.core_simulator.card_hint.selection_summary",
        "Untick the simulator items you want to keep. %1$@ of %2$@ items are selected, including "
        "%3$@ simulator device(s).",
        "Leave selected only the simulator devices and support folders you want to remove. "
        "Unticked items stay in CoreSimulator."};
    static const SelectionTexts deviceSupport{
        "dev_cleanup.device_support.card_hint.selection_summary",
        "Untick the support versions you want to keep. %1$@ of %2$@ folders are selected across "
        "%3$@ device model(s).",
        "Leave selected only the iOS Device Support versions you want to remove. Unticked "
        "support folders stay in Xcode DeviceSupport."};
    switch (id) {
    case DevProfileID::androidEmulatorArtifacts:
        return &virtualDevices;
    case DevProfileID::xcodeArchives:
        return &archives;
    case DevProfileID::xcodeCoreSimulator:
        return &simulators;
    case DevProfileID::xcodeDeviceSupport:
        return &deviceSupport;
    default:
        return nullptr;
    }
}

// The third number of a selection summary: selected simulator devices, or the device models
// the selected support folders span.
std::int64_t selectionDetailCount(const DevCleanupSlice& slice, DevProfileID id,
                                  const std::vector<DevProfileGuidedReviewItem>& items) {
    std::int64_t devices = 0;
    std::set<std::string> models;
    for (const DevProfileGuidedReviewItem& item : items) {
        if (!slice.isGuidedReviewItemSelected(item, id))
            continue;
        devices += item.kind == DevProfileGuidedReviewItem::Kind::deviceBundle ? 1 : 0;
        const bool hasModel = item.metadata && item.metadata->modelIdentifier;
        models.insert(hasModel ? *item.metadata->modelIdentifier : item.title);
    }
    return id == DevProfileID::xcodeCoreSimulator ? devices
                                                  : static_cast<std::int64_t>(models.size());
}

std::string selectionHint(const DevCleanupSlice& slice, LocalizationLookup& lookup, DevProfileID id,
                          const SelectionTexts& texts,
                          const std::vector<DevProfileGuidedReviewItem>& items) {
    const int selected = slice.selectedGuidedReviewItemCount(id);
    if (selected == 0)
        return std::string(texts.instruction);
    const InterfaceLocale locale = lookup.interfaceLocale();
    return formatString(lookup.localizedString(texts.summaryKey, texts.summary), locale,
                        groupedIntegerText(selected, locale),
                        groupedIntegerText(static_cast<std::int64_t>(items.size()), locale),
                        groupedIntegerText(selectionDetailCount(slice, id, items), locale));
}

std::string firstLineOf(const std::vector<std::string>& lines) {
    return lines.empty() ? std::string() : lines.front();
}

std::string trimmedText(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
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
    const DevProfileGuidedPreflight* preflight =
        found == slice.devProfileGuidedPreflight().end() ? nullptr : &found->second;
    if (const SelectionTexts* texts = selectionTexts(id);
        texts != nullptr && preflight != nullptr && !preflight->reviewItems.empty())
        return selectionHint(slice, lookup, id, *texts, preflight->reviewItems);
    std::vector<std::string> candidates{card.guidedHint};
    if (preflight != nullptr) {
        candidates.push_back(firstLineOf(preflight->blockers));
        candidates.push_back(firstLineOf(preflight->warnings));
    }
    candidates.push_back(firstLineOf(slice.guidedApplyConsequences(id)));
    for (const std::string& candidate : candidates) {
        if (!candidate.empty())
            return candidate;
    }
    return card.statusMessage;
}

std::string localizedFormatPrefix(LocalizationLookup& lookup, std::string_view key,
                                  std::string_view english) {
    const std::string format = lookup.localizedString(key, english);
    return trimmedText(std::string_view(format).substr(0, format.find("%@")));
}

std::int64_t dockerPreflightCount(std::string_view english, std::string_view localized,
                                  const std::vector<std::string>& summaryLines) {
    for (const std::string& line : summaryLines) {
        for (const std::string_view form : {english, localized}) {
            if (form.empty() || !line.starts_with(form))
                continue;
            std::istringstream words(line.substr(form.size()));
            std::string word;
            words >> word;
            std::int64_t count = 0;
            const auto [end, error] =
                std::from_chars(word.data(), word.data() + word.size(), count);
            return error == std::errc() && end == word.data() + word.size() ? count : 0;
        }
    }
    return 0;
}

} // namespace kelvane
