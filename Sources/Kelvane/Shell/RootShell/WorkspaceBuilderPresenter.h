#pragma once

#include "Kelvane/Core/Localizer.h"
#include "Kelvane/Core/ObservableProperty.h"
#include "Kelvane/Core/Records/SidebarDestination.h"

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>

namespace kelvane {

/// The workspace the host shows for `destination`: the view's component with its starting
/// properties and settings bindings once that view exists, else only the title block with the
/// destination's title and summary (texts empty until `localization` is set).
class WorkspaceBuilderPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT

    KELVANE_LOCALIZER_PROPERTY(localization, setLocalization);
    KELVANE_PROPERTY(SidebarDestination, destination, setDestination) = SidebarDestination::home;
    /// The folder the workspace views' files are looked for in.
    KELVANE_PROPERTY(QString, componentFolder,
                     setComponentFolder) = QStringLiteral(":/qt/qml/Kelvane");

    Q_PROPERTY(QString viewName READ viewName NOTIFY outputsChanged)
    Q_PROPERTY(bool isBuilt READ isBuilt NOTIFY outputsChanged)
    /// Empty while the view is not built.
    Q_PROPERTY(QUrl componentUrl READ componentUrl NOTIFY outputsChanged)
    /// The further inputs and initial view state by property name, for `Loader.setSource`.
    Q_PROPERTY(QVariantMap initialProperties READ initialProperties NOTIFY outputsChanged)
    /// Whether a return shows the kept view as it was left, rather than with its starting state.
    Q_PROPERTY(bool resumesWhereLeft READ resumesWhereLeft NOTIFY outputsChanged)
    /// One map per setting: `property`, `key`, `defaultValue`.
    Q_PROPERTY(QVariantList settingBindings READ settingBindings NOTIFY outputsChanged)
    Q_PROPERTY(QString title READ title NOTIFY textsChanged)
    Q_PROPERTY(QString summary READ summary NOTIFY textsChanged)
    /// How many destinations the window has; their values count from 0 in sidebar order.
    Q_PROPERTY(int destinationCount READ destinationCount CONSTANT)

public:
    explicit WorkspaceBuilderPresenter(QObject* parent = nullptr);

    QString viewName() const;
    bool isBuilt() const;
    QUrl componentUrl() const;
    QVariantMap initialProperties() const;
    bool resumesWhereLeft() const;
    QVariantList settingBindings() const;
    QString title() const;
    QString summary() const;
    static int destinationCount();

Q_SIGNALS:
    /// Every output may have changed: the view is built anew.
    void outputsChanged();
    /// The title and summary may read otherwise; a new language keeps the built view.
    void textsChanged();

private:
    QString componentPath() const;
};

} // namespace kelvane
