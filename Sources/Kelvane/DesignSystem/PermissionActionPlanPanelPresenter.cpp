/*
 * Turns a permission plan into display rows and sends button presses back as steps. setPlan()
 * builds one row for each step in plan order, stores the plan beside the texts, and replaces the
 * list model's rows. A press arrives as a row number, which stepAt() resolves against the stored
 * plan, so rows and plan must keep the same order. The recovery object then receives the step
 * together with the workflow of the last setPlan() call.
 */
#include "Kelvane/DesignSystem/PermissionActionPlanPanelPresenter.h"

#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/PermissionRecovery.h"
#include "Kelvane/Core/QmlValue.h"
#include "Kelvane/DesignSystem/DesignTokens.h"

#include <algorithm>

namespace kelvane {

namespace {

std::pair<QString, SystemColor> mechanismLook(PermissionGrantMechanism mechanism) {
    switch (mechanism) {
    case PermissionGrantMechanism::chooseFolder:
        return {QStringLiteral("folder.badge.plus"), SystemColor::blue};
    case PermissionGrantMechanism::appManagement:
        return {QStringLiteral("app.badge.checkmark"), SystemColor::orange};
    case PermissionGrantMechanism::fullDiskAccess:
        return {QStringLiteral("lock.shield"), SystemColor::purple};
    case PermissionGrantMechanism::recheck:
        return {QStringLiteral("arrow.clockwise"), SystemColor::teal};
    case PermissionGrantMechanism::manualFallback:
        return {QStringLiteral("finder"), SystemColor::red};
    }
    // Reached only by a value outside the enumerators. With no default case above, a compiler can
    // warn when a new mechanism lacks a look.
    return {QStringLiteral("folder.badge.plus"), SystemColor::blue};
}

} // namespace

// Builds a new step rather than changing the plan's own, so the stored plan keeps both mechanisms.
std::optional<PermissionActionStep> secondaryRecoveryStep(const PermissionActionStep& step) {
    if (!step.secondaryMechanism)
        return std::nullopt;
    // Without a secondary label the primary one is reused. The two nullopt arguments leave the
    // result with no second action, so passing it through this function again yields nothing.
    return PermissionActionStep(*step.secondaryMechanism, step.title, step.message,
                                step.affectedPaths, step.recommendedRootPath,
                                step.secondaryCTALabel.value_or(step.ctaLabel), std::nullopt,
                                std::nullopt, step.isBlockingCurrentAction);
}

std::optional<std::string> coachMarkAnchorStepID(const PermissionActionPlan& plan,
                                                 PermissionWorkflowContext workflow) {
    if (workflow != PermissionWorkflowContext::scan || plan.steps.empty())
        return std::nullopt;
    // With steps A, B and C where B and C block, B is chosen; if none blocks, A is. The early
    // return above guarantees that front() exists.
    const auto blocking =
        std::ranges::find_if(plan.steps, &PermissionActionStep::isBlockingCurrentAction);
    return (blocking != plan.steps.end() ? *blocking : plan.steps.front()).id();
}

// Each text is looked up by key, with the English sentence passed alongside. The permissions
// review case breaks out to the last return, which also serves a value outside the enumerators.
std::string defaultPermissionPlanMessage(PermissionWorkflowContext workflow,
                                         LocalizationLookup& lookup) {
    switch (workflow) {
    case PermissionWorkflowContext::scan:
        return lookup.localizedString(
            "permissions.action_plan.default_message.scan",
            "Before trusting the next scan, resolve the strongest blocker below.");
    case PermissionWorkflowContext::appInventory:
        return lookup.localizedString("permissions.action_plan.default_message.app_inventory",
                                      "Finish the next discovery permission step below before "
                                      "you trust the installed app list.");
    case PermissionWorkflowContext::appUninstallApply:
        return lookup.localizedString(
            "permissions.action_plan.default_message.app_uninstall_apply",
            "Use the next step below before retrying app removal or trusting protected app "
            "data.");
    case PermissionWorkflowContext::removedLeftovers:
        return lookup.localizedString(
            "permissions.action_plan.default_message.removed_leftovers",
            "The app bundle is already handled. The next step below focuses only on the "
            "leftovers that remain.");
    case PermissionWorkflowContext::devCleanup:
        return lookup.localizedString("permissions.action_plan.default_message.dev_cleanup",
                                      "Grant only the root you need for the current cleanup "
                                      "profiles, then refresh the detections.");
    case PermissionWorkflowContext::permissionsReview:
        break;
    }
    return lookup.localizedString("permissions.action_plan.default_message.permissions_review",
                                  "Resolve the next access blocker before trusting scan totals, "
                                  "cleanup checks, and before/after reports.");
}

// Roles reach the base class through the enum's meta-object, so a new role needs an enumerator in
// Role and a case in data().
PermissionActionStepListModel::PermissionActionStepListModel(QObject* parent)
    : RecordListModel(QMetaEnum::fromType<Role>(), parent),
      rows_(*this, &PermissionActionStepRow::id) {}

int PermissionActionStepListModel::rowCount(const QModelIndex& parent) const {
    // A flat list: only the invalid root index has children, as Qt expects of list models.
    return parent.isValid() ? 0 : rows_.count();
}

QVariant PermissionActionStepListModel::data(const QModelIndex& index, int role) const {
    // A null record, like a role outside the enum, ends in an invalid QVariant.
    const PermissionActionStepRow* row = rows_.at(index.row());
    if (row == nullptr)
        return {};
    switch (static_cast<Role>(role)) {
    case Role::stepID:
        return toQmlValue(row->id);
    case Role::symbol:
        return row->symbol;
    case Role::tint:
        return row->tint;
    case Role::title:
        return row->title;
    case Role::message:
        return row->message;
    case Role::ctaLabel:
        return row->ctaLabel;
    case Role::isBlockingCurrentAction:
        return row->isBlockingCurrentAction;
    case Role::secondaryCTALabel:
        return row->secondaryCTALabel;
    case Role::isCoachMarkAnchor:
        return row->isCoachMarkAnchor;
    }
    return {};
}

// Rows and texts are built from the arguments first, then compared with the members, and only then
// moved into them. Without a plan the rows are empty and the count is zero, while title and
// message are still set.
void PermissionActionPlanPanelPresenter::setPlan(std::optional<PermissionActionPlan> plan,
                                                 PermissionWorkflowContext workflow, QString title,
                                                 std::optional<QString> message,
                                                 LocalizationLookup& lookup, bool dark) {
    std::vector<PermissionActionStepRow> rows;
    std::int64_t stepCount = 0;
    if (plan) {
        // Empty outside the scan workflow. Comparing a step's id with an empty optional is false,
        // so then no row is marked as the anchor.
        const std::optional<std::string> anchor = coachMarkAnchorStepID(*plan, workflow);
        for (const PermissionActionStep& step : plan->steps) {
            const auto [symbol, tint] = mechanismLook(step.mechanism);
            // The tint is resolved to a concrete colour here, so a switch between dark and light
            // needs another setPlan() call.
            rows.push_back({step.id(), symbol,
                            systemColor(tint, dark ? ColorScheme::dark : ColorScheme::light),
                            qText(step.title), qText(step.message), qText(step.ctaLabel),
                            step.isBlockingCurrentAction,
                            qText(step.secondaryCTALabel.value_or("")), step.id() == anchor});
        }
        stepCount = static_cast<std::int64_t>(plan->steps.size());
    }
    // Only an absent message selects the default; a present but empty one is shown as it is. The
    // default is looked up in either case, because value_or() evaluates its argument first.
    QString shownMessage = message.value_or(qText(defaultPermissionPlanMessage(workflow, lookup)));
    QString countText = qText(groupedIntegerText(stepCount, lookup.interfaceLocale()));
    // Must run before the moves below, which empty the arguments. The message and count texts are
    // compared as well as the plan, since a new language or locale can change them while the plan
    // stays equal. A change of `dark` alone does not count here; it reaches the view through the
    // rows' tints.
    const bool changed = plan != plan_ || workflow != workflow_ || title != title_ ||
                         shownMessage != message_ || countText != stepCountText_;
    plan_ = std::move(plan);
    workflow_ = workflow;
    title_ = std::move(title);
    message_ = std::move(shownMessage);
    stepCountText_ = std::move(countText);
    // The rows are replaced before planChanged is emitted, so its handlers find the new steps and
    // texts together.
    steps_.setSteps(std::move(rows));
    if (changed)
        Q_EMIT planChanged();
}

// The pointer refers into plan_ and holds only until the next setPlan(). A negative row, one past
// the end or a missing plan gives null, which both callers turn into no action.
const PermissionActionStep* PermissionActionPlanPanelPresenter::stepAt(int row) const {
    if (!plan_ || row < 0 || row >= static_cast<int>(plan_->steps.size()))
        return nullptr;
    return &plan_->steps[static_cast<std::size_t>(row)];
}

void PermissionActionPlanPanelPresenter::performPrimary(int row) {
    const PermissionActionStep* step = stepAt(row);
    if (step != nullptr && recovery_ != nullptr)
        recovery_->perform(*step, workflow_);
}

void PermissionActionPlanPanelPresenter::performSecondary(int row) {
    const PermissionActionStep* step = stepAt(row);
    if (step == nullptr || recovery_ == nullptr)
        return;
    // The derived step is a local that lives only for this call to perform().
    if (const std::optional<PermissionActionStep> secondary = secondaryRecoveryStep(*step))
        recovery_->perform(*secondary, workflow_);
}

} // namespace kelvane
