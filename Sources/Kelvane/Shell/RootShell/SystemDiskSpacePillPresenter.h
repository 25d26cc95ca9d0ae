#pragma once

#include "Kelvane/Core/Localizer.h"
#include "Kelvane/DesignSystem/ComponentPresenter.h"
#include "Kelvane/DesignSystem/SystemDiskSpaceTone.h"
#include "Kelvane/Shell/RootShell/TitlebarPills.h"

#include <QFont>
#include <QString>

namespace kelvane {

/// The system-disk pill: its texts, tone colour, usage bar and the choice between the wide row
/// (icon, bar, text) and the compact one (icon, text). The texts are empty until `localization`
/// is set.
class SystemDiskSpacePillPresenter : public ComponentPresenter {
    Q_OBJECT
    QML_ELEMENT

public:
    using Tone = SystemDiskSpaceTone;

    KELVANE_LOCALIZER_PROPERTY(localization, setLocalization);
    KELVANE_PROPERTY(qint64, freeBytes, setFreeBytes) = 0;
    KELVANE_PROPERTY(qint64, totalBytes, setTotalBytes) = 0;
    KELVANE_PROPERTY(double, freeRatio, setFreeRatio) = 0;
    KELVANE_PROPERTY(Tone, tone, setTone) = Tone::normal;
    /// The natural width of the wide row as laid out, and the width the pill is offered.
    KELVANE_PROPERTY(qreal, wideRowImplicitWidth, setWideRowImplicitWidth) = 0;
    KELVANE_PROPERTY(qreal, availableWidth, setAvailableWidth) = 0;

    Q_PROPERTY(QString freeText READ freeText NOTIFY outputsChanged)
    /// The tooltip, and again the accessibility value.
    Q_PROPERTY(QString helpText READ helpText NOTIFY outputsChanged)
    Q_PROPERTY(QString accessibilityLabelText READ accessibilityLabelText NOTIFY outputsChanged)
    Q_PROPERTY(QString symbolName READ symbolName CONSTANT)
    /// Colours the icon and the bar's fill only; the text keeps the primary colour.
    Q_PROPERTY(QColor toneColor READ toneColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor trackColor READ trackColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor textColor READ textColor NOTIFY outputsChanged)
    Q_PROPERTY(qreal fillWidth READ fillWidth NOTIFY outputsChanged)
    Q_PROPERTY(bool showsWideRow READ showsWideRow NOTIFY outputsChanged)
    Q_PROPERTY(QFont textFont READ textFont CONSTANT)
    Q_PROPERTY(qreal rowSpacing MEMBER rowSpacing CONSTANT)
    Q_PROPERTY(qreal usageBarWidth MEMBER usageBarWidth CONSTANT)
    Q_PROPERTY(qreal usageBarHeight MEMBER usageBarHeight CONSTANT)

public:
    static constexpr qreal rowSpacing = titlebarPill::rowSpacing;
    static constexpr qreal usageBarWidth = titlebarPill::usageBarWidth;
    static constexpr qreal usageBarHeight = titlebarPill::usageBarHeight;

    explicit SystemDiskSpacePillPresenter(QObject* parent = nullptr);

    /// "250 GB free".
    QString freeText() const;
    /// "System disk: 250 GB free of 1 TB".
    QString helpText() const;
    QString accessibilityLabelText() const;
    static QString symbolName() { return QStringLiteral("internaldrive.fill"); }
    QColor toneColor() const;
    QColor trackColor() const { return usageBarTrackColor(colorScheme()); }
    QColor textColor() const { return systemColor(SystemColor::primaryLabel, colorScheme()); }
    qreal fillWidth() const { return usageBarFillWidth(freeRatio()); }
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
