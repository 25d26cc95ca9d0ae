#pragma once

#include "Kelvane/Core/Localizer.h"
#include "Kelvane/DesignSystem/ComponentPresenter.h"

#include <QString>

namespace kelvane {

/// What a disclosure's header tells assistive technology of its state, in the interface
/// language; empty until `localization` is set.
class KLDisclosurePresenter : public ComponentPresenter {
    Q_OBJECT
    QML_ELEMENT

public:
    KELVANE_LOCALIZER_PROPERTY(localization, setLocalization);
    KELVANE_PROPERTY(bool, expanded, setExpanded) = false;

    Q_PROPERTY(QString stateDescription READ stateDescription NOTIFY outputsChanged)

public:
    explicit KLDisclosurePresenter(QObject* parent = nullptr);

    /// "expanded" or "collapsed".
    QString stateDescription() const;

Q_SIGNALS:
    /// Every output may have changed. QML reads the change signal of a property only from
    /// the class that declares it.
    void outputsChanged();
};

} // namespace kelvane
