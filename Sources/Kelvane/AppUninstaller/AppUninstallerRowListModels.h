#pragma once

#include "Kelvane/AppUninstaller/AppUninstallPlanActionTexts.h"
#include "Kelvane/AppUninstaller/AppUninstallerAccessTexts.h"
#include "Kelvane/Core/RecordListModel.h"

#include <QtQml/qqmlregistration.h>

#include <string>
#include <vector>

namespace kelvane {

/// One installed application as its row shows it. `id` is the bundle path as bytes; the view
/// passes back the row number, never a text, and draws the icon from `iconSource`, made from
/// the bytes.
struct InstalledAppRowDisplay {
    std::string id;
    std::string displayName;
    std::string detailsText;
    std::string bundlePath;
    std::string sizeText;
    std::string breakdownText;
    std::string calculatingText;
    std::string estimatedBadgeText;
    bool isCalculating = false;
    bool isEstimated = false;
    bool isSelected = false;

    friend bool operator==(const InstalledAppRowDisplay&, const InstalledAppRowDisplay&) = default;
};

class InstalledAppRowDisplayListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by the inventory presenter")

public:
    enum class Role {
        displayName = Qt::UserRole + 1,
        detailsText,
        bundlePath,
        iconSource,
        sizeText,
        breakdownText,
        calculatingText,
        estimatedBadgeText,
        isCalculating,
        isEstimated,
        isSelected
    };
    Q_ENUM(Role)

    explicit InstalledAppRowDisplayListModel(QObject* parent = nullptr);

    const std::vector<InstalledAppRowDisplay>& rows() const { return rows_.records(); }
    void setRows(std::vector<InstalledAppRowDisplay> rows) { rows_.replace(std::move(rows)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    RecordRows<InstalledAppRowDisplay, std::string InstalledAppRowDisplay::*> rows_;
};

/// One removed application's leftovers card. `id` is the plan's app id as bytes.
struct RemovedAppCardDisplay {
    std::string id;
    std::string displayName;
    std::string bundleIDText;
    std::string badgeText;
    std::string metaText;
    std::string sizeText;
    std::string breakdownText;
    bool isAutoDetected = false;
    bool isSelected = false;

    friend bool operator==(const RemovedAppCardDisplay&, const RemovedAppCardDisplay&) = default;
};

/// The filtered removed-app plans, as cards, in the slice's order.
class RemovedAppCardListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by the inventory presenter")

public:
    enum class Role {
        displayName = Qt::UserRole + 1,
        bundleIDText,
        badgeText,
        metaText,
        sizeText,
        breakdownText,
        isAutoDetected,
        isSelected
    };
    Q_ENUM(Role)

    explicit RemovedAppCardListModel(QObject* parent = nullptr);

    const std::vector<RemovedAppCardDisplay>& rows() const { return rows_.records(); }
    void setRows(std::vector<RemovedAppCardDisplay> rows) { rows_.replace(std::move(rows)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    RecordRows<RemovedAppCardDisplay, std::string RemovedAppCardDisplay::*> rows_;
};

/// The buttons of the access banner or of the troubleshooting section, in order; the view
/// passes back the row number.
class AppUninstallAccessActionListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by the access presenter")

public:
    enum class Role { title = Qt::UserRole + 1, isProminent, isEnabled, showsLock };
    Q_ENUM(Role)

    explicit AppUninstallAccessActionListModel(QObject* parent = nullptr);

    const std::vector<AppUninstallAccessAction>& rows() const { return rows_.records(); }
    const AppUninstallAccessAction* at(int row) const { return rows_.at(row); }
    void setRows(std::vector<AppUninstallAccessAction> rows) { rows_.replace(std::move(rows)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    RecordRows<AppUninstallAccessAction, std::string AppUninstallAccessAction::*> rows_;
};

/// The items of the plan actions' "More" menu, in order; the view passes back the row number.
class AppUninstallMoreMenuListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by the plan actions presenter")

public:
    enum class Role { title = Qt::UserRole + 1, isEnabled };
    Q_ENUM(Role)

    explicit AppUninstallMoreMenuListModel(QObject* parent = nullptr);

    const std::vector<AppUninstallMoreMenuItem>& rows() const { return rows_.records(); }
    const AppUninstallMoreMenuItem* at(int row) const { return rows_.at(row); }
    void setRows(std::vector<AppUninstallMoreMenuItem> rows) { rows_.replace(std::move(rows)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    // Keyed by kind, so that a toggled title changes its row in place.
    RecordRows<AppUninstallMoreMenuItem, AppUninstallMoreMenuItemKind AppUninstallMoreMenuItem::*>
        rows_;
};

} // namespace kelvane
