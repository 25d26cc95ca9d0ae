#include "Kelvane/DevCleanup/DevProfileSelectionPreview.h"

#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/PluralPattern.h"
#include "Kelvane/DevCleanup/DevCleanupInlineTexts.h"
#include "Kelvane/DevCleanup/DevCleanupSlice.h"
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
    InlineTranslatedText format;
    InlineTranslatedText nothingSelected;
    Detail detail = Detail::none;
    bool countsArchivesOnly = false;
};

const PreviewTexts virtualDevices{
    {"dev_cleanup.avd.card_preview", "Selected AVDs: %1$@ of %2$@ · %3$@%@",
     "Выбрано AVD: %1$@ из %2$@ · %3$@%@", "Ausgewählte AVDs: %1$@ von %2$@ · %3$@%@",
     "AVD seleccionados: %1$@ de %2$@ · %3$@%@", "AVD sélectionnés : %1$@ sur %2$@ · %3$@%@",
     "選択中の AVD: %2$@ 件中 %1$@ 件 · %3$@%@", "선택한 AVD: %2$@개 중 %1$@개 · %3$@%@",
     "Geselecteerde AVD's: %1$@ van %2$@ · %3$@%@", "AVDs selecionados: %1$@ de %2$@ · %3$@%@",
     "已选 AVD：%2$@ 个中的 %1$@ 个 · %3$@%@"},
    {{},
     "No AVDs are selected yet. Open Review & Apply and leave only the devices you want to "
     "remove ticked.",
     "AVD пока не выбраны. Откройте «Проверить и применить» и оставьте отмеченными только "
     "устройства, которые хотите удалить.",
     "Noch keine AVDs ausgewählt. Öffne „Prüfen & Anwenden“ und lass nur die Geräte markiert, "
     "die du entfernen möchtest.",
     "Aún no hay AVD seleccionados. Abre Revisar y aplicar y deja marcados solo los "
     "dispositivos que quieras eliminar.",
     "Aucun AVD n’est encore sélectionné. Ouvrez Vérifier et appliquer et ne laissez cochés que "
     "les appareils à supprimer.",
     "まだ AVD が選択されていません。「確認して適用」を開き、削除したいデバイスだけにチェックを"
     "残してください。",
     "아직 선택한 AVD가 없습니다. 검토 및 적용을 열고 제거할 기기만 선택된 상태로 두세요.",
     "Er zijn nog geen AVD's geselecteerd. Open Controleren en toepassen en laat alleen de "
     "apparaten aangevinkt die je wilt verwijderen.",
     "Nenhum AVD selecionado ainda. Abra Revisar e aplicar e deixe marcados apenas os "
     "dispositivos que deseja remover.",
     "尚未选择任何 AVD。打开“检查并应用”，只勾选要移除的设备。"}};

const PreviewTexts archives{
    {"dev_cleanup.archives.card_preview", "Selected archives: %1$@ of %2$@ · %3$@%@",
     "Выбрано архивов: %1$@ из %2$@ · %3$@%@", "Ausgewählte Archive: %1$@ von %2$@ · %3$@%@",
     "Archivos seleccionados: %1$@ de %2$@ · %3$@%@",
     "Archives sélectionnées : %1$@ sur %2$@ · %3$@%@",
     "選択中のアーカイブ: %2$@ 件中 %1$@ 件 · %3$@%@", "선택한 아카이브: %2$@개 중 %1$@개 · %3$@%@",
     "Geselecteerde archieven: %1$@ van %2$@ · %3$@%@",
     "Arquivos selecionados: %1$@ de %2$@ · %3$@%@", "已选归档：%2$@ 个中的 %1$@ 个 · %3$@%@"},
    {{},
     "No archives are selected yet. Open Review & Apply and leave only the archives you want to "
     "remove selected.",
     "Архивы пока не выбраны. Откройте «Проверить и применить» и оставьте выбранными только "
     "архивы, которые хотите удалить.",
     "Noch keine Archive ausgewählt. Öffne „Prüfen & Anwenden“ und lass nur die Archive "
     "ausgewählt, die du entfernen möchtest.",
     "Aún no hay archivos seleccionados. Abre Revisar y aplicar y deja seleccionados solo los "
     "archivos que quieras eliminar.",
     "Aucune archive n’est encore sélectionnée. Ouvrez Vérifier et appliquer et ne laissez "
     "sélectionnées que les archives à supprimer.",
     "まだアーカイブが選択されていません。「確認して適用」を開き、削除したいアーカイブだけを"
     "選択したままにしてください。",
     "아직 선택한 아카이브가 없습니다. 검토 및 적용을 열고 제거할 아카이브만 선택된 상태로 "
     "두세요.",
     "Er zijn nog geen archieven geselecteerd. Open Controleren en toepassen en laat alleen de "
     "archieven geselecteerd die je wilt verwijderen.",
     "Nenhum arquivo selecionado ainda. Abra Revisar e aplicar e deixe selecionados apenas os "
     "arquivos que deseja remover.",
     "尚未选择任何归档。打开“检查并应用”，只保留要移除的归档处于选中状态。"},
    Detail::none,
    true};

const PreviewTexts simulators{
    {"dev_cleanup.core_simulator.card_preview",
     "Selected simulator items: %1$@ of %2$@ · {detail, plural, =1 {# device} other {# "
     "devices}} · %4$@%@",
     "Выбрано элементов симулятора: %1$@ из %2$@ · устройств: %3$@ · %4$@%@",
     "Ausgewählte Simulator-Elemente: %1$@ von %2$@ · {detail, plural, one {# Gerät} other {# "
     "Geräte}} · %4$@%@",
     "Elementos del simulador seleccionados: %1$@ de %2$@ · {detail, plural, one {# "
     "dispositivo} other {# dispositivos}} · %4$@%@",
     "Éléments du simulateur sélectionnés : %1$@ sur %2$@ · {detail, plural, one {# appareil} "
     "other {# appareils}} · %4$@%@",
     "選択中のシミュレータ項目: %2$@ 件中 %1$@ 件 · デバイス %3$@ 台 · %4$@%@",
     "선택한 시뮬레이터 항목: %2$@개 중 %1$@개 · 기기 %3$@대 · %4$@%@",
     "Geselecteerde simulatoronderdelen: %1$@ van %2$@ · {detail, plural, one {# apparaat} "
     "other {# apparaten}} · %4$@%@",
     "Itens do simulador selecionados: %1$@ de %2$@ · {detail, plural, one {# dispositivo} "
     "other {# dispositivos}} · %4$@%@",
     "已选模拟器项目：%2$@ 个中的 %1$@ 个 · %3$@ 台设备 · %4$@%@"},
    {{},
     "No CoreSimulator items are selected yet. Open Review & Apply and leave only the simulator "
     "devices you want to remove selected.",
     "Элементы CoreSimulator пока не выбраны. Откройте «Проверить и применить» и оставьте "
     "выбранными только устройства симулятора, которые хотите удалить.",
     "Noch keine CoreSimulator-Elemente ausgewählt. Öffne „Prüfen & Anwenden“ und lass nur die "
     "Simulatorgeräte ausgewählt, die du entfernen möchtest.",
     "Aún no hay elementos de CoreSimulator seleccionados. Abre Revisar y aplicar y deja "
     "seleccionados solo los dispositivos del simulador que quieras eliminar.",
     "Aucun élément CoreSimulator n’est encore sélectionné. Ouvrez Vérifier et appliquer et ne "
     "laissez sélectionnés que les appareils du simulateur à supprimer.",
     "まだ CoreSimulator の項目が選択されていません。「確認して適用」を開き、削除したい"
     "シミュレータデバイスだけを選択したままにしてください。",
     "아직 선택한 CoreSimulator 항목이 없습니다. 검토 및 적용을 열고 제거할 시뮬레이터 기기만 "
     "선택된 상태로 두세요.",
     "Er zijn nog geen CoreSimulator-onderdelen geselecteerd. Open Controleren en toepassen en "
     "laat alleen de simulatorapparaten geselecteerd die je wilt verwijderen.",
     "Nenhum item do CoreSimulator selecionado ainda. Abra Revisar e aplicar e deixe "
     "selecionados apenas os dispositivos do simulador que deseja remover.",
     "尚未选择任何 CoreSimulator 项目。打开“检查并应用”，只保留要移除的模拟器设备处于选中状态。"},
    Detail::deviceBundles};

const PreviewTexts deviceSupport{
    {"dev_cleanup.device_support.card_preview",
     "Selected support folders: %1$@ of %2$@ · {detail, plural, =1 {# device model} other {# "
     "device models}} · %4$@%@",
     "Выбрано папок поддержки: %1$@ из %2$@ · моделей устройств: %3$@ · %4$@%@",
     "Ausgewählte Support-Ordner: %1$@ von %2$@ · {detail, plural, one {# Gerätemodell} other "
     "{# Gerätemodelle}} · %4$@%@",
     "Carpetas de soporte seleccionadas: %1$@ de %2$@ · {detail, plural, one {# modelo de "
     "dispositivo} other {# modelos de dispositivo}} · %4$@%@",
     "Dossiers de support sélectionnés : %1$@ sur %2$@ · {detail, plural, one {# modèle "
     "d’appareil} other {# modèles d’appareil}} · %4$@%@",
     "選択中のサポートフォルダ: %2$@ 件中 %1$@ 件 · デバイスモデル %3$@ 種 · %4$@%@",
     "선택한 지원 폴더: %2$@개 중 %1$@개 · 기기 모델 %3$@종 · %4$@%@",
     "Geselecteerde ondersteuningsmappen: %1$@ van %2$@ · {detail, plural, one {# "
     "apparaatmodel} other {# apparaatmodellen}} · %4$@%@",
     "Pastas de suporte selecionadas: %1$@ de %2$@ · {detail, plural, one {# modelo de "
     "dispositivo} other {# modelos de dispositivo}} · %4$@%@",
     "已选支持文件夹：%2$@ 个中的 %1$@ 个 · %3$@ 种设备型号 · %4$@%@"},
    {{},
     "No iOS Device Support versions are selected yet. Open Review & Apply and leave only the "
     "support folders you want to remove selected.",
     "Версии iOS Device Support пока не выбраны. Откройте «Проверить и применить» и оставьте "
     "выбранными только папки поддержки, которые хотите удалить.",
     "Noch keine iOS-Device-Support-Versionen ausgewählt. Öffne „Prüfen & Anwenden“ und lass "
     "nur die Support-Ordner ausgewählt, die du entfernen möchtest.",
     "Aún no hay versiones de iOS Device Support seleccionadas. Abre Revisar y aplicar y deja "
     "seleccionadas solo las carpetas de soporte que quieras eliminar.",
     "Aucune version iOS Device Support n’est encore sélectionnée. Ouvrez Vérifier et appliquer "
     "et ne laissez sélectionnés que les dossiers de support à supprimer.",
     "まだ iOS Device Support のバージョンが選択されていません。「確認して適用」を開き、削除"
     "したいサポートフォルダだけを選択したままにしてください。",
     "아직 선택한 iOS Device Support 버전이 없습니다. 검토 및 적용을 열고 제거할 지원 폴더만 "
     "선택된 상태로 두세요.",
     "Er zijn nog geen iOS Device Support-versies geselecteerd. Open Controleren en toepassen "
     "en laat alleen de ondersteuningsmappen geselecteerd die je wilt verwijderen.",
     "Nenhuma versão do iOS Device Support selecionada ainda. Abra Revisar e aplicar e deixe "
     "selecionadas apenas as pastas de suporte que deseja remover.",
     "尚未选择任何 iOS Device Support 版本。打开“检查并应用”，只保留要移除的支持文件夹处于选中"
     "状态。"},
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
        return std::string(texts->nothingSelected.pick(language));
    const std::vector<Item> named = namedItems(*texts, selected);
    const InterfaceLocale locale = lookup.interfaceLocale();
    std::vector<FormatArgument> values{
        groupedIntegerText(static_cast<std::int64_t>(selected.size()), locale),
        groupedIntegerText(static_cast<std::int64_t>(items.size()), locale)};
    std::string format = lookup.localizedString(texts->format.key, texts->format.pick(language));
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
