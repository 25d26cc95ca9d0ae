/*
 * Turns a permission plan into list rows for QML and hands button presses back to the host as
 * steps. setPlan() builds one row per step in plan order, so a row number from the view also
 * indexes the stored plan. The two perform methods look the step up there and pass it to the
 * host's callback, the second one with its alternative mechanism put in place.
 */
#include "Kelvane/Settings/PermissionActionPlanPresenter.h"

#include "Kelvane/Core/QmlValue.h"
#include "Kelvane/Shell/DesignSystem/DesignTokens.h"

namespace kelvane {

namespace {

std::pair<QString, SystemColor> mechanismLook(PermissionGrantMechanism mechanism) {
    switch (mechanism) {
    case PermissionGrantMechanism::chooseFolder:
        return {QStringLiteral("folder.badge.plus"), SystemColor::blue};
    case PermissionGrantMechanism::appManagement:
        return {QStringLiteral("app.badge.checkmark"), SystemColor::orange};
    case PermissionGrantMechanism::fullDiskAccess:
        return {QStringLiteral("lock.shield"), SystemColor::indigo};
    case PermissionGrantMechanism::recheck:
        return {QStringLiteral("arrow.clockwise"), SystemColor::teal};
    case PermissionGrantMechanism::manualFallback:
        return {QStringLiteral("finder"), SystemColor::red};
    }
    // Reached only by a value outside the enumerators; it gets the look of chooseFolder.
    return {QStringLiteral("folder.badge.plus"), SystemColor::blue};
}

} // namespace

PermissionActionStepListModel::PermissionActionStepListModel(QObject* parent)
    : RecordListModel(QMetaEnum::fromType<Role>(), parent),
      rows_(*this, &PermissionActionStepRow::id) {}

int PermissionActionStepListModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : rows_.count();
}

QVariant PermissionActionStepListModel::data(const QModelIndex& index, int role) const {
    const PermissionActionStepRow* row = rows_.at(index.row());
    // An index without a row yields an empty QVariant, and so does a role outside Role, such as
    // Qt::DisplayRole.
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
    }
    return {};
}

PermissionActionPlanPresenter::PermissionActionPlanPresenter(Perform perform, QObject* parent)
    : QObject(parent), perform_(std::move(perform)) {}

void PermissionActionPlanPresenter::setPlan(std::optional<PermissionActionPlan> plan, QString title,
                                            QString message, QString stepCountText, bool dark) {
    std::vector<PermissionActionStepRow> rows;
    if (plan) {
        for (const PermissionActionStep& step : plan->steps) {
            const auto [symbol, tint] = mechanismLook(step.mechanism);
            rows.push_back({step.id(), symbol,
                            systemColor(tint, dark ? ColorScheme::dark : ColorScheme::light),
                            qText(step.title), qText(step.message), qText(step.ctaLabel),
                            step.isBlockingCurrentAction,
                            qText(step.secondaryCTALabel.value_or(""))});
        }
    }
    // Compared before the moves below, which replace the old values this test needs.
    const bool changed =
        plan != plan_ || title != title_ || message != message_ || stepCountText != stepCountText_;
    plan_ = std::move(plan);
    title_ = std::move(title);
    message_ = std::move(message);
    stepCountText_ = std::move(stepCountText);
    // Set even when nothing else changed, since a switch of `dark` alters only the tints, and set
    // before planChanged, so that its handlers find the new rows.
    steps_.setSteps(std::move(rows));
    if (changed)
        Q_EMIT planChanged();
}

// The pointer leads into plan_ and holds only until the next setPlan().
const PermissionActionStep* PermissionActionPlanPresenter::stepAt(int row) const {
    if (!plan_ || row < 0 || row >= static_cast<int>(plan_->steps.size()))
        return nullptr;
    return &plan_->steps[static_cast<std::size_t>(row)];
}

void PermissionActionPlanPresenter::performPrimary(int row) {
    if (const PermissionActionStep* step = stepAt(row))
        perform_(*step);
}

void PermissionActionPlanPresenter::performSecondary(int row) {
    const PermissionActionStep* step = stepAt(row);
    if (step == nullptr || !step->secondaryMechanism)
        return;
    // The label falls back to the primary one if there is no secondary label. The step is a
    // temporary that ends with this statement, so a host that acts later must copy it.
    perform_(PermissionActionStep(*step->secondaryMechanism, step->title, step->message,
                                  step->affectedPaths, step->recommendedRootPath,
                                  step->secondaryCTALabel.value_or(step->ctaLabel), std::nullopt,
                                  std::nullopt, step->isBlockingCurrentAction));
}

} // namespace kelvane
