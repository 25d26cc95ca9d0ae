#pragma once

#include "Kelvane/Core/RecordListModel.h"

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#ifndef Q_MOC_RUN
#include "DomainModels/PermissionActionPlan.h"
#endif

namespace kelvane {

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

/// What the shared permission plan panel shows: the host's title and message, the number of
/// steps and the steps; its buttons hand their step back to the host, which runs the grant.
/// The host sets the plan; main thread only.
class PermissionActionPlanPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Given by the workspace that shows a plan")

    Q_PROPERTY(bool hasPlan READ hasPlan NOTIFY planChanged)
    Q_PROPERTY(QString title READ title NOTIFY planChanged)
    Q_PROPERTY(QString message READ message NOTIFY planChanged)
    Q_PROPERTY(QString stepCountText READ stepCountText NOTIFY planChanged)
    Q_PROPERTY(PermissionActionStepListModel* steps READ steps CONSTANT)

public:
    /// Runs the grant of a step.
    using Perform = std::function<void(const PermissionActionStep&)>;

    explicit PermissionActionPlanPresenter(Perform perform, QObject* parent = nullptr);

    bool hasPlan() const { return plan_.has_value(); }
    QString title() const { return title_; }
    QString message() const { return message_; }
    QString stepCountText() const { return stepCountText_; }
    PermissionActionStepListModel* steps() { return &steps_; }

    /// `stepCountText` is the number of steps as the interface locale writes it.
    void setPlan(std::optional<PermissionActionPlan> plan, QString title, QString message,
                 QString stepCountText, bool dark);

    /// The step of `row` as the plan holds it.
    Q_INVOKABLE void performPrimary(int row);
    /// The step of `row` with its second mechanism and label; nothing without a second
    /// mechanism.
    Q_INVOKABLE void performSecondary(int row);

Q_SIGNALS:
    void planChanged();

private:
    const PermissionActionStep* stepAt(int row) const;

    Perform perform_;
    std::optional<PermissionActionPlan> plan_;
    QString title_;
    QString message_;
    QString stepCountText_;
    PermissionActionStepListModel steps_{this};
};

} // namespace kelvane
