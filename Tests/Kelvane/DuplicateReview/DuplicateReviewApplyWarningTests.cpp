#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DuplicateReview/DuplicateReviewApplyWarning.h"
#include "Kelvane/NoLocalizationTable.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

using WarningKind = DuplicateReviewApplyWarningKind;
using Severity = DuplicateReviewApplyWarningSeverity;

TEST(DuplicateReviewApplyWarningTests, SeverityTableInformsOnSelectedWarnsOnHighRiskElseErrors) {
    for (const WarningKind kind : allCases<WarningKind>()) {
        const Severity expected = kind == WarningKind::selected   ? Severity::info
                                  : kind == WarningKind::highRisk ? Severity::warning
                                                                  : Severity::error;
        EXPECT_EQ(severity(kind), expected) << rawValue(kind);
    }
}

TEST(DuplicateReviewApplyWarningTests, MessagesGroupTheCountInTheInterfaceLocale) {
    LocalizationLookup english("en_US", testing::noLocalizationTable);
    EXPECT_EQ(DuplicateReviewApplyWarning::localizedMessage(WarningKind::selected, 1500, english),
              "1,500 selected copies are ready for Preview Removal.");
    EXPECT_EQ(DuplicateReviewApplyWarning::localizedMessage(WarningKind::dryRunError, 2, english),
              "Preview Removal reported 2 item error(s). Resolve them before Move to Trash.");
    LocalizationLookup german("de_DE", testing::noLocalizationTable);
    EXPECT_EQ(DuplicateReviewApplyWarning::localizedMessage(WarningKind::missing, 1500, german),
              "1.500 selected item(s) are missing at apply time.");
}

TEST(DuplicateReviewApplyWarningTests, CountsRebuildOneWarningPerCountedKindInKindOrder) {
    DuplicateReviewApplyWarningCounts counts;
    counts.add(WarningKind::dryRunError, 2);
    counts.add(WarningKind::selected);
    counts.add(WarningKind::highRisk, 0);
    const auto warnings = counts.warnings([](WarningKind kind, std::int64_t count) {
        return std::string(rawValue(kind)) + std::to_string(count);
    });
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0],
              (DuplicateReviewApplyWarning{WarningKind::selected, Severity::info, 1, "selected1"}));
    EXPECT_EQ(warnings[1], (DuplicateReviewApplyWarning{WarningKind::dryRunError, Severity::error,
                                                        2, "dryRunError2"}));
    EXPECT_TRUE(hasErrorWarnings(warnings));
    EXPECT_FALSE(hasErrorWarnings({warnings[0]}));
    EXPECT_EQ(DuplicateReviewApplyWarningCounts(warnings)[WarningKind::dryRunError], 2);
}

TEST(DuplicateReviewApplyWarningTests, BlockedItemIdJoinsGroupPathAndKind) {
    const DuplicateReviewApplyBlockedItem item{"g1", "/a/b", WarningKind::keeperInvariantViolation,
                                               "m"};
    EXPECT_EQ(item.id(), "g1#/a/b#keeperInvariantViolation");
}

} // namespace
} // namespace kelvane
