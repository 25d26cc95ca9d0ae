/*
 * Checks that counted texts come out in the Russian plural form that fits the number. Each call
 * passes a key and an English pattern to fall back on, or uses a helper for one whole sentence,
 * and the result is compared with the exact Russian text.
 */
#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace kelvane {
namespace {

// A Russian pattern that ICU cannot read would fall back to the English default.
TEST(ReportsRussianTexts, PluralTextsTakeTheRussianFormOfEachCount) {
    LocalizationLookup russian("ru_RU");
    const std::string changes = "{count, plural, =1 {# change} other {# changes}}";
    const std::string checkpoints = "{count, plural, =1 {# checkpoint} other {# checkpoints}}";
    // Russian picks the form by the last digits: 1 and 21 share one, 2 to 4 and 42 another, 5 and
    // 11 a third. So 21 guards against a pattern that treats only the number 1 as singular. The
    // tuples must all have one type for the list to be deduced, which is why the patterns written
    // in place are wrapped in std::string.
    for (const auto& [key, english, count, expected] : {
             std::tuple("reports.results.status.count", changes, 1, "1 изменение"),
             std::tuple("reports.results.status.count", changes, 3, "3 изменения"),
             std::tuple("reports.results.status.count", changes, 5, "5 изменений"),
             std::tuple("reports.results.status.count", changes, 21, "21 изменение"),
             std::tuple("reports.timeline.status.count", checkpoints, 2, "2 контрольные точки"),
             std::tuple("reports.timeline.status.count", checkpoints, 11, "11 контрольных точек"),
             std::tuple("reports.status.loaded_snapshots",
                        std::string("Loaded {count, plural, =1 {# snapshot} other {# snapshots}}."),
                        4, "Загружено: 4 снимка."),
             std::tuple("reports.duplicates.status.summary",
                        std::string("{count, plural, =1 {# group} other {# groups}}"), 42,
                        "42 группы"),
         })
        EXPECT_EQ(pluralText(russian, key, english, count), expected) << key << " " << count;

    // Two counts in one text choose their forms independently: 1 takes the singular, 25 the form
    // for many.
    EXPECT_EQ(pluralText(russian, "reports.duplicates.location.subtitle",
                         "{groups, plural, =1 {# group} other {# groups}} \u00b7 {files, plural, "
                         "=1 {# file} other {# files}}",
                         {{"groups", 1}, {"files", 25}}),
              "1 группа · 25 файлов");
    EXPECT_EQ(snapshotCapturedStatusText(russian, "Projects", 7),
              "Снимок создан: Projects (7 записей о занятом месте).");
    // The byte change arrives as finished text and is put in as it is; only the count 2 is
    // inflected.
    EXPECT_EQ(diffReadyStatusText(russian, 2, "+1\u00a0MB"),
              "Сравнение готово: 2 изменения, итог +1\u00a0MB.");
}

} // namespace
} // namespace kelvane
