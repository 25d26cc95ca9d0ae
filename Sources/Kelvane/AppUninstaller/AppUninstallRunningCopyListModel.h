#pragma once

#include "Kelvane/Core/RecordListModel.h"
#include "Platform/RunningApplications.h"

#include <QtQml/qqmlregistration.h>

#include <string>
#include <vector>

namespace kelvane {

/// The name a running copy is shown with: its process name, else its bundle's name without
/// ".app".
std::string runningCopyName(const RunningApplication& copy);

/// The running copies a confirmation names, in process-identifier order: name, process id and
/// bundle path (a path that is not valid UTF-8 shows replacement characters).
class AppUninstallRunningCopyListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by the uninstaller slice")

public:
    enum class Role { name = Qt::UserRole + 1, processID, bundlePath };
    Q_ENUM(Role)

    explicit AppUninstallRunningCopyListModel(QObject* parent = nullptr);

    const std::vector<RunningApplication>& copies() const { return rows_.records(); }
    void setCopies(std::vector<RunningApplication> copies) { rows_.replace(std::move(copies)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    RecordRows<RunningApplication, pid_t RunningApplication::*> rows_;
};

} // namespace kelvane
