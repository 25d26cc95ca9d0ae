/*
 * Checks the uninstaller's status sentences in English and Russian, above all that the noun agrees
 * with its number. Each row of one table pairs a lookup with a call that builds a sentence and the
 * exact text expected, and a single loop runs them all. The byte counts are kept tiny, so the rows
 * differ mainly in counts, action and language.
 */
#include "Kelvane/AppUninstaller/AppUninstallerStatusTexts.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/NoLocalizationTable.h"

#include <gtest/gtest.h>

#include <functional>

namespace kelvane {
namespace {

TEST(AppUninstallerStatusTextsTests, CountsTakeThePluralOfTheInterfaceLanguage) {
    LocalizationLookup english("en_US", testing::noLocalizationTable);
    // Unlike the English lookup, this one is given no table of its own and uses the constructor's
    // default.
    LocalizationLookup russian("ru_RU");
    using Text = std::function<std::string(LocalizationLookup&)>;
    const auto trash = CleanupActionKind::moveToTrash;
    const auto deletion = CleanupActionKind::deletePermanently;
    // Rows refer to the two lookups by reference, so those must outlive the table. Russian needs
    // three forms: 1 кандидат, 3 or 22 кандидата, 11 кандидатов. In "1 из 21" the noun follows the
    // total and takes the genitive, hence кандидата; English follows the total too, as in "0 / 1
    // candidate". The last argument of the removal summary is the number of files left: above zero
    // it changes the opening words and adds a second sentence.
    const struct {
        LocalizationLookup& language;
        Text text;
        std::string expected;
    } cases[] = {
        {english, [](auto& l) { return planReadyStatusText(l, 1, 7); },
         "Plan ready: 1 candidate, 7\u00a0bytes detected."},
        {english, [](auto& l) { return planReadyStatusText(l, 1200, 7); },
         "Plan ready: 1,200 candidates, 7\u00a0bytes detected."},
        {russian, [](auto& l) { return planReadyStatusText(l, 1, 7); },
         "План готов: 1 кандидат, найдено 7\u00a0байт."},
        {russian, [](auto& l) { return planReadyStatusText(l, 3, 7); },
         "План готов: 3 кандидата, найдено 7\u00a0байт."},
        {russian, [](auto& l) { return planReadyStatusText(l, 11, 7); },
         "План готов: 11 кандидатов, найдено 7\u00a0байт."},
        {english, [](auto& l) { return removedAppReadyStatusText(l, 1, 5); },
         "Removed app ready: 1 candidate, 5\u00a0bytes detected."},
        {russian, [](auto& l) { return removedAppReadyStatusText(l, 22, 5); },
         "Удалённое приложение готово: 22 кандидата, найдено 5\u00a0байт."},
        {english, [](auto& l) { return removedAppsFoundSoFarStatusText(l, 1); },
         "Scanning for leftover files from removed apps... 1 app found so far."},
        {russian, [](auto& l) { return removedAppsFoundSoFarStatusText(l, 5); },
         "Ищем оставшиеся файлы удалённых приложений... Пока найдено 5 приложений."},
        {english, [](auto& l) { return dryRunSummaryStatusText(l, 0, 1, 0); },
         "Dry run: 0 / 1 candidate · Zero\u00a0KB reclaimable."},
        {english, [](auto& l) { return dryRunSummaryStatusText(l, 2, 2, 0); },
         "Dry run: 2 / 2 candidates · Zero\u00a0KB reclaimable."},
        {russian, [](auto& l) { return dryRunSummaryStatusText(l, 1, 21, 7); },
         "Пробный прогон: 1 из 21 кандидата · можно освободить 7\u00a0байт."},
        {english, [&](auto& l) { return removalSummaryStatusText(l, trash, 1, 1, 7, 0); },
         "Moved to Trash 1 / 1 candidate · 7\u00a0bytes."},
        {english, [&](auto& l) { return removalSummaryStatusText(l, deletion, 2, 3, 7, 0); },
         "Deleted 2 / 3 candidates · 7\u00a0bytes."},
        {english, [&](auto& l) { return removalSummaryStatusText(l, trash, 2, 3, 7, 1); },
         "Moved to Trash removed 2 / 3 candidates · 7\u00a0bytes. 1 file remains as a leftover for "
         "follow-up cleanup."},
        {russian, [&](auto& l) { return removalSummaryStatusText(l, trash, 2, 2, 7, 0); },
         "Перемещено в корзину: 2 из 2 кандидатов · 7\u00a0байт."},
        {russian, [&](auto& l) { return removalSummaryStatusText(l, deletion, 1, 3, 7, 2); },
         "Удалено: удалено 1 из 3 кандидатов · 7\u00a0байт. 2 файла осталось для дальнейшей "
         "очистки."},
    };
    // The lookup is passed in at the call, so one text function can serve rows of both languages.
    for (const auto& entry : cases)
        EXPECT_EQ(entry.text(entry.language), entry.expected);
}

} // namespace
} // namespace kelvane
