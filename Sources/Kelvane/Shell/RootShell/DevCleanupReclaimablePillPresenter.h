#pragma once

#include "Kelvane/Core/Localizer.h"
#include "Kelvane/DesignSystem/ComponentPresenter.h"
#include "Kelvane/Shell/RootShell/TitlebarPills.h"

#include <QColor>
#include <QFont>
#include <QString>

namespace kelvane {

/// The dev-cleanup pill: its texts and the choice between the wide row (icon, "… reclaimable")
/// and the compact one (icon, the byte count alone). The texts are empty until `localization`
/// is set.
class DevCleanupReclaimablePillPresenter : public ComponentPresenter {
    Q_OBJECT
    QML_ELEMENT

    KELVANE_LOCALIZER_PROPERTY(localization, setLocalization);
    KELVANE_PROPERTY(qint64, reclaimableBytes, setReclaimableBytes) = 0;
    KELVANE_PROPERTY(qint64, safeProfileCount, setSafeProfileCount) = 0;
    /// The icon's colour.
    KELVANE_PROPERTY(QColor, tint, setTint);
    /// The natural width of the wide row as laid out, and the width the pill is offered.
    KELVANE_PROPERTY(qreal, wideRowImplicitWidth, setWideRowImplicitWidth) = 0;
    KELVANE_PROPERTY(qreal, availableWidth, setAvailableWidth) = 0;

    Q_PROPERTY(QString titleText READ titleText NOTIFY outputsChanged)
    Q_PROPERTY(QString compactText READ compactText NOTIFY outputsChanged)
    /// The tooltip, and again the accessibility value.
    Q_PROPERTY(QString helpText READ helpText NOTIFY outputsChanged)
    Q_PROPERTY(QString accessibilityLabelText READ accessibilityLabelText NOTIFY outputsChanged)
    Q_PROPERTY(QString symbolName READ symbolName CONSTANT)
    Q_PROPERTY(QColor textColor READ textColor NOTIFY outputsChanged)
    Q_PROPERTY(bool showsWideRow READ showsWideRow NOTIFY outputsChanged)
    Q_PROPERTY(QFont textFont READ textFont CONSTANT)
    Q_PROPERTY(qreal rowSpacing MEMBER rowSpacing CONSTANT)

public:
    static constexpr qreal rowSpacing = titlebarPill::rowSpacing;

    explicit DevCleanupReclaimablePillPresenter(QObject* parent = nullptr);

    /// "1.5 GB reclaimable".
    QString titleText() const;
    /// "1.5 GB".
    QString compactText() const;
    /// "Dev Cleanup: 1.5 GB safe to free across 3 profiles".
    QString helpText() const;
    QString accessibilityLabelText() const;
    static QString symbolName() { return QStringLiteral("broom.fill"); }
    QColor textColor() const { return systemColor(SystemColor::primaryLabel, colorScheme()); }
    bool showsWideRow() const {
        return kelvane::showsWideRow(wideRowImplicitWidth(), availableWidth());
    }
    static QFont textFont() { return titlebarPillTextFont(); }

Q_SIGNALS:
    /// Every output may have changed. QML reads the change signal of a property only from
    /// the class that declares it.
    void outputsChanged();
};

} // namespace kelvane
