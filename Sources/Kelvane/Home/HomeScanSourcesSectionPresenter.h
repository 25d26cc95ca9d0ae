#pragma once

#include "Kelvane/Core/ObservableProperty.h"
#include "Kelvane/Home/HomeDashboardPresenter.h"
#include "Kelvane/ScanPipeline/OverviewSourceCardListModel.h"

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>
#include <QString>
#include <string_view>

namespace kelvane {

class LocalizationLookup;

/// The scan sources section of the Home screen: the header with its badges, one row per source
/// (developer first when this machine shows developer signal), whether the custom folder block
/// shows, and the button row. Its actions are the Home screen's own.
class HomeScanSourcesSectionPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT

    KELVANE_PROPERTY(HomeDashboardPresenter*, home, setHome, homeDidSet) = nullptr;
    KELVANE_PROPERTY(bool, dark, setDark) = false;

    Q_PROPERTY(QString title READ title NOTIFY outputsChanged)
    Q_PROPERTY(QString message READ message NOTIFY outputsChanged)
    Q_PROPERTY(QString defaultBadge READ defaultBadge NOTIFY outputsChanged)
    /// Only while the custom source is selected.
    Q_PROPERTY(bool hasCustomPathBadge READ hasCustomPathBadge NOTIFY outputsChanged)
    Q_PROPERTY(QString customPathBadge READ customPathBadge NOTIFY outputsChanged)
    Q_PROPERTY(QColor customPathBadgeFillColor READ customPathBadgeFillColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor customPathBadgeTextColor READ customPathBadgeTextColor NOTIFY outputsChanged)
    Q_PROPERTY(OverviewSourceCardListModel* rows READ rows CONSTANT)
    Q_PROPERTY(bool isCustomSourceSelected READ isCustomSourceSelected NOTIFY outputsChanged)
    Q_PROPERTY(QString primaryButtonTitle READ primaryButtonTitle NOTIFY outputsChanged)
    Q_PROPERTY(bool isPrimaryButtonEnabled READ isPrimaryButtonEnabled NOTIFY outputsChanged)
    Q_PROPERTY(bool showsCancel READ showsCancel NOTIFY outputsChanged)
    Q_PROPERTY(QString cancelTitle READ cancelTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString chooseCustomFolderTitle READ chooseCustomFolderTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString openDiskAnalysisTitle READ openDiskAnalysisTitle NOTIFY outputsChanged)
    Q_PROPERTY(qreal minimumColumnWidth READ minimumColumnWidth CONSTANT)
    Q_PROPERTY(qreal gridSpacing READ gridSpacing CONSTANT)

public:
    explicit HomeScanSourcesSectionPresenter(QObject* parent = nullptr);

    QString title() const;
    QString message() const;
    QString defaultBadge() const;
    bool hasCustomPathBadge() const { return !customPathBadge().isEmpty(); }
    QString customPathBadge() const;
    QColor customPathBadgeFillColor() const;
    QColor customPathBadgeTextColor() const;
    OverviewSourceCardListModel* rows() { return &rows_; }
    bool isCustomSourceSelected() const;
    QString primaryButtonTitle() const;
    bool isPrimaryButtonEnabled() const;
    bool showsCancel() const;
    QString cancelTitle() const;
    QString chooseCustomFolderTitle() const;
    QString openDiskAnalysisTitle() const;
    static qreal minimumColumnWidth() { return 220; }
    static qreal gridSpacing() { return 10; }

    /// The columns of the adaptive grid at `width`: as many of at least 220 as fit, at least one.
    Q_INVOKABLE int columnCount(qreal width) const;
    /// Reads the custom folder's state on the disk again.
    Q_INVOKABLE void refresh();

Q_SIGNALS:
    void outputsChanged();

private:
    void homeDidSet(HomeDashboardPresenter* home);
    void refreshRows();
    LocalizationLookup* lookup() const;
    QString text(std::string_view key, std::string_view english) const;
    bool hasDeveloperSignal() const;
    std::optional<std::string> customPath() const;

    OverviewSourceCardListModel rows_;
    QMetaObject::Connection homeConnection_;
};

} // namespace kelvane
