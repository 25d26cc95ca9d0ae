#include "Kelvane/DevCleanup/ReviewGroupSummary.h"

#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DevCleanup/DevCleanupInlineTexts.h"
#include "Support/ByteCountFormatter.h"
#include "Support/StringFormat.h"

#include <algorithm>

namespace kelvane {

namespace {

using Item = DevProfileGuidedReviewItem;

// Plural messages; the "%@" after the count takes the group's size. The keys let a string table
// word them anew.
const InlineTranslatedText archiveCount{
    "dev_cleanup.review_group.archive_summary",
    "{count, plural, =1 {# archive} other {# archives}} · %@",
    "{count, plural, one {# архив} few {# архива} many {# архивов} other {# архива}} · %@",
    "{count, plural, =1 {# Archiv} other {# Archive}} · %@",
    "{count, plural, =1 {# archivo} other {# archivos}} · %@",
    "{count, plural, one {# archive} other {# archives}} · %@",
    "{count, plural, other {# 件のアーカイブ}} · %@",
    "{count, plural, other {아카이브 #개}} · %@",
    "{count, plural, =1 {# archief} other {# archieven}} · %@",
    "{count, plural, one {# arquivo} other {# arquivos}} · %@",
    "{count, plural, other {# 个归档}} · %@"};

const InlineTranslatedText simulatorCount{
    "dev_cleanup.review_group.simulator_summary",
    "{count, plural, =1 {# simulator} other {# simulators}} · %@",
    "{count, plural, one {# симулятор} few {# симулятора} many {# симуляторов} other {# "
    "симулятора}} · %@",
    "{count, plural, =1 {# Simulator} other {# Simulatoren}} · %@",
    "{count, plural, =1 {# simulador} other {# simuladores}} · %@",
    "{count, plural, one {# simulateur} other {# simulateurs}} · %@",
    "{count, plural, other {# 台のシミュレータ}} · %@",
    "{count, plural, other {시뮬레이터 #개}} · %@",
    "{count, plural, =1 {# simulator} other {# simulators}} · %@",
    "{count, plural, one {# simulador} other {# simuladores}} · %@",
    "{count, plural, other {# 个模拟器}} · %@"};

const InlineTranslatedText versionCount{
    "dev_cleanup.review_group.version_summary",
    "{count, plural, =1 {# version} other {# versions}} · %@",
    "{count, plural, one {# версия} few {# версии} many {# версий} other {# версии}} · %@",
    "{count, plural, =1 {# Version} other {# Versionen}} · %@",
    "{count, plural, =1 {# versión} other {# versiones}} · %@",
    "{count, plural, one {# version} other {# versions}} · %@",
    "{count, plural, other {# 個のバージョン}} · %@",
    "{count, plural, other {버전 #개}} · %@",
    "{count, plural, =1 {# versie} other {# versies}} · %@",
    "{count, plural, one {# versão} other {# versões}} · %@",
    "{count, plural, other {# 个版本}} · %@"};

const InlineTranslatedText itemCount{
    "dev_cleanup.review_group.item_summary",
    "{count, plural, =1 {# item} other {# items}} · %@",
    "{count, plural, one {# элемент} few {# элемента} many {# элементов} other {# элемента}} · %@",
    "{count, plural, =1 {# Element} other {# Elemente}} · %@",
    "{count, plural, =1 {# elemento} other {# elementos}} · %@",
    "{count, plural, one {# élément} other {# éléments}} · %@",
    "{count, plural, other {# 個の項目}} · %@",
    "{count, plural, other {항목 #개}} · %@",
    "{count, plural, =1 {# item} other {# items}} · %@",
    "{count, plural, one {# item} other {# itens}} · %@",
    "{count, plural, other {# 个项目}} · %@"};

std::string groupSummary(const std::vector<Item>& items, Item::Kind mainKind,
                         const InlineTranslatedText& mainText, LocalizationLookup& lookup) {
    const auto mainCount = std::ranges::count(items, mainKind, &Item::kind);
    std::int64_t bytes = 0;
    for (const Item& item : items)
        bytes += item.bytes;
    const InlineTranslatedText& text = mainCount > 0 ? mainText : itemCount;
    const std::int64_t count = mainCount > 0 ? mainCount : static_cast<std::int64_t>(items.size());
    const std::string format =
        pluralText(lookup, text.key, text.pick(lookup.interfaceLanguageIdentifier()), count);
    const InterfaceLocale locale = lookup.interfaceLocale();
    return formatString(format, locale, fileByteCountFormatter(bytes, locale));
}

} // namespace

std::string archiveGroupSummary(const std::vector<Item>& items, LocalizationLookup& lookup) {
    return groupSummary(items, Item::Kind::archiveBundle, archiveCount, lookup);
}

std::string coreSimulatorGroupSummary(const std::vector<Item>& items, LocalizationLookup& lookup) {
    return groupSummary(items, Item::Kind::deviceBundle, simulatorCount, lookup);
}

std::string deviceSupportGroupSummary(const std::vector<Item>& items, LocalizationLookup& lookup) {
    return groupSummary(items, Item::Kind::deviceBundle, versionCount, lookup);
}

} // namespace kelvane
