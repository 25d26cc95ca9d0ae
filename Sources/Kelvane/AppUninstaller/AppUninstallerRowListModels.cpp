/*
 * Exposes four kinds of display records to QML as flat list models. Each model keeps its records
 * in a RecordRows member keyed by one field of the record; setRows replaces them, and rowCount and
 * data read from them. The Role enumeration of a model is handed to the RecordListModel base as a
 * QMetaEnum, so a new role needs both an enumerator and a case in data.
 */
#include "Kelvane/AppUninstaller/AppUninstallerRowListModels.h"

#include "Kelvane/AppUninstaller/AppIconImageProvider.h"
#include "Kelvane/Core/QmlValue.h"

namespace kelvane {

// The base is constructed before rows_, which takes this model by reference. Rows are keyed by id
// rather than by the display name, which two applications can share.
InstalledAppRowDisplayListModel::InstalledAppRowDisplayListModel(QObject* parent)
    : RecordListModel(QMetaEnum::fromType<Role>(), parent),
      rows_(*this, &InstalledAppRowDisplay::id) {}

// Qt asks for the children of a row by passing it as the parent. A flat list has none, so a valid
// parent yields 0.
int InstalledAppRowDisplayListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_.count();
}

QVariant InstalledAppRowDisplayListModel::data(const QModelIndex& index, int role) const {
    const InstalledAppRowDisplay* row = rows_.at(index.row());
    if (row == nullptr)
        return {};
    // Roles start at Qt::UserRole + 1, so a built-in one such as Qt::DisplayRole matches no case
    // and ends in the invalid QVariant below.
    switch (static_cast<Role>(role)) {
    case Role::displayName:
        return toQmlValue(row->displayName);
    case Role::detailsText:
        return toQmlValue(row->detailsText);
    case Role::bundlePath:
        return toQmlValue(row->bundlePath);
    case Role::iconSource:
        // The one role without a field of its own: the source is derived from the row's id, not
        // from the bundlePath text.
        return AppIconImageProvider::sourceFor(row->id);
    case Role::sizeText:
        return toQmlValue(row->sizeText);
    case Role::breakdownText:
        return toQmlValue(row->breakdownText);
    case Role::calculatingText:
        return toQmlValue(row->calculatingText);
    case Role::estimatedBadgeText:
        return toQmlValue(row->estimatedBadgeText);
    case Role::isCalculating:
        return row->isCalculating;
    case Role::isEstimated:
        return row->isEstimated;
    case Role::isSelected:
        return row->isSelected;
    }
    return {};
}

RemovedAppCardListModel::RemovedAppCardListModel(QObject* parent)
    : RecordListModel(QMetaEnum::fromType<Role>(), parent),
      rows_(*this, &RemovedAppCardDisplay::id) {}

int RemovedAppCardListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_.count();
}

QVariant RemovedAppCardListModel::data(const QModelIndex& index, int role) const {
    // No record for the index means an invalid QVariant instead of a read through a null pointer.
    const RemovedAppCardDisplay* row = rows_.at(index.row());
    if (row == nullptr)
        return {};
    switch (static_cast<Role>(role)) {
    case Role::displayName:
        return toQmlValue(row->displayName);
    case Role::bundleIDText:
        return toQmlValue(row->bundleIDText);
    case Role::badgeText:
        return toQmlValue(row->badgeText);
    case Role::metaText:
        return toQmlValue(row->metaText);
    case Role::sizeText:
        return toQmlValue(row->sizeText);
    case Role::breakdownText:
        return toQmlValue(row->breakdownText);
    case Role::isAutoDetected:
        return row->isAutoDetected;
    case Role::isSelected:
        return row->isSelected;
    }
    return {};
}

// The title is the key here, so a button that merely becomes enabled or disabled keeps its key,
// while a changed title counts as a different one.
AppUninstallAccessActionListModel::AppUninstallAccessActionListModel(QObject* parent)
    : RecordListModel(QMetaEnum::fromType<Role>(), parent),
      rows_(*this, &AppUninstallAccessAction::title) {}

int AppUninstallAccessActionListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_.count();
}

QVariant AppUninstallAccessActionListModel::data(const QModelIndex& index, int role) const {
    const AppUninstallAccessAction* row = rows_.at(index.row());
    if (row == nullptr)
        return {};
    switch (static_cast<Role>(role)) {
    case Role::title:
        return toQmlValue(row->title);
    case Role::isProminent:
        return row->isProminent;
    case Role::isEnabled:
        return row->isEnabled;
    case Role::showsLock:
        return row->showsLock;
    }
    return {};
}

AppUninstallMoreMenuListModel::AppUninstallMoreMenuListModel(QObject* parent)
    : RecordListModel(QMetaEnum::fromType<Role>(), parent),
      rows_(*this, &AppUninstallMoreMenuItem::kind) {}

int AppUninstallMoreMenuListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_.count();
}

QVariant AppUninstallMoreMenuListModel::data(const QModelIndex& index, int role) const {
    const AppUninstallMoreMenuItem* row = rows_.at(index.row());
    if (row == nullptr)
        return {};
    // The item's kind has no role. Code that must act on an item gets it from the record through
    // at, using the row number.
    switch (static_cast<Role>(role)) {
    case Role::title:
        return toQmlValue(row->title);
    case Role::isEnabled:
        return row->isEnabled;
    }
    return {};
}

} // namespace kelvane
