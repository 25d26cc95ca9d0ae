/*
 * Names running applications and serves them to QML as a flat list; data() looks up the record by
 * row and turns one role into a value.
 */
#include "Kelvane/AppUninstaller/AppUninstallRunningCopyListModel.h"

#include "Kelvane/Core/QmlValue.h"
#include "Support/Paths.h"

namespace kelvane {

// The process name wins when there is one; otherwise the bundle path's last component loses a
// single ".app", so "/Applications/Demo.app" gives "Demo".
std::string runningCopyName(const RunningApplication& copy) {
    if (!copy.processName.empty())
        return copy.processName;
    std::string name(lastPathComponent(copy.bundlePath));
    if (name.ends_with(".app"))
        name.resize(name.size() - 4);
    return name;
}

AppUninstallRunningCopyListModel::AppUninstallRunningCopyListModel(QObject* parent)
    : RecordListModel(QMetaEnum::fromType<Role>(), parent), rows_(*this, &RunningApplication::pid) {
}

int AppUninstallRunningCopyListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_.count();
}

QVariant AppUninstallRunningCopyListModel::data(const QModelIndex& index, int role) const {
    // A row without a record yields an invalid variant, as does an unknown role.
    const RunningApplication* copy = rows_.at(index.row());
    if (copy == nullptr)
        return {};
    switch (static_cast<Role>(role)) {
    case Role::name:
        return toQmlValue(runningCopyName(*copy));
    case Role::processID:
        return static_cast<qint64>(copy->pid);
    case Role::bundlePath:
        return toQmlValue(copy->bundlePath);
    }
    return {};
}

} // namespace kelvane
