#pragma once

#include "Kelvane/Core/RecordListModel.h"

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>
#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#ifndef Q_MOC_RUN
#include "DomainModels/PermissionActionPlan.h"
#endif

namespace kelvane {

class LocalizationLookup;
class PermissionRecovery;

/// One step of a permission plan as its row shows it.
struct PermissionActionStepRow {
    std::string id;
    QString symbol;
    QColor tint;
    QString title;
    QString message;
    QString ctaLabel;
    bool isBlockingCurrentAction = false;
    /// Empty without a second button.
    QString secondaryCTALabel;
    /// The row the scan workflow's onboarding tip points at.
    bool isCoachMarkAnchor = false;

    friend bool operator==(const PermissionActionStepRow&,
                           const PermissionActionStepRow&) = default;
};

/// The steps of a plan, in the plan's order, keyed by the step's id.
class PermissionActionStepListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by a permission plan presenter")

public:
    enum class Role {
        stepID = Qt::UserRole + 1,
        symbol,
        tint,
        title,
        message,
        ctaLabel,
        isBlockingCurrentAction,
        secondaryCTALabel,
        isCoachMarkAnchor,
    };
    Q_ENUM(Role)

    explicit PermissionActionStepListModel(QObject* parent = nullptr);

    const std::vector<PermissionActionStepRow>& steps() const { return rows_.records(); }
    void setSteps(std::vector<PermissionActionStepRow> steps) { rows_.replace(std::move(steps)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    RecordRows<PermissionActionStepRow, std::string PermissionActionStepRow::*> rows_;
};

/// The step a secondary button carries out: the step with its second mechanism and label and no
/// further second action; none without a second mechanism.
std::optional<PermissionActionStep> secondaryRecoveryStep(const PermissionActionStep& step);

/// The id of the step the scan workflow's onboarding tip points at: the first blocking step,
/// else the first; none in any other workflow or without steps.
std::optional<std::string> coachMarkAnchorStepID(const PermissionActionPlan& plan,
                                                 PermissionWorkflowContext workflow);

/// The explanatory line of a panel whose host gives none, in the interface language.
std::string defaultPermissionPlanMessage(PermissionWorkflowContext workflow,
                                         LocalizationLookup& lookup);

/// What the shared permission plan panel shows: the host's title and message (else the
/// workflow's own), the number of steps and the steps; its buttons hand their step and the
/// workflow to the view model's dispatcher. The host sets the plan; main thread only.
class PermissionActionPlanPanelPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Given by the workspace that shows a plan")

    Q_PROPERTY(bool hasPlan READ hasPlan NOTIFY planChanged)
    Q_PROPERTY(QString title READ title NOTIFY planChanged)
    Q_PROPERTY(QString message READ message NOTIFY planChanged)
    Q_PROPERTY(QString stepCountText READ stepCountText NOTIFY planChanged)
    Q_PROPERTY(PermissionActionStepListModel* steps READ steps CONSTANT)

public:
    explicit PermissionActionPlanPanelPresenter(QObject* parent = nullptr) : QObject(parent) {}

    /// Where the buttons hand their steps; none makes them inert.
    void setRecovery(const PermissionRecovery* recovery) { recovery_ = recovery; }

    bool hasPlan() const { return plan_.has_value(); }
    QString title() const { return title_; }
    QString message() const { return message_; }
    QString stepCountText() const { return stepCountText_; }
    PermissionActionStepListModel* steps() { return &steps_; }
    const PermissionActionStepListModel* steps() const { return &steps_; }

    /// Shows `plan` for `workflow`; without a `message` the workflow's default one. Texts and
    /// the count follow the interface language and locale of `lookup`.
    void setPlan(std::optional<PermissionActionPlan> plan, PermissionWorkflowContext workflow,
                 QString title, std::optional<QString> message, LocalizationLookup& lookup,
                 bool dark);

    /// The step of `row` as the plan holds it.
    Q_INVOKABLE void performPrimary(int row);
    /// The step of `row` with its second mechanism and label; nothing without a second
    /// mechanism.
    Q_INVOKABLE void performSecondary(int row);

Q_SIGNALS:
    void planChanged();

private:
    const PermissionActionStep* stepAt(int row) const;

    const PermissionRecovery* recovery_ = nullptr;
    std::optional<PermissionActionPlan> plan_;
    PermissionWorkflowContext workflow_ = PermissionWorkflowContext::scan;
    QString title_;
    QString message_;
    QString stepCountText_;
    PermissionActionStepListModel steps_{this};
};

} // namespace kelvane
