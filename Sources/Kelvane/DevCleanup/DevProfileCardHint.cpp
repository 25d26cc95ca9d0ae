#include "Kelvane/DevCleanup/DevProfileCardHint.h"

#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DevCleanup/DevCleanupInlineTexts.h"
#include "Kelvane/DevCleanup/DevCleanupSlice.h"
#include "Kelvane/DevCleanup/DevProfileCardSignature.h"
#include "Support/StringFormat.h"

#include <set>

namespace kelvane {

namespace {

// The summary of a selection and the instruction while nothing is selected.
struct SelectionTexts {
    InlineTranslatedText summary;
    InlineTranslatedText instruction;
};

const SelectionTexts virtualDeviceSelection{
    {"dev_cleanup.avd.card_hint.selection_summary",
     "Untick the devices you want to keep. %1$@ of %2$@ AVD items are selected right now.",
     "Снимите отметки с устройств, которые хотите сохранить. Сейчас выбрано AVD: %1$@ из %2$@.",
     "Entferne die Häkchen bei den Geräten, die du behalten möchtest. Derzeit sind %1$@ von %2$@ "
     "AVD-Elementen ausgewählt.",
     "Desmarca los dispositivos que quieras conservar. Ahora hay %1$@ de %2$@ elementos AVD "
     "seleccionados.",
     "Décochez les appareils à conserver. %1$@ élément(s) AVD sur %2$@ sont sélectionnés pour "
     "l’instant.",
     "残したいデバイスのチェックを外してください。現在 %2$@ 件中 %1$@ 件の AVD "
     "項目が選択されています。",
     "유지할 기기의 선택을 해제하세요. 현재 AVD 항목 %2$@개 중 %1$@개가 선택되어 있습니다.",
     "Vink de apparaten uit die je wilt houden. Er zijn nu %1$@ van %2$@ AVD-onderdelen "
     "geselecteerd.",
     "Desmarque os dispositivos que deseja manter. Agora %1$@ de %2$@ itens AVD estão "
     "selecionados.",
     "取消勾选要保留的设备。当前已选择 %2$@ 个 AVD 项目中的 %1$@ 个。"},
    {{},
     "Choose the exact AVDs you want to remove. Unticked devices stay in place.",
     "Выберите AVD, которые хотите удалить. Неотмеченные устройства останутся на месте.",
     "Wähle genau die AVDs aus, die du entfernen möchtest. Nicht markierte Geräte bleiben "
     "erhalten.",
     "Elige exactamente los AVD que quieras eliminar. Los dispositivos sin marcar se quedan donde "
     "están.",
     "Choisissez précisément les AVD à supprimer. Les appareils non cochés restent en place.",
     "削除したい AVD を選んでください。チェックを外したデバイスはそのまま残ります。",
     "제거할 AVD를 정확히 선택하세요. 선택하지 않은 기기는 그대로 남습니다.",
     "Kies precies de AVD's die je wilt verwijderen. Niet-aangevinkte apparaten blijven staan.",
     "Escolha exatamente os AVDs que deseja remover. Dispositivos desmarcados permanecem no "
     "lugar.",
     "选择要移除的具体 AVD。未勾选的设备会保留原处。"}};

const SelectionTexts archiveSelection{
    {"dev_cleanup.archives.card_hint.selection_summary",
     "Untick the archives you want to keep. %1$@ of %2$@ archive items are selected right now.",
     "Снимите отметки с архивов, которые хотите сохранить. Сейчас выбрано элементов архивов: "
     "%1$@ из %2$@.",
     "Entferne die Häkchen bei den Archiven, die du behalten möchtest. Derzeit sind %1$@ von "
     "%2$@ Archivelementen ausgewählt.",
     "Desmarca los archivos que quieras conservar. Ahora hay %1$@ de %2$@ elementos de archivo "
     "seleccionados.",
     "Décochez les archives à conserver. %1$@ élément(s) d’archive sur %2$@ sont sélectionnés "
     "pour l’instant.",
     "残したいアーカイブのチェックを外してください。現在 %2$@ 件中 %1$@ "
     "件のアーカイブ項目が選択されています。",
     "유지할 아카이브의 선택을 해제하세요. 현재 아카이브 항목 %2$@개 중 %1$@개가 선택되어 "
     "있습니다.",
     "Vink de archieven uit die je wilt houden. Er zijn nu %1$@ van %2$@ archiefonderdelen "
     "geselecteerd.",
     "Desmarque os arquivos que deseja manter. Agora %1$@ de %2$@ itens de arquivo estão "
     "selecionados.",
     "取消勾选要保留的归档。当前已选择 %2$@ 个归档项目中的 %1$@ 个。"},
    {{},
     "Keep only the archives you want to remove selected. Unticked archives stay in Xcode "
     "Archives.",
     "Оставьте выбранными только архивы, которые хотите удалить. Неотмеченные архивы останутся "
     "в Xcode Archives.",
     "Lass nur die Archive ausgewählt, die du entfernen möchtest. Nicht markierte Archive bleiben "
     "in Xcode Archives.",
     "Deja seleccionados solo los archivos que quieras eliminar. Los archivos sin marcar se "
     "quedan en Xcode Archives.",
     "Ne laissez sélectionnées que les archives à supprimer. Les archives non cochées restent "
     "dans Xcode Archives.",
     "削除したいアーカイブだけを選択したままにしてください。チェックを外したアーカイブは Xcode "
     "Archives に残ります。",
     "제거할 아카이브만 선택된 상태로 두세요. 선택하지 않은 아카이브는 Xcode Archives에 남습니다.",
     "Laat alleen de archieven geselecteerd die je wilt verwijderen. Niet-aangevinkte archieven "
     "blijven in Xcode Archives.",
     "Deixe selecionados apenas os arquivos que deseja remover. Arquivos desmarcados permanecem "
     "em Xcode Archives.",
     "只保留要移除的归档处于选中状态。未勾选的归档会保留在 Xcode Archives 中。"}};

const SelectionTexts simulatorSelection{
    {"dev_cleanup.core_simulator.card_hint.selection_summary",
     "Untick the simulator items you want to keep. %1$@ of %2$@ items are selected, including "
     "%3$@ simulator device(s).",
     "Снимите отметки с элементов симулятора, которые хотите сохранить. Выбрано элементов: %1$@ "
     "из %2$@, включая устройств симулятора: %3$@.",
     "Entferne die Häkchen bei den Simulator-Elementen, die du behalten möchtest. %1$@ von %2$@ "
     "Elementen sind ausgewählt, darunter %3$@ Simulatorgerät(e).",
     "Desmarca los elementos del simulador que quieras conservar. Hay %1$@ de %2$@ elementos "
     "seleccionados, incluidos %3$@ dispositivo(s) del simulador.",
     "Décochez les éléments du simulateur à conserver. %1$@ élément(s) sur %2$@ sont "
     "sélectionnés, dont %3$@ appareil(s) du simulateur.",
     "残したいシミュレータ項目のチェックを外してください。%2$@ 件中 %1$@ "
     "件が選択されており、うちシミュレータデバイスは %3$@ 台です。",
     "유지할 시뮬레이터 항목의 선택을 해제하세요. 항목 %2$@개 중 %1$@개가 선택되어 있으며 "
     "시뮬레이터 기기 %3$@대가 포함됩니다.",
     "Vink de simulatoronderdelen uit die je wilt houden. %1$@ van %2$@ onderdelen zijn "
     "geselecteerd, waaronder %3$@ simulatorapparaat/apparaten.",
     "Desmarque os itens do simulador que deseja manter. %1$@ de %2$@ itens estão selecionados, "
     "incluindo %3$@ dispositivo(s) do simulador.",
     "取消勾选要保留的模拟器项目。已选择 %2$@ 个项目中的 %1$@ 个，其中包括 %3$@ 台模拟器设备。"},
    {{},
     "Leave selected only the simulator devices and support folders you want to remove. "
     "Unticked items stay in CoreSimulator.",
     "Оставьте выбранными только устройства симулятора и папки поддержки, которые хотите "
     "удалить. Неотмеченные элементы останутся в CoreSimulator.",
     "Lass nur die Simulatorgeräte und Support-Ordner ausgewählt, die du entfernen möchtest. "
     "Nicht markierte Elemente bleiben in CoreSimulator.",
     "Deja seleccionados solo los dispositivos del simulador y las carpetas de soporte que "
     "quieras eliminar. Los elementos sin marcar se quedan en CoreSimulator.",
     "Ne laissez sélectionnés que les appareils du simulateur et les dossiers de support à "
     "supprimer. Les éléments non cochés restent dans CoreSimulator.",
     "削除したいシミュレータデバイスとサポートフォルダだけを選択したままにしてください。"
     "チェックを外した項目は CoreSimulator に残ります。",
     "제거할 시뮬레이터 기기와 지원 폴더만 선택된 상태로 두세요. 선택하지 않은 항목은 "
     "CoreSimulator에 남습니다.",
     "Laat alleen de simulatorapparaten en ondersteuningsmappen geselecteerd die je wilt "
     "verwijderen. Niet-aangevinkte onderdelen blijven in CoreSimulator.",
     "Deixe selecionados apenas os dispositivos do simulador e as pastas de suporte que deseja "
     "remover. Itens desmarcados permanecem no CoreSimulator.",
     "只保留要移除的模拟器设备和支持文件夹处于选中状态。未勾选的项目会保留在 CoreSimulator 中。"}};

const SelectionTexts deviceSupportSelection{
    {"dev_cleanup.device_support.card_hint.selection_summary",
     "Untick the support versions you want to keep. %1$@ of %2$@ folders are selected across "
     "%3$@ device model(s).",
     "Снимите отметки с версий поддержки, которые хотите сохранить. Выбрано папок: %1$@ из %2$@, "
     "моделей устройств: %3$@.",
     "Entferne die Häkchen bei den Support-Versionen, die du behalten möchtest. %1$@ von %2$@ "
     "Ordnern sind ausgewählt, über %3$@ Gerätemodell(e).",
     "Desmarca las versiones de soporte que quieras conservar. Hay %1$@ de %2$@ carpetas "
     "seleccionadas en %3$@ modelo(s) de dispositivo.",
     "Décochez les versions de support à conserver. %1$@ dossier(s) sur %2$@ sont sélectionnés "
     "pour %3$@ modèle(s) d’appareil.",
     "残したいサポートバージョンのチェックを外してください。%2$@ 件中 %1$@ "
     "件のフォルダが選択されており、デバイスモデルは %3$@ 種です。",
     "유지할 지원 버전의 선택을 해제하세요. 폴더 %2$@개 중 %1$@개가 선택되어 있으며 기기 "
     "모델은 %3$@종입니다.",
     "Vink de ondersteuningsversies uit die je wilt houden. %1$@ van %2$@ mappen zijn "
     "geselecteerd, verdeeld over %3$@ apparaatmodel(len).",
     "Desmarque as versões de suporte que deseja manter. %1$@ de %2$@ pastas estão selecionadas "
     "em %3$@ modelo(s) de dispositivo.",
     "取消勾选要保留的支持版本。已选择 %2$@ 个文件夹中的 %1$@ 个，涉及 %3$@ 种设备型号。"},
    {{},
     "Leave selected only the iOS Device Support versions you want to remove. Unticked support "
     "folders stay in Xcode DeviceSupport.",
     "Оставьте выбранными только версии iOS Device Support, которые хотите удалить. "
     "Неотмеченные папки поддержки останутся в Xcode DeviceSupport.",
     "Lass nur die iOS-Device-Support-Versionen ausgewählt, die du entfernen möchtest. Nicht "
     "markierte Support-Ordner bleiben in Xcode DeviceSupport.",
     "Deja seleccionadas solo las versiones de iOS Device Support que quieras eliminar. Las "
     "carpetas de soporte sin marcar se quedan en Xcode DeviceSupport.",
     "Ne laissez sélectionnées que les versions iOS Device Support à supprimer. Les dossiers de "
     "support non cochés restent dans Xcode DeviceSupport.",
     "削除したい iOS Device Support "
     "のバージョンだけを選択したままにしてください。チェックを外したサポートフォルダは Xcode "
     "DeviceSupport に残ります。",
     "제거할 iOS Device Support 버전만 선택된 상태로 두세요. 선택하지 않은 지원 폴더는 Xcode "
     "DeviceSupport에 남습니다.",
     "Laat alleen de iOS Device Support-versies geselecteerd die je wilt verwijderen. "
     "Niet-aangevinkte ondersteuningsmappen blijven in Xcode DeviceSupport.",
     "Deixe selecionadas apenas as versões do iOS Device Support que deseja remover. Pastas de "
     "suporte desmarcadas permanecem em Xcode DeviceSupport.",
     "只保留要移除的 iOS Device Support 版本处于选中状态。未勾选的支持文件夹会保留在 Xcode "
     "DeviceSupport 中。"}};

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
    const std::string language = lookup.interfaceLanguageIdentifier();
    const int selected = slice.selectedGuidedReviewItemCount(id);
    if (selected == 0)
        return std::string(texts.instruction.pick(language));
    const InterfaceLocale locale = lookup.interfaceLocale();
    return formatString(lookup.localizedString(texts.summary.key, texts.summary.pick(language)),
                        locale, groupedIntegerText(selected, locale),
                        groupedIntegerText(static_cast<std::int64_t>(items.size()), locale),
                        groupedIntegerText(selectionDetailCount(slice, id, items), locale));
}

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

} // namespace kelvane
