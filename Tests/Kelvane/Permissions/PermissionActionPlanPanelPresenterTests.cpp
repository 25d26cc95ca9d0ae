/*
 * Gives the permission plan panel's presenter a plan through setPlan, reads back its message, step
 * count and rows, and presses its buttons. The presses go to a PermissionRecovery whose handler
 * only records the step and the workflow, so a test can compare exactly what each button asked
 * for. The rows and the message come from the latest setPlan call, so a test may call show several
 * times.
 */
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/PermissionRecovery.h"
#include "Kelvane/DesignSystem/DesignTokens.h"
#include "Kelvane/DesignSystem/PermissionActionPlanPanelPresenter.h"
#include "Kelvane/NoLocalizationTable.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace kelvane {
namespace {

using Mechanism = PermissionGrantMechanism;
using Workflow = PermissionWorkflowContext;

// The title and the message are derived from the label, so "Open" gives "Title Open" and "Message
// Open". The second mechanism and its label are separate arguments, which lets a test pass one
// without the other.
PermissionActionStep stepOf(Mechanism mechanism, std::string label, bool blocking = false,
                            std::optional<Mechanism> secondary = std::nullopt,
                            std::optional<std::string> secondaryLabel = std::nullopt) {
    return PermissionActionStep(mechanism, "Title " + label, "Message " + label, {"/a"}, "/a",
                                label, secondary, std::move(secondaryLabel), blocking);
}

class PermissionActionPlanPanelPresenterTests : public ::testing::Test {
protected:
    PermissionActionPlanPanelPresenterTests() { presenter.setRecovery(&recovery); }

    // The same workflow goes into the plan and into setPlan, so the two cannot disagree in these
    // tests.
    void show(std::vector<PermissionActionStep> steps, Workflow workflow,
              std::optional<QString> message = std::nullopt) {
        presenter.setPlan(PermissionActionPlan{workflow, std::move(steps)}, workflow, "Panel",
                          std::move(message), localization, false);
    }

    // Gives one flag for each row in row order, so a comparison checks the number of rows as well
    // as where the tip points.
    std::vector<bool> anchors() const {
        std::vector<bool> result;
        for (const PermissionActionStepRow& row : presenter.steps()->steps())
            result.push_back(row.isCoachMarkAnchor);
        return result;
    }

    LocalizationLookup localization{"en_US", testing::noLocalizationTable};
    // Declared before recovery, whose handler writes to it, and recovery before presenter, which
    // is given its address. Members are destroyed in reverse order, so each outlives its user.
    std::vector<std::pair<PermissionActionStep, Workflow>> performed;
    PermissionRecovery recovery{[this](const PermissionActionStep& step, Workflow workflow) {
        performed.emplace_back(step, workflow);
        return true;
    }};
    PermissionActionPlanPanelPresenter presenter;
};

TEST_F(PermissionActionPlanPanelPresenterTests, WithoutAMessageTheWorkflowSaysItsOwn) {
    const std::pair<Workflow, std::string> cases[] = {
        {Workflow::scan, "Before trusting the next scan, resolve the strongest blocker below."},
        {Workflow::appInventory, "Finish the next discovery permission step below before you "
                                 "trust the installed app list."},
        {Workflow::appUninstallApply, "Use the next step below before retrying app removal or "
                                      "trusting protected app data."},
        {Workflow::removedLeftovers, "The app bundle is already handled. The next step below "
                                     "focuses only on the leftovers that remain."},
        {Workflow::devCleanup, "Grant only the root you need for the current cleanup profiles, "
                               "then refresh the detections."},
        {Workflow::permissionsReview, "Resolve the next access blocker before trusting scan "
                                      "totals, cleanup checks, and before/after reports."},
    };
    // show passes no message here, so the presenter has to take the text that belongs to the
    // workflow.
    for (const auto& [workflow, message] : cases) {
        show({}, workflow);
        EXPECT_EQ(presenter.message().toStdString(), message) << rawValue(workflow);
    }
    // A message from the host wins over the workflow's own text.
    show({}, Workflow::scan, QStringLiteral("The host's own"));
    EXPECT_EQ(presenter.message(), "The host's own");

    // The lookup is an argument of setPlan, so the same presenter changes language with the next
    // plan. This lookup is built without the fixture's noLocalizationTable, as a translated text
    // is expected.
    LocalizationLookup russian("ru_RU");
    presenter.setPlan(PermissionActionPlan{Workflow::scan, {}}, Workflow::scan, "Panel",
                      std::nullopt, russian, false);
    EXPECT_EQ(presenter.message().toStdString(),
              "Прежде чем доверять следующему сканированию, устраните главное препятствие ниже.");
}

TEST_F(PermissionActionPlanPanelPresenterTests, AnEmptyPlanCountsZeroAndHasNoRows) {
    // An empty plan still counts as a plan and shows "0". Only passing nullopt, as below, leaves
    // the panel without one.
    show({}, Workflow::scan);
    EXPECT_TRUE(presenter.hasPlan());
    EXPECT_EQ(presenter.stepCountText(), "0");
    EXPECT_TRUE(presenter.steps()->steps().empty());
    presenter.setPlan(std::nullopt, Workflow::scan, "Panel", std::nullopt, localization, false);
    EXPECT_FALSE(presenter.hasPlan());
}

TEST_F(PermissionActionPlanPanelPresenterTests, TheScanTipPointsAtTheFirstBlockingStep) {
    // B and C both block, and only B, the first of them, gets the tip: false, true, false.
    const std::vector second = {stepOf(Mechanism::chooseFolder, "A"),
                                stepOf(Mechanism::recheck, "B", true),
                                stepOf(Mechanism::appManagement, "C", true)};
    show(second, Workflow::scan);
    EXPECT_EQ(anchors(), (std::vector{false, true, false}));
    // With no blocking step the tip falls back to the first row.
    show({stepOf(Mechanism::chooseFolder, "A"), stepOf(Mechanism::recheck, "B")}, Workflow::scan);
    EXPECT_EQ(anchors(), (std::vector{true, false}));
    // The same steps under another workflow get no tip at all, blocking or not.
    show(second, Workflow::devCleanup);
    EXPECT_EQ(anchors(), (std::vector{false, false, false}));
}

TEST_F(PermissionActionPlanPanelPresenterTests, RowsShowTheMechanismAndBothButtonsActAsSteps) {
    // The three steps cover the ways a second button can be described: mechanism with label, label
    // alone, and mechanism alone.
    show({stepOf(Mechanism::fullDiskAccess, "Open", true, Mechanism::recheck, "Refresh"),
          stepOf(Mechanism::chooseFolder, "Choose", false, std::nullopt, "Inert"),
          stepOf(Mechanism::manualFallback, "Show", false, Mechanism::recheck)},
         Workflow::appUninstallApply);
    const std::vector<PermissionActionStepRow>& rows = presenter.steps()->steps();
    // Stops before the rows are indexed below.
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(presenter.stepCountText(), "3");
    EXPECT_EQ(rows[0].symbol, "lock.shield");
    EXPECT_EQ(rows[0].tint, systemColor(SystemColor::purple, ColorScheme::light));
    EXPECT_TRUE(rows[0].isBlockingCurrentAction);
    EXPECT_EQ(rows[1].symbol, "folder.badge.plus");
    EXPECT_EQ(rows[2].symbol, "finder");
    // A second mechanism without a label shows no second button.
    EXPECT_TRUE(rows[2].secondaryCTALabel.isEmpty());

    presenter.performPrimary(0);
    presenter.performSecondary(0);
    presenter.performSecondary(1); // a label without a mechanism does nothing
    presenter.performSecondary(2); // nor is the label needed: the primary one stands in
    // There is no row 7, and the press is ignored.
    presenter.performPrimary(7);
    // Of the five presses three are recorded: the primary and the second button of row 0, and the
    // second button of row 2.
    ASSERT_EQ(performed.size(), 3U);
    EXPECT_EQ(performed[0].first,
              stepOf(Mechanism::fullDiskAccess, "Open", true, Mechanism::recheck, "Refresh"));
    // The second button sends a step of its own. The second mechanism and label become its main
    // ones and the second pair is emptied, while the title, message, paths and blocking flag are
    // carried over.
    EXPECT_EQ(performed[1].first,
              PermissionActionStep(Mechanism::recheck, "Title Open", "Message Open", {"/a"}, "/a",
                                   "Refresh", std::nullopt, std::nullopt, true));
    EXPECT_EQ(performed[2].first.mechanism, Mechanism::recheck);
    EXPECT_EQ(performed[2].first.ctaLabel, "Show");
    // Each press passes on the workflow that was given with the plan.
    for (const auto& [step, workflow] : performed)
        EXPECT_EQ(workflow, Workflow::appUninstallApply);
}

} // namespace
} // namespace kelvane
