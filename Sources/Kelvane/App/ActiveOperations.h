#pragma once

#include "Kelvane/Core/ActiveOperationStatusListModel.h"
#include "Kelvane/Core/Records/ActiveOperationStatus.h"

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <vector>

namespace kelvane {

class LocalizationLookup;
class ShellViewModel;

/// The long operations running anywhere in the window, as the titlebar strip lists them, and
/// the routing of the strip's stop button. The list follows the fields it is made of: every
/// change of one refreshes it.
class ActiveOperations : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of the ShellViewModel")
    Q_PROPERTY(ActiveOperationStatusListModel* activeOperationStatuses READ
                   activeOperationStatusModel CONSTANT)

public:
    /// `hub`'s slices and `localization` must outlive this object.
    ActiveOperations(ShellViewModel& hub, LocalizationLookup& localization,
                     QObject* parent = nullptr);

    /// One entry for each running operation, in the strip's fixed order.
    std::vector<ActiveOperationStatus> activeOperationStatuses() const;
    ActiveOperationStatusListModel* activeOperationStatusModel() { return &statuses_; }

    /// Stops the operation of that id when it can be stopped from the strip: the disk scan or
    /// the prototype benchmark. Any other id does nothing.
    Q_INVOKABLE void cancelActiveOperation(const QString& id);

private:
    void refresh();
    template <typename Sender, typename Signal>
    void refreshOn(Sender* sender, Signal signal);

    ShellViewModel& hub_;
    LocalizationLookup& localization_;
    ActiveOperationStatusListModel statuses_{this};
};

} // namespace kelvane
