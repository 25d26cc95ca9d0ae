#include "Kelvane/DevCleanup/DevProfileSelectionPreview.h"

#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/PluralPattern.h"
#include "Kelvane/DevCleanupSlice/DevCleanupInlineTexts.h"
#include "Kelvane/DevCleanupSlice/DevCleanupSlice.h"
#include "Support/StringFormat.h"
#include "Support/Unicode.h"

#include <set>

namespace kelvane {

namespace {

using Item = DevProfileGuidedReviewItem;
using Kind = Item::Kind;

constexpr std::size_t namedItemCount = 2;

// What differs between the four profiles: the count in the middle of the line and the name an
// item is listed by.
enum class Detail { none, deviceBundles, deviceModels };

struct PreviewTexts {
    KeyedText format;
    KeyedText nothingSelected;
    Detail detail = Detail::none;
    bool countsArchivesOnly = false;
};

const PreviewTexts virtualDevices{
    {"dev_cleanup.avd.card_preview", "Selected AVDs: %1$@ of %2$@ · %3$@%@"},
    {"dev_cleanup.avd.card_preview.nothing_selected",
     "No AVDs are selected yet. Open Review & Apply and leave only the devices you want to "
     "remove ticked."}};

const PreviewTexts archives{
    {"dev_cleanup.archives.card_preview", "Selected archives: %1$@ of %2$@ · %3$@%@"},
    {"dev_cleanup.archives.card_preview.nothing_selected",
     "No archives are selected yet. Open Review & Apply and leave only the archives you want to "
     "remove selected."},
    Detail::none,
    true};

const PreviewTexts simulators{
    {"dev_cleanup.core_simulator.card_preview",
     "Selected simulator items: %1$@ of %2$@ · {detail, plural, =1 {# device} other {# "
     "devices}} · %4$@%@"},
    {"dev_cleanup.core_simulator.card_preview.nothing_selected",
     "No CoreSimulator items are selected yet. Open Review & Apply and leave only the simulator "
     "devices you want to remove selected."},
    Detail::deviceBundles};

const PreviewTexts deviceSupport{
    {"dev_cleanup.device_support.card_preview",
     "Selected support folders: %1$@ of %2$@ · {detail, plural, =1 {# device model} other {# "
     "device models}} · %4$@%@"},
    {"dev_cleanup.device_support.card_preview.nothing_selected",
     "No iOS Device Support versions are selected yet. Open Review & Apply and leave only the "
     "support folders you want to remove selected."},
    Detail::deviceModels};

const PreviewTexts* previewTexts(DevProfileID id) {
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

std::vector<Item> ofKind(const std::vector<Item>& items, Kind kind) {
    std::vector<Item> matching;
    for (const Item& item : items)
        if (item.kind == kind)
            matching.push_back(item);
    return matching;
}

// The items the line names: the selected device bundles where those count, and for support
// folders every selected item when none is a device bundle.
std::vector<Item> namedItems(const PreviewTexts& texts, const std::vector<Item>& selected) {
    if (texts.detail == Detail::none)
        return selected;
    std::vector<Item> bundles = ofKind(selected, Kind::deviceBundle);
    if (texts.detail == Detail::deviceModels && bundles.empty())
        return selected;
    return bundles;
}

std::string nameOf(const PreviewTexts& texts, const Item& item) {
    if (texts.detail == Detail::deviceModels && item.metadata && item.metadata->runtimeName &&
        !item.metadata->runtimeName->empty())
        return *item.metadata->runtimeName;
    return item.title;
}

std::string nameList(const PreviewTexts& texts, const std::vector<Item>& named) {
    std::string list;
    for (std::size_t index = 0; index < std::min(named.size(), namedItemCount); ++index)
        list += (index == 0 ? "" : ", ") + nameOf(texts, named[index]);
    return list;
}

std::int64_t distinctModelCount(const std::vector<Item>& named) {
    std::set<std::string_view> models;
    for (const Item& item : named) {
        if (!item.metadata || !item.metadata->modelIdentifier)
            continue;
        const std::string_view model =
            unicode::trimmedWhitespaceAndNewlines(*item.metadata->modelIdentifier);
        if (!model.empty())
            models.insert(model);
    }
    return static_cast<std::int64_t>(models.size());
}

// The ellipsis goes to the format's unnumbered "%@"; left unnumbered it would take the first
// value, so it is given the position after the numbered ones.
std::string withNumberedTrailingText(std::string_view format, int position) {
    const std::string numbered = "%" + std::to_string(position) + "$@";
    std::string result;
    for (std::size_t index = 0; index < format.size(); ++index) {
        if (format[index] == '%' && index + 1 < format.size()) {
            if (format[index + 1] == '@') {
                result += numbered;
                ++index;
                continue;
            }
            if (format[index + 1] == '%') {
                result += "%%";
                ++index;
                continue;
            }
        }
        result += format[index];
    }
    return result;
}

} // namespace

std::string selectionPreview(const DevCleanupSlice& slice, LocalizationLookup& lookup,
                             DevProfileID id) {
    const PreviewTexts* texts = previewTexts(id);
    const auto found = slice.devProfileGuidedPreflight().find(id);
    if (texts == nullptr || found == slice.devProfileGuidedPreflight().end() ||
        found->second.reviewItems.empty())
        return {};
    const std::vector<Item>& items = found->second.reviewItems;
    const std::string language = lookup.interfaceLanguageIdentifier();
    std::vector<Item> selected;
    for (const Item& item : texts->countsArchivesOnly ? ofKind(items, Kind::archiveBundle) : items)
        if (slice.isGuidedReviewItemSelected(item, id))
            selected.push_back(item);
    if (selected.empty())
        return texts->nothingSelected.in(lookup);
    const std::vector<Item> named = namedItems(*texts, selected);
    const InterfaceLocale locale = lookup.interfaceLocale();
    std::vector<FormatArgument> values{
        groupedIntegerText(static_cast<std::int64_t>(selected.size()), locale),
        groupedIntegerText(static_cast<std::int64_t>(items.size()), locale)};
    std::string format = texts->format.in(lookup);
    if (texts->detail != Detail::none) {
        // The count in the middle is a plural of the text's language, or its third value.
        const std::int64_t detail = texts->detail == Detail::deviceBundles
                                        ? static_cast<std::int64_t>(named.size())
                                        : distinctModelCount(named);
        values.emplace_back(groupedIntegerText(detail, locale));
        format = formattedPluralPattern(format, locale, {{"detail", detail}}).value_or(format);
    }
    values.emplace_back(nameList(*texts, named));
    values.emplace_back(named.size() > namedItemCount ? "…" : "");
    return formatString(withNumberedTrailingText(format, static_cast<int>(values.size())), values,
                        locale);
}

} // namespace kelvane
