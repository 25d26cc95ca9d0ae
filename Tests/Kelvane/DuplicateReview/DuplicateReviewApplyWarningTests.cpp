/*
 * Checks the warnings used by the file plan and the folder plan: the severity of a kind, its
 * sentences in several languages, the counter that turns counts into a warning list, and the ID of
 * a blocked item. The sentence functions take a kind, a count and a lookup, so one table can drive
 * them through the same loop. Counts, severities and sentences meet in the rebuilt list, where a
 * single error entry decides whether the list as a whole has errors.
 */
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DuplicatesSlice/DuplicateFolderReviewApplyPlan.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewApplyWarning.h"
#include "Kelvane/NoLocalizationTable.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

using WarningKind = DuplicateReviewApplyWarningKind;
using Severity = DuplicateReviewApplyWarningSeverity;

// Runs over all kinds, so a newly added one is expected to be an error until it is named in this
// expression.
TEST(DuplicateReviewApplyWarningTests, SeverityTableInformsOnSelectedWarnsOnHighRiskElseErrors) {
    for (const WarningKind kind : allCases<WarningKind>()) {
        const Severity expected = kind == WarningKind::selected   ? Severity::info
                                  : kind == WarningKind::highRisk ? Severity::warning
                                                                  : Severity::error;
        EXPECT_EQ(severity(kind), expected) << rawValue(kind);
    }
}

TEST(DuplicateReviewApplyWarningTests, MessagesTakeTheCountsPluralGroupedInTheInterfaceLocale) {
    LocalizationLookup english("en_US", testing::noLocalizationTable);
    // German gets no table, so it keeps the English sentence and shows only its digit grouping:
    // 1500 becomes 1.500.
    LocalizationLookup german("de_DE", testing::noLocalizationTable);
    // No table is overridden here, because the Russian rows need the real translations.
    LocalizationLookup russian("ru_RU");
    // The three functions fit one pointer type, which lets the table hold them in a single field.
    const auto file = &DuplicateReviewApplyWarning::localizedMessage;
    const auto folder = &localizedFolderWarningMessage;
    const auto previewed = &DuplicateReviewApplyWarning::localizedMessageAfterCleanPreview;
    // The Russian counts are picked for their plural forms: 1 and 21 take the singular, 3 and 4
    // the form for few, 5 the form for many. A previewed text departs from the file text for
    // selected, where it names Move to Trash as the next step, but gives the same sentence for two
    // dry-run errors.
    const struct {
        decltype(file) message;
        WarningKind kind;
        LocalizationLookup& language;
        std::int64_t count;
        std::string text;
    } cases[] = {
        {file, WarningKind::selected, english, 1500,
         "1,500 selected copies are ready for Preview Removal."},
        {file, WarningKind::dryRunError, english, 1,
         "Preview Removal reported 1 item error. Resolve it before Move to Trash."},
        {previewed, WarningKind::selected, english, 1,
         "1 selected copy is ready for Move to Trash."},
        {previewed, WarningKind::selected, russian, 3,
         "3 выбранные копии готовы к перемещению в корзину."},
        {previewed, WarningKind::dryRunError, english, 2,
         "Preview Removal reported 2 item errors. Resolve them before Move to Trash."},
        {file, WarningKind::dryRunError, english, 2,
         "Preview Removal reported 2 item errors. Resolve them before Move to Trash."},
        {file, WarningKind::missing, german, 1500,
         "1.500 selected items are missing at apply time."},
        {file, WarningKind::blocked, english, 1,
         "1 selected item is blocked. Adjust selection before moving files."},
        {file, WarningKind::stale, russian, 3,
         "3 выбранных объекта изменились после сканирования. Снова запустите сканирование или "
         "предпросмотр удаления."},
        {file, WarningKind::keeperInvariantViolation, russian, 21,
         "21 выбранный объект удалил бы все копии из группы. Оставьте хотя бы одну копию."},
        {folder, WarningKind::selected, english, 1,
         "1 selected folder is ready for Preview Removal."},
        {folder, WarningKind::uncertainSavings, english, 1234,
         "1,234 folder items have uncertain savings."},
        {folder, WarningKind::hashMismatch, english, 1,
         "1 selected folder no longer matches the exact tree fingerprint."},
        {folder, WarningKind::dryRunError, english, 2, "Preview Removal reported 2 folder errors."},
        {folder, WarningKind::selected, russian, 1,
         "1 выбранная папка готова к предпросмотру удаления."},
        {folder, WarningKind::missing, russian, 4,
         "4 выбранные папки отсутствуют на момент применения."},
        {folder, WarningKind::dryRunError, russian, 5, "Предпросмотр удаления: 5 ошибок папок."},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(entry.message(entry.kind, entry.count, entry.language), entry.text)
            << rawValue(entry.kind) << " " << entry.count;
    // Every sentence of both plans is a plural text, and Russian has its own.
    for (const auto message : {file, folder})
        for (const WarningKind kind : allCases<WarningKind>())
            for (const std::int64_t count : {1, 2}) {
                // Counts 1 and 2 reach both English plural forms.
                const std::string text = message(kind, count, english);
                EXPECT_EQ(text.find("(s)"), std::string::npos) << text;
                // Equal texts would mean that a Russian reader gets the English sentence for this
                // kind.
                EXPECT_NE(message(kind, count, russian), text);
            }
}

TEST(DuplicateReviewApplyWarningTests, CountsRebuildOneWarningPerCountedKindInKindOrder) {
    DuplicateReviewApplyWarningCounts counts;
    // dryRunError goes in first but comes out last, since the list follows kind order and not the
    // order of the calls. add without a number counts one, and a kind added with zero yields no
    // warning, so three calls leave two entries.
    counts.add(WarningKind::dryRunError, 2);
    counts.add(WarningKind::selected);
    counts.add(WarningKind::highRisk, 0);
    // The counter leaves the wording to its caller; this function joins raw name and count, which
    // shows that both arrive correctly.
    const auto warnings = counts.warnings([](WarningKind kind, std::int64_t count) {
        return std::string(rawValue(kind)) + std::to_string(count);
    });
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0],
              (DuplicateReviewApplyWarning{WarningKind::selected, Severity::info, 1, "selected1"}));
    EXPECT_EQ(warnings[1], (DuplicateReviewApplyWarning{WarningKind::dryRunError, Severity::error,
                                                        2, "dryRunError2"}));
    EXPECT_TRUE(hasErrorWarnings(warnings));
    // The selected entry alone is merely informative, so the answer above came from dryRunError.
    EXPECT_FALSE(hasErrorWarnings({warnings[0]}));
    // A counter can be made from an existing list, so a finished set of warnings can be counted on
    // further.
    EXPECT_EQ(DuplicateReviewApplyWarningCounts(warnings)[WarningKind::dryRunError], 2);
}

TEST(DuplicateReviewApplyWarningTests, BlockedItemIdJoinsGroupPathAndKind) {
    const DuplicateReviewApplyBlockedItem item{"g1", "/a/b", WarningKind::keeperInvariantViolation,
                                               "m"};
    // With the kind in the ID, one path stopped by two different rules in a group gets two
    // distinct IDs.
    EXPECT_EQ(item.id(), "g1#/a/b#keeperInvariantViolation");
}

} // namespace
} // namespace kelvane
