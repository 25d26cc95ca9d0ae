#pragma once

#include "Kelvane/DesignSystem/ComponentPresenter.h"

#include <QString>

namespace kelvane {

/// Which parts of a section heading show, and the look of its status pill. An empty message
/// or status shows exactly as an absent one.
class KLSectionHeaderRowPresenter : public ComponentPresenter {
    Q_OBJECT
    QML_ELEMENT

    KELVANE_PROPERTY(QString, message, setMessage);
    /// 0: no limit.
    KELVANE_PROPERTY(int, messageLineLimit, setMessageLineLimit) = 0;
    KELVANE_PROPERTY(QString, status, setStatus);

    Q_PROPERTY(bool showsMessage READ showsMessage NOTIFY outputsChanged)
    Q_PROPERTY(bool showsStatus READ showsStatus NOTIFY outputsChanged)
    Q_PROPERTY(int messageMaximumLineCount READ messageMaximumLineCount NOTIFY outputsChanged)
    Q_PROPERTY(QColor statusFillColor READ statusFillColor NOTIFY outputsChanged)

public:
    explicit KLSectionHeaderRowPresenter(QObject* parent = nullptr);

    bool showsMessage() const { return isShown(message()); }
    bool showsStatus() const { return isShown(status()); }
    int messageMaximumLineCount() const { return maximumLineCount(messageLineLimit()); }
    QColor statusFillColor() const {
        return withOpacity(systemColor(SystemColor::secondaryLabel, colorScheme()), 0.1);
    }

Q_SIGNALS:
    /// Every output may have changed. QML reads the change signal of a property only from
    /// the class that declares it.
    void outputsChanged();
};

} // namespace kelvane
